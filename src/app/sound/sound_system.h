// The game's sound system: sounds and streams addressed by integer handles.
#pragma once

class CSoundSystem {
public:
    // Stops every sound of the volume category, sparing sounds played with the keep flag unless
    // stopKeptSounds is set.
    void StopCategory(int category, bool stopKeptSounds, int fadeMs);
    bool IsPlaying(int handle);
    // The sound system could not start; it plays nothing.
    bool IsFailed() const;
};

extern CSoundSystem* g_SoundSystem;
