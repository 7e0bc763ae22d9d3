// A streamed Ogg Vorbis sound: the compressed file stays in memory and is decoded piecemeal into two
// alternating OpenAL buffers by the sound system's stream thread.
//
// Every operation runs under the sound system's stream lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/sound/sound_decoding.h"

// Volumes 0..255 become OpenAL gains by this factor (1/255 as the float the mixer is defined with).
inline constexpr float kVolumeToGain = 0.003921569f;

enum class EStreamState : int32_t { kStopped = 0, kPlaying = 1, kPaused = 2 };

class CSoundStream {
public:
    // PCM bytes decoded per buffer refill (0.2 s of 44.1 kHz 16-bit stereo).
    static constexpr int kBufferBytes = 35280;

    CSoundStream() = default;
    ~CSoundStream();
    CSoundStream(const CSoundStream&) = delete;
    CSoundStream& operator=(const CSoundStream&) = delete;

    // Takes the bytes when they are Ogg Vorbis and the decoder and buffers open; else leaves `bytes` alone.
    bool OpenFromMemory(std::vector<unsigned char>& bytes, bool roomFlag);

    // Starts, or resumes a paused source; a playing stream is not touched.
    void Play(int volume, bool loop, bool keep, float x, float y, float z, float pitch);
    void Pause(int fadeMs);
    void Resume();
    void Stop(int fadeMs);
    // One step of the stream thread: refill processed buffers, restart an underrun source, apply fades.
    void Update();

    EStreamState GetState() const { return state; }
    bool IsPauseFading() const { return fadeEnd != -1 && pauseAtFadeEnd; }
    // A stop or pause fade that has not ended yet is dropped; the gain goes back to the stream's own.
    void CancelFade();

    std::string fileName;
    bool roomFlag = false;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float position[3] = {0, 0, 0};
    int32_t category = 0;
    bool releaseMark = false;
    bool keep = false;

private:
    bool FillBuffer(uint32_t buffer);
    void UnqueueAll();
    void Rewind();
    // Stops the source at once, drops its buffers and deletes it.
    void StopNow();

    std::vector<unsigned char> data;
    SMemoryDataSource source;
    OggVorbis_File decoder{};
    bool decoderOpen = false;
    vorbis_info* info = nullptr;
    uint32_t buffers[2] = {0, 0};
    uint32_t alSource = 0;
    int32_t format = kFormatStereo16;
    EStreamState state = EStreamState::kStopped;
    int32_t fadeEnd = -1;
    int32_t fadeStart = -1;
    bool pauseAtFadeEnd = false;
    // Set when a refill met the end of an unlooped stream; cleared by a rewind. Once the data has ended,
    // a late step must not take a processed buffer for fresh data.
    bool endOfData = false;
};

// Milliseconds of the sound clock (the tick count, 32 bits).
int32_t SoundTickMs();
