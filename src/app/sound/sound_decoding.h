// Reading sound files: the WAV parser, the in-memory data source for the Ogg Vorbis decoder, and
// decoding a whole file into one OpenAL buffer.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// PCM formats of OpenAL, as the buffers are filled.
enum ESoundFormat : int32_t {
    kFormatMono8 = 0x1100,
    kFormatMono16 = 0x1101,
    kFormatStereo8 = 0x1102,
    kFormatStereo16 = 0x1103,
};

// The data source handed to the decoder: bytes owned elsewhere and a read position.
struct SMemoryDataSource {
    const unsigned char* data = nullptr;
    uint32_t size = 0;
    uint32_t position = 0;
};

size_t MemoryRead(void* destination, size_t elementSize, size_t count, void* source);
int MemorySeek(void* source, ogg_int64_t offset, int origin);
long MemoryTell(void* source);
int MemoryClose(void* source);
// The four callbacks above, for ov_open_callbacks and ov_test_callbacks.
ov_callbacks MemoryCallbacks();

// Test-opens the bytes as Ogg Vorbis; the source's position is consumed.
bool IsOggVorbis(SMemoryDataSource& source);

struct SWaveDescription {
    int channels = 0;
    int bitsPerSample = 0;
    uint32_t sampleRate = 0;
    uint32_t dataSize = 0;
    const unsigned char* samples = nullptr;  // inside the file bytes
};

// True for a PCM WAV file this program plays: a 16-byte fmt chunk, format 1, 1 or 2 channels of 8 or
// 16 bits, and a data chunk that lies wholly inside the file and holds whole frames.
bool ParseWaveFile(std::string_view bytes, SWaveDescription& out);

// Loaded sounds decode whole into memory, so their decoded size is capped: 32 MB is about three
// minutes of 44.1 kHz stereo, while every effect and interface sound lasts a few seconds and music
// and speech are streamed.
inline constexpr uint64_t kMaxDecodedSoundBytes = uint64_t(32) << 20;

struct SDecodedPcm {
    std::vector<char> samples;  // signed 16-bit little-endian, channels interleaved
    int channels = 0;
    uint32_t rate = 0;
};

// Decodes a whole Ogg Vorbis file. Refused (false, no samples): what cannot be opened or decoded, more
// than two channels, a decoded size above kMaxDecodedSoundBytes, and a decoded length that differs
// from the declared one.
bool DecodeVorbisPcm(std::string_view bytes, SDecodedPcm& out);

struct SDecodedBuffer {
    uint32_t buffer = 0;  // OpenAL buffer name, 0 on failure
    int channels = 0;
    uint64_t bytes = 0;       // the decoded size, of the buffer made or of the sound past the budget
    bool overBudget = false;  // a playable sound that would decode to more than the budget: not decoded
};

// Decodes a whole WAV (by content) or Ogg Vorbis file into one new OpenAL buffer. A file whose decoded
// size is above `budget` is not decoded: no buffer, overBudget set, and its size in `bytes`.
SDecodedBuffer DecodeIntoBuffer(std::string_view bytes, uint64_t budget = UINT64_MAX);
