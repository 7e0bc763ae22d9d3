/*
 * Plays one Ogg Vorbis stream held in memory by decoding it into two OpenAL buffers that take
 * turns on one source. Play fills and queues them; repeated calls to Update then take back the
 * played ones, refill them and send the gain. The source exists only while the stream plays or is
 * paused, whereas the decoder and buffers last as long as the object. A fading Pause or Stop of a
 * playing stream just notes the times, and Update carries it out.
 */
#include "app/sound/sound_stream.h"

#include <AL/al.h>

#include "platform/clock.h"

// The count wraps round at 32 bits, so times are ordered by the sign of their difference.
int32_t SoundTickMs() {
    return int32_t(uint32_t(uint64_t(platform::NowMs())));
}

CSoundStream::~CSoundStream() {
    // The source must go before the buffers, since OpenAL will not delete a buffer still queued on
    // a source, and before ov_clear, since stopping also rewinds the decoder.
    if (state != EStreamState::kStopped)
        Stop(0);
    if (buffers[0] != 0 || buffers[1] != 0) {
        alDeleteBuffers(2, buffers);
        alGetError();
    }
    if (decoderOpen)
        ov_clear(&decoder);
    fileName.clear();
}

bool CSoundStream::OpenFromMemory(std::vector<unsigned char>& bytes, bool room) {
    SMemoryDataSource probe{bytes.data(), uint32_t(bytes.size()), 0};
    if (bytes.size() >= (uint64_t(1) << 32) || !IsOggVorbis(probe))
        return false;
    roomFlag = room;
    data = std::move(bytes);
    // The decoder keeps the address of source, and source points into data, so neither may move
    // while the decoder is open.
    source = SMemoryDataSource{data.data(), uint32_t(data.size()), 0};
    if (ov_open_callbacks(&source, &decoder, nullptr, 0, MemoryCallbacks()) != 0)
        return false;
    decoderOpen = true;
    info = ov_info(&decoder, -1);
    // Streams of more than two channels have no OpenAL format.
    if (!info || info->channels < 1 || info->channels > 2)
        return false;
    format = info->channels == 1 ? kFormatMono16 : kFormatStereo16;
    alGetError();
    alGenBuffers(2, buffers);
    return alGetError() == AL_NO_ERROR;
}

bool CSoundStream::FillBuffer(uint32_t buffer) {
    static thread_local char block[kBufferBytes];
    bool rewound = false;
    // One ov_read gives only part of a block, so reads are joined until it is full or the data
    // ends. Take a looping stream of 50000 decoded bytes: the first call uploads 35280, the second
    // 14720, and the third reads nothing, rewinds and uploads 35280 again. The rewound flag makes
    // a stream that yields nothing even from its start end here instead of spinning.
    while (true) {
        int filled = 0;
        int section = 0;
        while (filled < kBufferBytes) {
            long got = ov_read(&decoder, block + filled, kBufferBytes - filled, 0, 2, 1, &section);
            if (got < 0)
                return false;
            if (got == 0)
                break;
            filled += int(got);
        }
        if (filled == 0) {
            if (loop && !rewound) {
                ov_raw_seek(&decoder, 0);
                rewound = true;
                continue;
            }
            endOfData = true;
            return false;
        }
        alGetError();
        alBufferData(buffer, format, block, filled, ALsizei(info->rate));
        return alGetError() == AL_NO_ERROR;
    }
}

void CSoundStream::UnqueueAll() {
    if (alSource == 0)
        return;
    ALint queued = 0;
    alGetSourcei(alSource, AL_BUFFERS_QUEUED, &queued);
    // Stopped sources report every queued buffer as processed; unqueue them one by one.
    while (queued-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(alSource, 1, &b);
    }
    alGetError();
}

void CSoundStream::Rewind() {
    if (decoderOpen)
        ov_raw_seek(&decoder, 0);
    endOfData = false;
}

void CSoundStream::StopNow() {
    if (alSource != 0) {
        alSourceStop(alSource);
        UnqueueAll();
        alDeleteSources(1, &alSource);
        alGetError();
        alSource = 0;
    }
    state = EStreamState::kStopped;
    fadeStart = fadeEnd = -1;
    Rewind();
}

void CSoundStream::CancelFade() {
    fadeStart = fadeEnd = -1;
    pauseAtFadeEnd = false;
}

void CSoundStream::Play(int volume, bool loopFlag, bool keepFlag, float x, float y, float z, float pitchValue) {
    if (state == EStreamState::kPlaying || !decoderOpen)
        return;
    CancelFade();
    gain = float(volume) * kVolumeToGain;
    loop = loopFlag;
    position[0] = x;
    position[1] = y;
    position[2] = z;
    pitch = pitchValue;
    keep = keepFlag;
    if (state == EStreamState::kStopped) {
        alGetError();
        alGenSources(1, &alSource);
        if (alGetError() != AL_NO_ERROR) {
            alSource = 0;
            return;
        }
    }
    alSource3f(alSource, AL_VELOCITY, 0, 0, 0);
    alSource3f(alSource, AL_DIRECTION, 0, 0, 0);
    alSourcef(alSource, AL_GAIN, gain);
    alSourcef(alSource, AL_PITCH, pitch);
    alSourcefv(alSource, AL_POSITION, position);
    ALint sourceState = 0;
    alGetSourcei(alSource, AL_SOURCE_STATE, &sourceState);
    // A new source is in its initial state and needs data, while a paused one goes on with what it
    // has queued.
    if (sourceState != AL_PAUSED) {
        // A sound shorter than one buffer fills only the first: it plays all the same.
        if (!FillBuffer(buffers[0])) {
            if (state == EStreamState::kStopped)
                StopNow();
            return;
        }
        int queued = FillBuffer(buffers[1]) ? 2 : 1;
        alSourceQueueBuffers(alSource, queued, buffers);
    }
    alSourcePlay(alSource);
    alGetError();
    state = EStreamState::kPlaying;
}

void CSoundStream::Pause(int fadeMs) {
    if (state != EStreamState::kPlaying)
        return;
    if (fadeEnd != -1 && !pauseAtFadeEnd)
        return;  // a stop fade runs
    if (fadeMs == 0) {
        alSourcePause(alSource);
        state = EStreamState::kPaused;
        return;
    }
    fadeStart = SoundTickMs();
    fadeEnd = fadeStart + fadeMs;
    pauseAtFadeEnd = true;
}

void CSoundStream::Resume() {
    if (state != EStreamState::kPaused)
        return;
    alSourcePlay(alSource);
    state = EStreamState::kPlaying;
    pauseAtFadeEnd = false;
    fadeEnd = -1;
}

void CSoundStream::Stop(int fadeMs) {
    if (state == EStreamState::kStopped)
        return;
    // Update applies fades only to a playing stream, so a paused one stops at once.
    if (state == EStreamState::kPlaying && fadeMs > 0) {
        fadeStart = SoundTickMs();
        fadeEnd = fadeStart + fadeMs;
        pauseAtFadeEnd = false;
        return;
    }
    StopNow();
}

void CSoundStream::Update() {
    if (state == EStreamState::kStopped || alSource == 0)
        return;
    ALint processed = 0;
    alGetSourcei(alSource, AL_BUFFERS_PROCESSED, &processed);
    bool dataLeft = !endOfData;
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(alSource, 1, &b);
        // Once the data has ended, processed buffers are taken off and not refilled, so the last
        // one queued plays out before StopNow runs.
        dataLeft = !endOfData && FillBuffer(b);
        if (dataLeft)
            alSourceQueueBuffers(alSource, 1, &b);
    }
    ALint sourceState = 0;
    alGetSourcei(alSource, AL_SOURCE_STATE, &sourceState);
    if (state == EStreamState::kPlaying && !dataLeft && sourceState != AL_PLAYING) {
        StopNow();
        return;
    }
    if (state == EStreamState::kPlaying && dataLeft && sourceState != AL_PLAYING)
        alSourcePlay(alSource);
    if (state != EStreamState::kPlaying)
        return;
    float effective = gain;
    if (fadeEnd != -1) {
        int32_t now = SoundTickMs();
        if (now - fadeEnd >= 0) {
            // CancelFade clears the flag, so it is read first.
            bool pauseIt = pauseAtFadeEnd;
            CancelFade();
            if (pauseIt) {
                alSourcePause(alSource);
                state = EStreamState::kPaused;
            } else {
                StopNow();
            }
            return;
        }
        // With gain 1.0 and a fade from 1000 to 1500, the step at 1200 sets 300 / 500 = 0.6.
        if (fadeEnd != fadeStart)
            effective = gain * float(fadeEnd - now) / float(fadeEnd - fadeStart);
    }
    // Sent at each step, so a changed gain field or a dropped fade is heard at the next one.
    alSourcef(alSource, AL_GAIN, effective);
    alGetError();
}
