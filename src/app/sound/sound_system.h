// The game's sound system: sounds and streams addressed by integer handles.
#pragma once

class CSoundSystem {
public:
    // Stops every sound of the volume category, sparing sounds played with the keep flag unless
    // stopKeptSounds is set.
    void StopCategory(int category, bool stopKeptSounds, int fadeMs);
};

extern CSoundSystem* g_SoundSystem;
