// The game's sound manager on top of OpenAL. One instance for the process, reached through
// g_SoundSystem; callers accept that it is absent (null) or failed (no device), in which case
// everything is silent and only timed handles work.
//
// Loaded sounds, playing sources, streams and timed handles are all addressed by integer handles from
// one counter, so no two share a number; -1 means none or failure.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class CSoundStream;

// Volume categories of sounds.
enum ESoundCategory : int32_t {
    kSoundCategoryInterface = 0,
    kSoundCategoryUnused = 1,
    kSoundCategoryEffects = 2,
    kSoundCategorySpeech = 3,
    kSoundCategoryMusic = 4,
    kSoundCategoryCount = 5,
};

// The decoded bytes of one room's loaded sounds together. Each loaded sound has a cap of its own
// (kMaxDecodedSoundBytes), but a room may name any number of sounds, through its script or its
// objects' custom sounds, and they decode as the room starts: 640 MB from twenty of them. The
// game's own sound files together take under 2 MB; this holds two sounds at their own cap, and the
// decoding of this much Vorbis takes about half a second. A sound that would take the room past it is
// not loaded: it stays silent in that room, with a line in the log, and is tried again in the next room.
inline constexpr uint64_t kMaxRoomDecodedSoundBytes = uint64_t(64) << 20;

// Volumes run from 0 (silent) to this.
constexpr int kFullVolume = 255;

// A room's sounds fade out over this when the room is left, restarted or stepped back, and when its
// streams are unloaded.
constexpr int kRoomSoundFadeMs = 250;

class CSoundSystem {
public:
    CSoundSystem();
    ~CSoundSystem();
    CSoundSystem(const CSoundSystem&) = delete;
    CSoundSystem& operator=(const CSoundSystem&) = delete;

    bool IsFailed() const { return failed; }
    // Stops and joins the streaming thread; the destructor does it too. Sounds then stay as they are.
    void StopStreamThread();

    int LoadSoundFile(const std::string& name, bool roomFlag, int category);
    int OpenStream(const std::string& name, bool roomFlag, int category);
    int FindBuffer(const std::string& name) const;
    int FindStream(const std::string& name);
    int PlayBuffer(int id, int volume, bool loop, bool keep, float x, float y, float z, float pitch);
    int CreateTimedHandle(int durationMs, int category, bool roomFlag, bool keep);

    void Stop(int handle, int fadeMs);
    void Pause(int handle, int fadeMs);
    void Resume(int handle);
    bool IsPlaying(int handle);
    bool IsPaused(int handle);
    bool IsKept(int handle);
    void SetVolume(int handle, int volume);
    void SetLooping(int handle, bool loop);
    void SetPitch(int handle, float pitch);

    void StopCategory(int category, bool includeKept, int fadeMs);
    void PauseCategory(int category, bool includeKept, int fadeMs);
    void ResumeCategory(int category, bool includeKept, int fadeMs);
    void SetCategoryVolume(int category, int volume);

    void UnloadSound(int id);
    void UnloadRoomSounds();
    // Forgets ended timed handles, stopped sources and released streams that have stopped.
    void Cleanup();

    void PlayMusic(const std::string& name, bool loop, int volume);
    void StopMusic();
    int GetMusicHandle() const { return musicHandle; }
    const std::string& GetMusicName() const { return musicName; }

private:
    struct SLoadedSound {
        std::string fileName;
        bool roomFlag = false;
        uint32_t buffer = 0;
        int32_t category = 0;
        int32_t channels = 1;
        uint64_t bytes = 0;  // decoded
    };
    struct SSourceRecord {
        uint32_t source = 0;
        int32_t soundId = -1;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        float position[3] = {0, 0, 0};
        int32_t category = 0;
        bool keep = false;
    };
    struct STimedRecord {
        int32_t endTime = 0;
        bool roomFlag = false;
        int32_t category = 0;
        bool keep = false;
    };

    int NextHandle() { return ++handleCounter; }
    bool IsMissing(const std::string& name) const;
    void RememberMissing(const std::string& name);
    void DeleteSource(SSourceRecord& record);
    // Members of a category in the order category operations visit them: timed handles (when asked),
    // then sources, then streams, each in ascending handle order.
    std::vector<int> CategoryMembers(int category, bool includeKept, bool withTimed);
    void StreamThread();

    bool failed = false;
    std::map<int, SLoadedSound> loadedSounds;
    std::map<int, SSourceRecord> sources;
    std::map<int, std::unique_ptr<CSoundStream>> streams;  // guarded by streamLock
    std::map<int, STimedRecord> timedHandles;
    std::set<std::string> missingNames;
    // Names of loaded sounds whose file could not be decoded; streams of them are still tried.
    std::set<std::string> refusedNames;
    // The decoded bytes of the loaded room sounds (at most kMaxRoomDecodedSoundBytes), and the names of
    // room sounds left silent for that bound until the room's sounds unload.
    uint64_t roomSoundBytes = 0;
    std::set<std::string> roomSoundsLeftOut;
    int32_t handleCounter = 0;
    std::atomic<bool> stopRequest{false};
    std::thread streamThread;
    std::mutex streamLock;
    int32_t musicHandle = -1;
    std::string musicName;
    void* device = nullptr;
    void* context = nullptr;
};

// The one sound system, set by its constructor and cleared by its destructor.
extern CSoundSystem* g_SoundSystem;
