/*
 * Loads sounds, plays them through OpenAL and manages them by handle, singly or by category. A
 * loaded sound is decoded whole into a buffer and gets a new source at each play; a stream plays
 * under its own id, fed by a background thread; a timed handle is silent and just counts as
 * playing until its end time. Of the maps, that thread touches only the streams, so they are
 * guarded by streamLock. The lock is not recursive: a method holding it must not call another that
 * takes it. Stopped sources and released streams stay until Cleanup or an unload.
 */
#include "app/sound/sound_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/sound/sound_decoding.h"
#include "app/sound/sound_files.h"
#include "app/sound/sound_stream.h"
#include "platform/missing_files.h"
#include "platform/text_encoding.h"

CSoundSystem* g_SoundSystem = nullptr;

namespace {

// A full buffer of 44.1 kHz stereo lasts 200 ms, so a stream is looked at about twenty times
// before one runs out.
constexpr auto kStreamPollInterval = std::chrono::milliseconds(10);
constexpr int kMusicFadeMs = 500;

// ".xxx" at the end of a name stands for whichever extension the file actually has.
bool HasAnyExtension(const std::string& name) {
    return name.size() >= 4 && platform::EqualsIgnoreCase(std::string_view(name).substr(name.size() - 4), ".xxx");
}
// Cuts the last four characters whatever they are, so door.wav gives door. The callers make sure
// the name has at least four.
std::string BaseName(const std::string& name) {
    return name.substr(0, name.size() - 4);
}

}  // namespace

// A second instance marks itself failed and leaves g_SoundSystem on the first. An instance that
// finds no device stays registered, so its timed handles can still be used. The thread starts
// last, when the context it needs is current.
CSoundSystem::CSoundSystem() {
    if (g_SoundSystem) {
        failed = true;
        return;
    }
    g_SoundSystem = this;
    ALCdevice* dev = alcOpenDevice(nullptr);
    ALCcontext* ctx = dev ? alcCreateContext(dev, nullptr) : nullptr;
    if (!dev || !ctx) {
        if (dev)
            alcCloseDevice(dev);
        failed = true;
        return;
    }
    device = dev;
    context = ctx;
    alcMakeContextCurrent(ctx);
    const ALfloat zero[3] = {0, 0, 0};
    const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
    alListenerfv(AL_POSITION, zero);
    alListenerfv(AL_VELOCITY, zero);
    alListenerfv(AL_ORIENTATION, orientation);
    alDistanceModel(AL_NONE);
    try {
        streamThread = std::thread([this] { StreamThread(); });
    } catch (const std::system_error&) {
        failed = true;
    }
}

// Must not be called with streamLock held: the thread may be waiting for that lock and would never
// finish. A second call does nothing more, as the thread is no longer joinable.
void CSoundSystem::StopStreamThread() {
    stopRequest = true;
    if (streamThread.joinable())
        streamThread.join();
}

// The order matters: the thread ends before the streams it uses, the sources go before the buffers
// they hold, and the OpenAL objects go before the context. The context is tested apart from
// failed, because it also exists when just the thread could not start.
CSoundSystem::~CSoundSystem() {
    timedHandles.clear();
    if (!failed) {
        StopStreamThread();
        for (auto& [handle, record] : sources)
            DeleteSource(record);
        sources.clear();
        {
            std::lock_guard lock(streamLock);
            streams.clear();
        }
        for (auto& [id, sound] : loadedSounds)
            alDeleteBuffers(1, &sound.buffer);
        loadedSounds.clear();
        alGetError();
    }
    if (context) {
        auto* ctx = static_cast<ALCcontext*>(context);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(ctx);
        alcCloseDevice(static_cast<ALCdevice*>(device));
    }
    if (g_SoundSystem == this)
        g_SoundSystem = nullptr;
}

void CSoundSystem::StreamThread() {
    while (!stopRequest) {
        {
            std::lock_guard lock(streamLock);
            for (auto& [id, stream] : streams)
                stream->Update();
        }
        std::this_thread::sleep_for(kStreamPollInterval);
    }
}

bool CSoundSystem::IsMissing(const std::string& name) const {
    return missingNames.count(BaseName(name)) != 0;
}
void CSoundSystem::RememberMissing(const std::string& name) {
    missingNames.insert(BaseName(name));
    platform::ReportMissingFile(name);
}

void CSoundSystem::DeleteSource(SSourceRecord& record) {
    alSourceStop(record.source);
    alSourcei(record.source, AL_BUFFER, 0);
    alDeleteSources(1, &record.source);
    alGetError();
}

int CSoundSystem::FindBuffer(const std::string& name) const {
    if (failed || name.size() < 4)
        return -1;
    bool any = HasAnyExtension(name);
    std::string a = any ? BaseName(name) + ".ogg" : name;
    std::string b = any ? BaseName(name) + ".wav" : std::string();
    for (const auto& [id, sound] : loadedSounds)
        if (platform::EqualsIgnoreCase(sound.fileName, a))
            return id;
    if (any)
        for (const auto& [id, sound] : loadedSounds)
            if (platform::EqualsIgnoreCase(sound.fileName, b))
                return id;
    return -1;
}

// A stream marked for release is found too, which lets OpenStream take it back.
int CSoundSystem::FindStream(const std::string& name) {
    if (failed || name.size() < 4)
        return -1;
    std::string a = HasAnyExtension(name) ? BaseName(name) + ".ogg" : name;
    std::lock_guard lock(streamLock);
    for (const auto& [id, stream] : streams)
        if (platform::EqualsIgnoreCase(stream->fileName, a))
            return id;
    return -1;
}

// Returns the id of the loaded sound, or -1. A sound already loaded is returned as it is, with the
// room flag and category of its first load.
int CSoundSystem::LoadSoundFile(const std::string& name, bool roomFlag, int category) {
    if (failed || name.size() < 4)
        return -1;
    if (int id = FindBuffer(name); id != -1)
        return id;
    if (IsMissing(name) || refusedNames.count(name) || (roomFlag && roomSoundsLeftOut.count(name)))
        return -1;
    std::string fileName = name;
    std::optional<std::string> bytes;
    if (HasAnyExtension(name)) {
        fileName = BaseName(name) + ".ogg";
        bytes = ReadLooseSoundFile(fileName);
        if (!bytes) {
            fileName = BaseName(name) + ".wav";
            bytes = ReadLooseSoundFile(fileName);
        }
        if (!bytes) {
            // Both extensions were tried, so the name is remembered as missing. A name with a
            // definite extension is not remembered here and is looked for again next time.
            RememberMissing(name);
            return -1;
        }
    } else {
        bytes = ReadLooseSoundFile(fileName);
        if (!bytes)
            return -1;
    }
    // A room sound may use what the room has left: with 60 MiB of the 64 loaded, 4 MiB. Other
    // sounds have no room limit and are not counted.
    SDecodedBuffer decoded =
        DecodeIntoBuffer(*bytes, roomFlag ? kMaxRoomDecodedSoundBytes - roomSoundBytes : UINT64_MAX);
    if (decoded.overBudget) {
        // Sounds are loaded again at every play: it is not read again while this room's sounds stay.
        roomSoundsLeftOut.insert(name);
        std::fprintf(stderr,
                     "sound: %s stays silent in this room: its %llu decoded bytes would take the room's sounds past "
                     "%llu (%llu loaded)\n",
                     fileName.c_str(), static_cast<unsigned long long>(decoded.bytes),
                     static_cast<unsigned long long>(kMaxRoomDecodedSoundBytes),
                     static_cast<unsigned long long>(roomSoundBytes));
        return -1;
    }
    if (decoded.buffer == 0) {
        // Sounds are loaded again at every play: a file that was refused once is not read again.
        refusedNames.insert(name);
        return -1;
    }
    int id = NextHandle();
    loadedSounds[id] = SLoadedSound{fileName, roomFlag, decoded.buffer, category, decoded.channels, decoded.bytes};
    if (roomFlag)
        roomSoundBytes += decoded.bytes;
    return id;
}

int CSoundSystem::OpenStream(const std::string& name, bool roomFlag, int category) {
    if (failed || name.size() < 4)
        return -1;
    if (int id = FindStream(name); id != -1) {
        // A stream released while it still fades out is wanted again: it stays, at its own gain.
        std::lock_guard lock(streamLock);
        // This relies on callers sharing one thread: the stream thread updates streams but removes
        // none, so the id just found is still in the map.
        CSoundStream& stream = *streams.at(id);
        if (stream.releaseMark) {
            stream.releaseMark = false;
            stream.CancelFade();
        }
        return id;
    }
    if (IsMissing(name))
        return -1;
    std::string fileName = HasAnyExtension(name) ? BaseName(name) + ".ogg" : name;
    std::optional<std::vector<unsigned char>> bytes = ReadStreamedSoundFile(fileName);
    if (!bytes) {
        RememberMissing(name);
        return -1;
    }
    auto stream = std::make_unique<CSoundStream>();
    stream->fileName = fileName;
    stream->category = category;
    if (!stream->OpenFromMemory(*bytes, roomFlag))
        return -1;
    int id = NextHandle();
    std::lock_guard lock(streamLock);
    streams[id] = std::move(stream);
    return id;
}

// A loaded sound gets a new source and handle at each play, so it can overlap itself. A stream has
// just one source and plays under its own id; if it is already playing, Play leaves it alone.
int CSoundSystem::PlayBuffer(int id, int volume, bool loop, bool keep, float x, float y, float z, float pitch) {
    if (failed)
        return -1;
    if (auto it = loadedSounds.find(id); it != loadedSounds.end()) {
        SSourceRecord record;
        bool placed = x != 0 || y != 0 || z != 0;
        // OpenAL places only mono sounds.
        if (placed && it->second.channels != 1)
            x = y = z = 0;
        record.soundId = id;
        record.gain = float(volume) * kVolumeToGain;
        record.pitch = pitch;
        record.loop = loop;
        record.position[0] = x;
        record.position[1] = y;
        record.position[2] = z;
        record.category = it->second.category;
        record.keep = keep;
        alGetError();
        alGenSources(1, &record.source);
        alSourcei(record.source, AL_BUFFER, ALint(it->second.buffer));
        if (alGetError() != AL_NO_ERROR) {
            if (record.source != 0)
                alDeleteSources(1, &record.source);
            alGetError();
            return -1;
        }
        int handle = NextHandle();
        sources[handle] = record;
        alSourcef(record.source, AL_GAIN, record.gain);
        alSourcef(record.source, AL_PITCH, record.pitch);
        alSourcei(record.source, AL_LOOPING, record.loop ? AL_TRUE : AL_FALSE);
        alSourcefv(record.source, AL_POSITION, record.position);
        alSourcePlay(record.source);
        alGetError();
        return handle;
    }
    std::lock_guard lock(streamLock);
    if (auto it = streams.find(id); it != streams.end()) {
        it->second->Play(volume, loop, keep, x, y, z, pitch);
        return id;
    }
    return -1;
}

// Works without a device. A duration of 0 is accepted and has ended by the first IsPlaying.
int CSoundSystem::CreateTimedHandle(int durationMs, int category, bool roomFlag, bool keep) {
    if (durationMs < 0)
        return -1;
    int handle = NextHandle();
    timedHandles[handle] = STimedRecord{SoundTickMs() + durationMs, roomFlag, category, keep};
    return handle;
}

void CSoundSystem::Stop(int handle, int fadeMs) {
    if (auto it = timedHandles.find(handle); it != timedHandles.end()) {
        int32_t end = SoundTickMs() + fadeMs;
        // A stop can bring the end forward but not put it off: at 1000 with a fade of 250, an end
        // at 5000 becomes 1250 and one at 1100 stays.
        if (end - it->second.endTime < 0)
            it->second.endTime = end;
        return;
    }
    if (failed)
        return;
    if (auto it = sources.find(handle); it != sources.end()) {
        // A source does not fade and stops at once; its record stays until Cleanup.
        alSourceStop(it->second.source);
        return;
    }
    std::lock_guard lock(streamLock);
    if (auto it = streams.find(handle); it != streams.end())
        it->second->Stop(fadeMs);
}

void CSoundSystem::Pause(int handle, int fadeMs) {
    if (timedHandles.count(handle)) {
        // A timed handle has no paused state, so pausing ends it, and Resume does not bring it
        // back.
        Stop(handle, fadeMs);
        return;
    }
    if (failed)
        return;
    if (auto it = sources.find(handle); it != sources.end()) {
        alSourcePause(it->second.source);
        return;
    }
    std::lock_guard lock(streamLock);
    if (auto it = streams.find(handle); it != streams.end())
        it->second->Pause(fadeMs);
}

void CSoundSystem::Resume(int handle) {
    // IsPaused is false for timed handles and on a failed system, so neither needs a test here. It
    // takes and releases streamLock itself, so it has to be called before the lock below.
    if (!IsPaused(handle))
        return;
    if (auto it = sources.find(handle); it != sources.end()) {
        alSourcePlay(it->second.source);
        return;
    }
    std::lock_guard lock(streamLock);
    if (auto it = streams.find(handle); it != streams.end())
        it->second->Resume();
}

bool CSoundSystem::IsPlaying(int handle) {
    if (auto it = timedHandles.find(handle); it != timedHandles.end())
        return it->second.endTime - SoundTickMs() > 0;
    if (failed)
        return false;
    if (auto it = sources.find(handle); it != sources.end()) {
        ALint state = 0;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    std::lock_guard lock(streamLock);
    if (auto it = streams.find(handle); it != streams.end())
        return it->second->GetState() == EStreamState::kPlaying;
    return false;
}

bool CSoundSystem::IsPaused(int handle) {
    if (timedHandles.count(handle) || failed)
        return false;
    if (auto it = sources.find(handle); it != sources.end()) {
        ALint state = 0;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        return state == AL_PAUSED;
    }
    std::lock_guard lock(streamLock);
    if (auto it = streams.find(handle); it != streams.end())
        return it->second->GetState() == EStreamState::kPaused;
    return false;
}

bool CSoundSystem::IsKept(int handle) {
    if (auto it = timedHandles.find(handle); it != timedHandles.end())
        return it->second.keep;
    if (failed)
        return false;
    if (auto it = sources.find(handle); it != sources.end())
        return it->second.keep;
    std::lock_guard lock(streamLock);
    if (auto it = streams.find(handle); it != streams.end())
        return it->second->keep;
    return false;
}

void CSoundSystem::SetVolume(int handle, int volume) {
    if (failed)
        return;
    float gain = float(volume) * kVolumeToGain;
    if (auto it = sources.find(handle); it != sources.end()) {
        it->second.gain = gain;
        alSourcef(it->second.source, AL_GAIN, gain);
        alGetError();
        return;
    }
    std::lock_guard lock(streamLock);
    // The stream's next Update sends the new gain to OpenAL, scaled by a fade if one runs.
    if (auto it = streams.find(handle); it != streams.end())
        it->second->gain = gain;
}

void CSoundSystem::SetLooping(int handle, bool loop) {
    if (failed)
        return;
    if (auto it = sources.find(handle); it != sources.end()) {
        it->second.loop = loop;
        alSourcei(it->second.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        return;
    }
    std::lock_guard lock(streamLock);
    // The flag is read when a refill finds no more data. Switching it off therefore lets the
    // stream play on to the end of the data.
    if (auto it = streams.find(handle); it != streams.end())
        it->second->loop = loop;
}

// Acts on sources alone; a stream keeps the pitch it was started with.
void CSoundSystem::SetPitch(int handle, float pitch) {
    if (failed)
        return;
    if (auto it = sources.find(handle); it != sources.end()) {
        it->second.pitch = pitch;
        alSourcef(it->second.source, AL_PITCH, pitch);
    }
}

namespace {
// The handles of a map whose members belong to the category (and are not kept, unless asked).
template <typename Map, typename Member>
std::vector<int> MembersOf(const Map& map, int category, bool includeKept, Member member) {
    std::vector<int> handles;
    for (const auto& [handle, value] : map) {
        auto [memberCategory, kept] = member(value);
        if (memberCategory == category && (includeKept || !kept))
            handles.push_back(handle);
    }
    return handles;
}
}  // namespace

// Returns copies of the handles and lets the lock go, so that callers may run Stop, Pause or the
// like on each, which take the lock themselves. Timed handles are gathered before the failed test,
// as they work without a device.
std::vector<int> CSoundSystem::CategoryMembers(int category, bool includeKept, bool withTimed) {
    std::vector<int> handles;
    if (withTimed)
        handles = MembersOf(timedHandles, category, includeKept,
                            [](const STimedRecord& r) { return std::pair(r.category, r.keep); });
    if (failed)
        return handles;
    auto fromSources =
        MembersOf(sources, category, includeKept, [](const SSourceRecord& r) { return std::pair(r.category, r.keep); });
    handles.insert(handles.end(), fromSources.begin(), fromSources.end());
    std::lock_guard lock(streamLock);
    auto fromStreams = MembersOf(streams, category, includeKept, [](const std::unique_ptr<CSoundStream>& s) {
        return std::pair(s->category, s->keep);
    });
    handles.insert(handles.end(), fromStreams.begin(), fromStreams.end());
    return handles;
}

void CSoundSystem::StopCategory(int category, bool includeKept, int fadeMs) {
    for (int handle : CategoryMembers(category, includeKept, true))
        Stop(handle, fadeMs);
}

void CSoundSystem::PauseCategory(int category, bool includeKept, int fadeMs) {
    for (int handle : CategoryMembers(category, includeKept, true))
        Pause(handle, fadeMs);
}

// Timed handles are left out, as they are never paused. The inner block ends the lock before
// Resume, which takes it again. A stream whose pause fade was dropped is still playing, so Resume
// does nothing to it.
void CSoundSystem::ResumeCategory(int category, bool includeKept, int) {
    for (int handle : CategoryMembers(category, includeKept, false)) {
        {
            // Focus lost and regained within a pause fade: the pause that has not happened yet is dropped.
            std::lock_guard lock(streamLock);
            if (auto it = streams.find(handle); it != streams.end() && it->second->IsPauseFading())
                it->second->CancelFade();
        }
        Resume(handle);
    }
}

void CSoundSystem::SetCategoryVolume(int category, int volume) {
    for (int handle : CategoryMembers(category, true, false))
        SetVolume(handle, volume);
}

// A loaded sound goes at once, with its sources. A stream only gets its release mark: it plays on
// until it ends or is stopped, and Cleanup then removes it.
void CSoundSystem::UnloadSound(int id) {
    if (failed)
        return;
    if (auto it = loadedSounds.find(id); it != loadedSounds.end()) {
        // OpenAL refuses to delete a buffer that a source still holds: those sources go first.
        for (auto s = sources.begin(); s != sources.end();) {
            if (s->second.soundId == id) {
                DeleteSource(s->second);
                s = sources.erase(s);
            } else {
                ++s;
            }
        }
        alDeleteBuffers(1, &it->second.buffer);
        alGetError();
        if (it->second.roomFlag)
            roomSoundBytes -= it->second.bytes;
        loadedSounds.erase(it);
        return;
    }
    std::lock_guard lock(streamLock);
    if (auto it = streams.find(id); it != streams.end())
        it->second->releaseMark = true;
}

// Timed handles come first, since they also exist on a failed system. Sources go before the
// buffers, and a source whose sound is no longer loaded goes with them. Streams are not deleted
// here, so they can fade out while Update still runs.
void CSoundSystem::UnloadRoomSounds() {
    std::erase_if(timedHandles, [](const auto& entry) { return entry.second.roomFlag; });
    if (failed)
        return;
    for (auto it = sources.begin(); it != sources.end();) {
        auto sound = loadedSounds.find(it->second.soundId);
        if (sound == loadedSounds.end() || sound->second.roomFlag) {
            DeleteSource(it->second);
            it = sources.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = loadedSounds.begin(); it != loadedSounds.end();) {
        if (it->second.roomFlag) {
            alDeleteBuffers(1, &it->second.buffer);
            alGetError();
            it = loadedSounds.erase(it);
        } else {
            ++it;
        }
    }
    roomSoundBytes = 0;
    roomSoundsLeftOut.clear();
    std::lock_guard lock(streamLock);
    for (auto& [id, stream] : streams) {
        if (!stream->roomFlag)
            continue;
        stream->Stop(kRoomSoundFadeMs);
        stream->releaseMark = true;
    }
}

// Without regular calls the stopped sources would pile up, each holding an OpenAL source. A timed
// handle ending at this very millisecond stays until the next call, though IsPlaying is already
// false for it. Paused sources are kept, so that they can resume.
void CSoundSystem::Cleanup() {
    int32_t now = SoundTickMs();
    std::erase_if(timedHandles, [now](const auto& entry) { return entry.second.endTime - now < 0; });
    if (failed)
        return;
    for (auto it = sources.begin(); it != sources.end();) {
        ALint state = 0;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            DeleteSource(it->second);
            it = sources.erase(it);
        } else {
            ++it;
        }
    }
    std::lock_guard lock(streamLock);
    // A stream that ended without a release mark stays open, rewound and ready for another play.
    std::erase_if(streams, [](const auto& entry) {
        return entry.second->releaseMark && entry.second->GetState() == EStreamState::kStopped;
    });
}

// Asking for the music that is current leaves it alone, with the loop and volume it has. Otherwise
// the old music fades out under a release mark while the new one starts beside it. A volume of 0
// or an empty name ends the music and starts none.
void CSoundSystem::PlayMusic(const std::string& name, bool loop, int volume) {
    if (failed)
        return;
    int found = FindStream(name);
    // With no current music and the name not open, both handles are -1 and this is true. That does
    // no harm, because the tests below check musicHandle as well.
    bool sameMusic = !name.empty() && volume > 0 && found == musicHandle;
    if (musicHandle != -1 && !sameMusic) {
        // Paused music stops too (at once: a paused stream has nothing to fade), or it would stay
        // open under its release mark and play on beside the new music when the category resumes.
        if (IsPlaying(musicHandle) || IsPaused(musicHandle))
            Stop(musicHandle, kMusicFadeMs);
        UnloadSound(musicHandle);
        musicHandle = -1;
    }
    // Set even when the volume is 0, and kept by StopMusic, so GetMusicName may name music that is
    // not playing.
    if (!name.empty())
        musicName = name;
    if (!name.empty() && volume > 0 && musicHandle == -1) {
        // If the same music is still fading out after StopMusic, OpenStream takes it back and
        // drops the fade, and Play leaves it as it is, so it goes on without a break.
        int id = OpenStream(name, false, kSoundCategoryMusic);
        musicHandle = id == -1 ? -1 : PlayBuffer(id, volume, loop, false, 0, 0, 0, 1.0f);
    }
}

// With an empty name no music starts, so the volume passed has no effect.
void CSoundSystem::StopMusic() {
    PlayMusic(std::string(), true, 0);
}
