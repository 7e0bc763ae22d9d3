// The sound functions that room scripts call as globals. Handles are the sound system's; every
// function is silent (-1, false, nothing) without a sound system or with one that has no device.
// Volumes are 0 to 255 and scaled by the effects volume of the settings.
#pragma once

#include <string>

struct lua_State;

// The music's handle; -1 when none plays.
int GetMusic();
bool IsPlaying(int handle);
// Sources only: streams keep their pitch.
void SetPitch(int handle, float pitch);
void SetLooping(int handle, bool loop);
void SetVolume(int handle, int volume);
// A stream fades out over 100 ms, a source stops at once, a timed handle ends within 100 ms.
void StopSound(int handle);
// Loads (as a sound of the room, released when the room is left) and plays a sound; its handle,
// or -1. A name ending in ".xxx" takes the ".ogg" file, else the ".wav" one.
int PlaySoundByName(const std::string& name, int volume, bool loop, float pitch);
int PlaySoundBIND(const std::string& name, int volume, float pitch);
int PlayLoopBIND(const std::string& name, int volume, float pitch);
bool PreloadSound(const std::string& name);

// Binds the functions above and the chat-amount setting into the state's global namespace.
void RegisterSoundScriptApi(lua_State* L);
