#include "app/sound/sound_script_api.h"

#include <luabind/luabind.hpp>

#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "platform/files.h"

namespace {

// A stopped stream fades out over this time.
constexpr int kStopFadeMs = 100;

// The sound system when it can play; null without one or without a device.
CSoundSystem* PlayingSystem() {
    return g_SoundSystem && !g_SoundSystem->IsFailed() ? g_SoundSystem : nullptr;
}

// Handle 0 is never given out; negative ones mean none.
CSoundSystem* SystemFor(int handle) {
    return handle > 0 ? PlayingSystem() : nullptr;
}

// The script's volume as a share of the effects volume.
int EffectsShare(int volume) {
    return g_Settings->sfxVolume * volume / kFullVolume;
}

// A sound a script names, loaded for it: -1 when missing, and also when the name leaves the game's
// folders (the sound system itself opens any path the engine gives it).
int LoadScriptSound(CSoundSystem& sounds, const std::string& name) {
    return platform::ContentNameOpens(name) ? sounds.LoadSoundFile(name, true, kSoundCategoryEffects) : -1;
}

}  // namespace

int GetMusic() {
    CSoundSystem* sounds = PlayingSystem();
    return sounds ? sounds->GetMusicHandle() : -1;
}

bool IsPlaying(int handle) {
    CSoundSystem* sounds = PlayingSystem();
    return sounds && sounds->IsPlaying(handle);
}

void SetPitch(int handle, float pitch) {
    if (CSoundSystem* sounds = SystemFor(handle))
        sounds->SetPitch(handle, pitch);
}

void SetLooping(int handle, bool loop) {
    if (CSoundSystem* sounds = SystemFor(handle))
        sounds->SetLooping(handle, loop);
}

void SetVolume(int handle, int volume) {
    if (CSoundSystem* sounds = SystemFor(handle); sounds && g_Settings)
        sounds->SetVolume(handle, EffectsShare(volume));
}

void StopSound(int handle) {
    if (CSoundSystem* sounds = SystemFor(handle))
        sounds->Stop(handle, kStopFadeMs);
}

int PlaySoundByName(const std::string& name, int volume, bool loop, float pitch) {
    CSoundSystem* sounds = PlayingSystem();
    if (!sounds || !g_Settings)
        return -1;
    const int id = LoadScriptSound(*sounds, name);
    if (id == -1)
        return -1;
    return sounds->PlayBuffer(id, EffectsShare(volume), loop, false, 0, 0, 0, pitch);
}

int PlaySoundBIND(const std::string& name, int volume, float pitch) {
    return PlaySoundByName(name, volume, false, pitch);
}

int PlayLoopBIND(const std::string& name, int volume, float pitch) {
    return PlaySoundByName(name, volume, true, pitch);
}

bool PreloadSound(const std::string& name) {
    CSoundSystem* sounds = PlayingSystem();
    return sounds && LoadScriptSound(*sounds, name) != -1;
}

void RegisterSoundScriptApi(lua_State* L) {
    using luabind::def;
    luabind::module(L)[(def("GetChatAmount", &GetChatAmount), def("GetMusic", &GetMusic), def("IsPlaying", &IsPlaying),
                        def("SetPitch", &SetPitch), def("SetLooping", &SetLooping), def("SetVolume", &SetVolume),
                        def("StopSound", &StopSound), def("PlayLoopBIND", &PlayLoopBIND),
                        def("PlaySoundBIND", &PlaySoundBIND), def("PreloadSound", &PreloadSound))];
}
