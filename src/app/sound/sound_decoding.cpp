/*
 * Turns the bytes of a WAV or Ogg Vorbis file into 16-bit or 8-bit PCM and hands it to OpenAL as
 * one buffer. DecodeIntoBuffer tries the WAV parser first and probes for Vorbis only when that
 * refuses. Vorbis data is read through callbacks over a memory source that borrows the bytes, so
 * these must outlive the decoding. Sizes are checked against the budget before any decoding, and a
 * failure comes back as buffer 0 or false. Making a buffer needs a current OpenAL context.
 */
#include "app/sound/sound_decoding.h"

#include <AL/al.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Little-endian, with no bounds check: the caller makes sure that four bytes exist at the
// position. The casts through uint8_t keep bytes above 127 from being sign-extended.
uint32_t ReadU32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t ReadU16(std::string_view b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

// 12 bytes of RIFF and WAVE tags, an 8-byte chunk header and a 16-byte fmt body: the first further
// chunk starts here.
constexpr size_t kWaveHeaderSize = 36;
constexpr size_t kChunkHeaderSize = 8;
// Loaded sounds decode in requests of this size.
constexpr int kDecodeRequest = 4096;

// Uploads PCM into a new buffer; 0 when OpenAL refuses.
uint32_t UploadBuffer(int format, const void* pcm, size_t bytes, uint32_t rate) {
    // Drops an error left by earlier calls, which would otherwise be taken for a failure of this
    // one.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (buffer == 0 || alGetError() != AL_NO_ERROR)
        return 0;
    // OpenAL copies the data, so the caller may free its PCM after this call.
    alBufferData(buffer, format, pcm, ALsizei(bytes), ALsizei(rate));
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        alGetError();
        return 0;
    }
    return buffer;
}

SDecodedBuffer DecodeWave(const SWaveDescription& wave, uint64_t budget) {
    if (wave.dataSize > budget)
        return {.channels = wave.channels, .bytes = wave.dataSize, .overBudget = true};
    int format = wave.bitsPerSample == 16 ? (wave.channels == 2 ? kFormatStereo16 : kFormatMono16)
                                          : (wave.channels == 2 ? kFormatStereo8 : kFormatMono8);
    std::vector<unsigned char> copy(wave.samples, wave.samples + wave.dataSize);
    return {UploadBuffer(format, copy.data(), copy.size(), wave.sampleRate), wave.channels, wave.dataSize};
}

// Decodes what the open file holds, up to `declared` bytes; false on a decoding error or when the file
// holds more than it declares.
bool ReadDeclaredPcm(OggVorbis_File& file, uint64_t declared, std::vector<char>& pcm) {
    char request[kDecodeRequest];
    int section = 0;
    while (true) {
        // The arguments ask for little-endian, 2-byte, signed samples, as SDecodedPcm promises. A
        // call may return less than requested; 0 is the end and a negative value an error.
        const long got = ov_read(&file, request, kDecodeRequest, 0, 2, 1, &section);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        // Tested before appending, so the vector never holds more than the declared size.
        if (pcm.size() + size_t(got) > declared)
            return false;
        pcm.insert(pcm.end(), request, request + got);
    }
}

// Decodes a whole Ogg Vorbis file of at most `maxBytes` decoded bytes; `declared` receives the size
// that the file declares (0 when it cannot be opened).
bool DecodeVorbisWithin(std::string_view bytes, uint64_t maxBytes, SDecodedPcm& out, uint64_t& declared) {
    // The declared size is frames times channels times 2 bytes: 44100 stereo frames make 176400
    // bytes. It is reported even when the sound is refused, which lets DecodeVorbis tell too large
    // from undecodable.
    declared = 0;
    SMemoryDataSource source{reinterpret_cast<const unsigned char*>(bytes.data()), uint32_t(bytes.size()), 0};
    OggVorbis_File file;
    // The source keeps its size in 32 bits, so a larger file is turned away before the shortened
    // size is used. A failed open leaves nothing to clear.
    if (bytes.size() >= (uint64_t(1) << 32) || ov_open_callbacks(&source, &file, nullptr, 0, MemoryCallbacks()) != 0)
        return false;
    bool decoded = false;
    vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (info && total >= 0 && (info->channels == 1 || info->channels == 2)) {
        // The declared length is the last page's granule position, which a damaged or hostile file sets
        // at will: the buffer grows with what is decoded, never to what is declared.
        declared = uint64_t(total) * uint64_t(info->channels) * 2;
        out.samples.clear();
        decoded =
            declared <= maxBytes && ReadDeclaredPcm(file, declared, out.samples) && out.samples.size() == declared;
        // Set for refused sounds too, since an over-budget result still reports its channels.
        out.channels = info->channels;
        out.rate = uint32_t(info->rate);
    }
    ov_clear(&file);
    // Callers never get a partly decoded sound.
    if (!decoded)
        out.samples = {};
    return decoded;
}

SDecodedBuffer DecodeVorbis(std::string_view bytes, uint64_t budget) {
    SDecodedPcm pcm;
    uint64_t declared = 0;
    if (!DecodeVorbisWithin(bytes, std::min(budget, kMaxDecodedSoundBytes), pcm, declared)) {
        // Past the budget but within a sound's own cap: a sound that decodes, only not here.
        if (declared > budget && declared <= kMaxDecodedSoundBytes)
            return {.channels = pcm.channels, .bytes = declared, .overBudget = true};
        return {};
    }
    int format = pcm.channels == 2 ? kFormatStereo16 : kFormatMono16;
    return {UploadBuffer(format, pcm.samples.data(), pcm.samples.size(), pcm.rate), pcm.channels, pcm.samples.size()};
}

}  // namespace

size_t MemoryRead(void* destination, size_t elementSize, size_t count, void* source) {
    auto* s = static_cast<SMemoryDataSource*>(source);
    size_t wanted = elementSize * count;
    // Cannot wrap below zero, because reading and seeking both keep the position at or below the
    // size. At the end 0 is returned, which the decoder takes as end of file.
    size_t left = s->size - s->position;
    size_t n = std::min(wanted, left);
    if (n > 0)
        std::memcpy(destination, s->data + s->position, n);
    s->position += uint32_t(n);
    return n;
}

int MemorySeek(void* source, ogg_int64_t offset, int origin) {
    auto* s = static_cast<SMemoryDataSource*>(source);
    ogg_int64_t base = origin == SEEK_CUR ? s->position : origin == SEEK_END ? s->size : 0;
    // Out-of-range targets are clamped, not refused: in 100 bytes, 20 forward from 90 lands on
    // 100. Seeking has to work for the decoder to find the total length.
    ogg_int64_t target = std::clamp<ogg_int64_t>(base + offset, 0, s->size);
    s->position = uint32_t(target);
    return 0;
}

long MemoryTell(void* source) {
    return long(static_cast<SMemoryDataSource*>(source)->position);
}

// The source does not own its bytes, so ov_clear has nothing to release here.
int MemoryClose(void*) {
    return 1;
}

ov_callbacks MemoryCallbacks() {
    // The library's order is read, seek, close, tell, so close comes before tell.
    return ov_callbacks{MemoryRead, MemorySeek, MemoryClose, MemoryTell};
}

bool IsOggVorbis(SMemoryDataSource& source) {
    OggVorbis_File test;
    if (ov_test_callbacks(&source, &test, nullptr, 0, MemoryCallbacks()) != 0)
        return false;
    ov_clear(&test);
    return true;
}

// Fills the description only on success; its sample pointer points into the given bytes and is
// valid no longer than they are.
bool ParseWaveFile(std::string_view bytes, SWaveDescription& out) {
    if (bytes.size() < kWaveHeaderSize)
        return false;
    if (bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE" || bytes.substr(12, 4) != "fmt ")
        return false;
    // A fmt size of exactly 16 is what makes the fixed offsets and the first chunk position valid.
    if (ReadU32(bytes, 16) != 16 || ReadU16(bytes, 20) != 1)
        return false;
    int channels = ReadU16(bytes, 22);
    int bits = ReadU16(bytes, 34);
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16))
        return false;
    // Every chunk header and the data it announces must lie inside the file.
    uint64_t offset = kWaveHeaderSize;
    // Skips other chunks until the data chunk. A 26-byte chunk at 36 leads to 36 + 8 + 26 = 70.
    // Each step advances at least 8 bytes, so the loop ends, and the 64-bit offset keeps large
    // chunk sizes from wrapping.
    while (true) {
        if (offset + kChunkHeaderSize > bytes.size())
            return false;
        uint32_t chunkSize = ReadU32(bytes, size_t(offset) + 4);
        if (bytes.substr(size_t(offset), 4) == "data") {
            if (offset + kChunkHeaderSize + chunkSize > bytes.size())
                return false;
            // 16-bit stereo has 4-byte frames, so a data size of 10 is refused.
            uint32_t frame = uint32_t(channels * bits / 8);
            if (chunkSize % frame != 0)
                return false;
            out.channels = channels;
            out.bitsPerSample = bits;
            out.sampleRate = ReadU32(bytes, 24);
            out.dataSize = chunkSize;
            out.samples = reinterpret_cast<const unsigned char*>(bytes.data()) + offset + kChunkHeaderSize;
            return true;
        }
        offset += kChunkHeaderSize + uint64_t(chunkSize);
    }
}

bool DecodeVorbisPcm(std::string_view bytes, SDecodedPcm& out) {
    uint64_t declared = 0;
    return DecodeVorbisWithin(bytes, kMaxDecodedSoundBytes, out, declared);
}

SDecodedBuffer DecodeIntoBuffer(std::string_view bytes, uint64_t budget) {
    SWaveDescription wave;
    if (ParseWaveFile(bytes, wave))
        return DecodeWave(wave, budget);
    SMemoryDataSource probe{reinterpret_cast<const unsigned char*>(bytes.data()), uint32_t(bytes.size()), 0};
    // Probing moves the position of the source, so DecodeVorbis starts from the bytes with a new
    // one.
    if (bytes.size() < (uint64_t(1) << 32) && IsOggVorbis(probe))
        return DecodeVorbis(bytes, budget);
    // Neither format: buffer 0 without overBudget, which sets it apart from a sound that is merely
    // too large.
    return {};
}
