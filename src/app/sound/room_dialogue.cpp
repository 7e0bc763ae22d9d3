// The room's dialogue: lines from the room's own file, the characters' generic files and the idle
// chit-chat; said by key as speech streams or timed silences, with subtitles and talk events.
#include <algorithm>
#include <cstring>
#include <sstream>

#include "app/settings.h"
#include "app/sound/room_sound.h"
#include "app/sound/sound_system.h"
#include "data/data_stream.h"
#include "data/packet_manager.h"
#include "data/string_utils.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "menus/campaign/campaign.h"
#include "platform/files.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "room/rules/script_events.h"
#include "scripting/script_host.h"

// A dialogue name and a suffix pick a line by matching its key; the line is then played as a
// stream or buffer, or given a timed handle when no sound is found. Either way the handle goes
// into `talks` with the speaker's number, which ties speech, subtitle and script events together.
// Stopping speech leaves its entry in `talks`; ProcessFinishedTalks later removes the handles that
// no longer play and announces their end, so it has to be called regularly. Texts must be loaded
// before OpenDialogueStreams, which walks the loaded lines, and a dialogue must be started before
// a suffix can match.
std::string g_CustomMissionName;

namespace {

// A line without audio lasts (characters + 20) x 50 ms.
constexpr int kSilentLineBase = 20;
// The length counts bytes of text: "Hello" lasts (5 + 20) x 50 = 1250 ms, and an empty text still
// lasts 1000 ms.
constexpr int kSilentLineMsPerChar = 50;
// A critter that is not in the room speaks at 176/255 of the speech volume.
constexpr int kOffstageVolume = 176;
// A room's dialogues are a few kilobytes of text; a file of more is not a dialogue file.
constexpr size_t kMaxDialogFileBytes = size_t(4) << 20;

// The seven characters, in the order their generic files load, with the critter type that plays each.
struct SCharacter {
    const char* name;
    int critType;
};
// Load order matters because the line searches return the first match. OpenDialogueStreams
// compares these names with the start of the rest of a key, which works for the one-letter "T"
// because no other name here begins with T.
constexpr SCharacter kCharacters[] = {
    {"Colt", ct_seahorse}, {"Flounder", ct_big_fish}, {"Guppy", ct_small_fish},  {"King", ct_big_crab},
    {"Shelby", ct_snail},  {"T", ct_sea_turtle},      {"Virgil", ct_small_crab},
};
constexpr char kIdleFile[] = "Texts/Rooms/IdleChitChat.txt";

// The word may stand anywhere in the key, in this exact case. A key that holds neither this word
// nor the idle one counts as the room's own.
bool IsGenericLine(const std::string& key) {
    return key.find("Generic") != std::string::npos;
}
bool IsIdleLine(const std::string& key) {
    return key.find("IdleChitChat") != std::string::npos;
}
bool IsRoomLine(const std::string& key) {
    return !IsGenericLine(key) && !IsIdleLine(key);
}

// Speech handle to speaker number, filled by SaveTalkingSounds and read by RestoreTalkingSounds.
// It lives outside CRoomSound so that kept speech can pass from one room object to another.
std::map<int, int> g_SavedTalks;

// The room view's editor flag and room sound folder.
bool g_DialogueForEditor = false;
std::string g_EditorRoomSoundFolder = kGameRoomSoundFolder;

int SpeechVolume() {
    return g_Settings ? g_Settings->speechVolume : kDefaultSpeechVolume;
}

// Appends the records of a dialogue text: key, speaker word, one skipped character, the text.
void ReadDialogRecords(const std::string& text, std::vector<SDialogLine>& lines) {
    // "say-1 K Hello there" gives the key "say-1", the speaker 'K' and the text "Hello there". The
    // skipped character may also be a line break, in which case the text is the following line. A
    // last key without a speaker word is dropped.
    std::istringstream in(text);
    while (true) {
        SDialogLine line;
        std::string speaker;
        if (!(in >> line.key >> speaker))
            return;
        // A speaker word longer than one character becomes 'x', which makes a talking critter's
        // subtitle use the critter's own title colour.
        line.speaker = speaker.size() == 1 ? speaker[0] : 'x';
        in.get();
        std::getline(in, line.text);
        lines.push_back(std::move(line));
    }
}

}  // namespace

// The setting is shared by all CRoomSound objects and read again at each path lookup, so set it
// before opening streams; lines said later look under the folder valid at that time.
void CRoomSound::SetDialogueSource(bool editor, const std::string& roomSoundFolder) {
    g_DialogueForEditor = editor;
    g_EditorRoomSoundFolder = roomSoundFolder;
}

CRoomSound::CRoomSound(CRoom* owner) : room(owner) {
    if (g_SoundSystem)
        g_SoundSystem->Cleanup();
}

// The other object's `talks` are not copied, so the copy will not announce the end of speech it
// did not start. RestoreTalkingSounds can hand over the kept ones.
CRoomSound::CRoomSound(const CRoomSound& other, CRoom* owner)
    : dlgFileName(other.dlgFileName),
      room(owner),
      currentDlg(other.currentDlg),
      persistent(other.persistent),
      dlgEndTime(other.dlgEndTime),
      lines(other.lines) {
    if (g_SoundSystem)
        g_SoundSystem->Cleanup();
}

// Announces the talks that have already ended; those still playing get no end event from this
// object. Event handlers may run here and the room's objects are looked up, so the room must still
// be usable.
CRoomSound::~CRoomSound() {
    ProcessFinishedTalks();
}

// Speakers without an object have negative numbers, which give null here, so callers can pass a
// speaker number from `talks` directly.
CRoomObject* CRoomSound::ObjectById(int id) const {
    return room && id >= 0 && id < room->GetObjectsCount() ? room->GetObject(id) : nullptr;
}

bool CRoomSound::LoadDialogFile(const std::string& fileName, bool clearFirst) {
    if (fileName.empty())
        return false;
    // The name is a room's field, which the editor shows and saves with the room: content's.
    std::optional<std::string> text = ReadGameFile(fileName, kMaxDialogFileBytes, true, platform::ENameOrigin::Content);
    if (!text)
        return false;
    // Clearing waits until the file has been read, so a failed load keeps the earlier lines.
    if (clearFirst)
        lines.clear();
    ReadDialogRecords(*text, lines);
    return true;
}

bool CRoomSound::LoadGenericDialogs() {
    bool all = true;
    // The load stands before `&& all` so that one missing file does not keep the remaining ones
    // from loading.
    for (const SCharacter& character : kCharacters)
        all = LoadDialogFile(std::string("Texts/Rooms/Generic") + character.name + ".txt", false) && all;
    // The idle file is optional: its absence does not change the result.
    LoadDialogFile(kIdleFile, false);
    return all;
}

// Gives the path without an extension. Generic and idle lines use the shared game folder even in
// the editor or a custom campaign; the room's own lines follow the editor folder, the mission or
// the campaign.
std::string CRoomSound::SoundBase(const SDialogLine& line) const {
    const bool roomLine = IsRoomLine(line.key);
    if (g_DialogueForEditor)
        return (roomLine ? g_EditorRoomSoundFolder : std::string(kGameRoomSoundFolder)) + line.key;
    if (roomLine && g_Campaign && !EqualNoCase(g_Campaign->GetName(), "default")) {
        if (g_Campaign->IsMissions())
            return "Custom/Missions/" + g_CustomMissionName + "/Sounds/" + line.key;
        return "Custom/Campaigns/" + g_Campaign->GetName() + "/Sounds/" + line.key;
    }
    return kGameRoomSoundFolder + line.key;
}

std::string CRoomSound::SayName(const SDialogLine& line) const {
    const std::string base = SoundBase(line);
    // `rfind` from position 0 tests whether the path starts with the mission folder, not whether
    // it contains it.
    const bool missionFolder = base.rfind("Custom/Missions/", 0) == 0;
    return base + (missionFolder ? ".ogg" : ".xxx");
}

bool CRoomSound::OpenDialogueStreams() {
    if (!g_SoundSystem || g_SoundSystem->IsFailed())
        return false;
    // Generic lines of characters not in the room are skipped to avoid opening streams nobody here
    // would speak. The check is made once per call, and without a room all seven count as absent.
    bool present[std::size(kCharacters)] = {};
    if (room)
        for (int i = 0; i < room->GetObjectsCount(); ++i)
            if (CRoomObject* o = room->GetObject(i); o && o->IsCritter())
                for (size_t c = 0; c < std::size(kCharacters); ++c)
                    present[c] = present[c] || o->GetCritType() == kCharacters[c].critType;
    bool all = true;
    for (const SDialogLine& line : lines) {
        if (size_t at = line.key.find("Generic"); at != std::string::npos) {
            const std::string after = line.key.substr(at + std::strlen("Generic"));
            bool absent = false;
            for (size_t c = 0; c < std::size(kCharacters); ++c)
                if (after.compare(0, std::strlen(kCharacters[c].name), kCharacters[c].name) == 0) {
                    // A generic key that names none of the seven leaves `absent` false, so its
                    // stream is still opened.
                    absent = !present[c];
                    break;
                }
            if (absent)
                continue;
        }
        // A line's key, from the dialogue file, names its sound inside the folder of the room's
        // sounds (the editor's own folder may be anywhere): a key that leaves it is a missing sound.
        if (!platform::ContentNameOpens(line.key)) {
            all = false;
            continue;
        }
        // OpenStream comes first in the expression, so a failure is remembered while the later
        // lines are still opened.
        all = g_SoundSystem->OpenStream(SoundBase(line) + ".ogg", IsRoomLine(line.key), kSoundCategorySpeech) != -1 &&
              all;
    }
    return all;
}

void CRoomSound::StartDlg(const std::string& name, int duration, bool persistentDlg) {
    // The old dialogue is stopped even when the lost-room check below refuses the new one, which
    // leaves no current dialogue and makes the searches find nothing. Kept sounds stop too, but
    // subtitles stay.
    if (!currentDlg.empty())
        StopDlg(true, false);
    if (!persistentDlg && room && room->HowLongIsRoomLost() >= 0)
        return;
    currentDlg = name;
    persistent = persistentDlg;
    // At room time 100 a duration of 50 gives an end time of 150, so lines begun at times 100 to
    // 149 are kept. Duration -1 means no such period.
    dlgEndTime = duration == -1 ? 0 : (room ? room->GetTime() : 0) + duration;
}

// Decides whether a line is marked as kept at the moment it starts; a line begun in time keeps
// that mark after the period ends.
bool CRoomSound::IsDlgPersistentNow() const {
    return room && room->GetTime() < dlgEndTime;
}

// The critters' own handles are stopped first, then whatever else is in `talks`, such as speakers
// without an object. With `stopKeptSounds` false, kept speech plays on, yet the dialogue name is
// cleared, so no further line of it can be found.
void CRoomSound::StopDlg(bool stopKeptSounds, bool clearSubtitles) {
    if (room)
        for (int i = 0; i < room->GetObjectsCount(); ++i) {
            CRoomObject* o = room->GetObject(i);
            if (o && IsTalking(i) && (stopKeptSounds || !(g_SoundSystem && g_SoundSystem->IsKept(o->speechSound))))
                StopCritterSpeech(i);
        }
    for (const auto& [handle, speaker] : talks)
        if (IsPlaying(handle) && (stopKeptSounds || !(g_SoundSystem && g_SoundSystem->IsKept(handle))))
            if (g_SoundSystem)
                g_SoundSystem->Stop(handle, 0);
    if (clearSubtitles && room && room->GetGrRepres())
        room->GetGrRepres()->ClearSubtitles();
    currentDlg.clear();
}

// The match is a substring and the first line in load order wins: in dialogue "intro", suffix "1"
// looks for "intro-1", which "intro-10" also contains.
const SDialogLine* CRoomSound::FindLine(const std::string& suffix) const {
    if (currentDlg.empty())
        return nullptr;
    const std::string wanted = currentDlg + "-" + suffix;
    for (const SDialogLine& line : lines)
        if (line.key.find(wanted) != std::string::npos)
            return &line;
    return nullptr;
}

const SDialogLine* CRoomSound::FindAutoLine(int number) const {
    if (currentDlg.empty())
        return nullptr;
    const std::string prefix = currentDlg + "-";
    const std::string digits = std::to_string(number);
    for (const SDialogLine& line : lines) {
        // Each place where the prefix occurs is tried. For dialogue "intro" and number 2, the key
        // "intro-a2" has the prefix at 0, so the digits are compared at 0 + 6 + 1 = 7 and match.
        for (size_t p = line.key.find(prefix); p != std::string::npos; p = line.key.find(prefix, p + 1)) {
            // One character (any) after the hyphen, then the number.
            const size_t at = p + prefix.size() + 1;
            // `compare` throws when its start lies past the end, as with the key "intro-" (size 6,
            // start 7), so the bound is tested first. Digits match as a prefix: 1 also fits
            // "intro-a12".
            if (at <= line.key.size() && line.key.compare(at, digits.size(), digits) == 0)
                return &line;
        }
    }
    return nullptr;
}

// The critter that answers to the line's letter speaks it; when the room has none, the line is
// spoken without an object, at full speech volume.
int CRoomSound::SayLine(const SDialogLine& line, const std::string& soundName) {
    const bool keep = IsDlgPersistentNow();
    if (CCritter* critter = room ? room->GetCritterByChar(line.speaker) : nullptr)
        return SayAsCritter(soundName, line.text, critter->GetId(), line.speaker, keep);
    return SayAsSpeaker(soundName, line.text, line.speaker, keep);
}

int CRoomSound::Say(const std::string& suffix) {
    const SDialogLine* line = FindLine(suffix);
    return line ? SayLine(*line, SayName(*line)) : -1;
}

// The given critter and letter replace the speaker stored in the line. An empty `speaker` becomes
// 'x', so the subtitle takes the critter's title colour.
int CRoomSound::Say(const std::string& suffix, int critterId, const std::string& speaker) {
    const SDialogLine* line = FindLine(suffix);
    if (!line)
        return -1;
    if (!ObjectById(critterId))
        return -1;
    return SayAsCritter(SayName(*line), line->text, critterId, speaker.empty() ? 'x' : speaker[0],
                        IsDlgPersistentNow());
}

// Unlike Say, this tries the shared game folder first, for room lines as well.
int CRoomSound::SayAuto(int number) {
    const SDialogLine* line = FindAutoLine(number);
    if (!line)
        return -1;
    // The line's own folder when nothing plays under the shared one (rooms of custom content).
    std::string name = kGameRoomSoundFolder + line->key + ".xxx";
    if (g_SoundSystem && g_SoundSystem->FindStream(name) == -1 && g_SoundSystem->FindBuffer(name) == -1)
        name = SayName(*line);
    return SayLine(*line, name);
}

// Tells whether a text exists for the number; the line may still turn out to be silent.
bool CRoomSound::CanSay(int number) const {
    return FindAutoLine(number) != nullptr;
}

int CRoomSound::CritterToSayThis(const std::string& suffix) const {
    const SDialogLine* line = FindLine(suffix);
    CCritter* critter = line && room ? room->GetCritterByChar(line->speaker) : nullptr;
    return critter ? critter->GetId() : -1;
}

int CRoomSound::AddSubtitleFor(const std::string& sound, const std::string& text, char speaker, int critterId,
                               bool keep, int volume, bool asCritter) {
    int id = -1;
    if (g_SoundSystem) {
        id = g_SoundSystem->FindStream(sound);
        if (id == -1)
            id = g_SoundSystem->FindBuffer(sound);
    }
    int handle;
    std::string subtitle;
    // No stream or buffer was found, so a timed handle stands in for the sound and stars mark the
    // subtitle. Without a sound system the handle is -1, which still goes through the steps below.
    if (id == -1) {
        handle = g_SoundSystem
                     ? g_SoundSystem->CreateTimedHandle((int(text.size()) + kSilentLineBase) * kSilentLineMsPerChar,
                                                        kSoundCategorySpeech, true, keep)
                     : -1;
        subtitle = "* " + text + " *";
    } else {
        handle = PlaySound(sound, volume, critterId, 0, false, keep);
        subtitle = text;
    }
    CRoomObject* critter = asCritter ? ObjectById(critterId) : nullptr;
    // The handle is stored before StartTalk raises its event, so a handler that asks about this
    // critter sees the new speech.
    if (critter)
        critter->speechSound = handle;
    // A letter is a signed char: letters above 127 give positive speaker numbers.
    StartTalk(handle, critter ? critterId : -int(static_cast<signed char>(speaker)));
    CColor color = CRoomGrRepresentation::ColorFromCode(speaker);
    if (critter && critter->IsCritter()) {
        if (CGrRepresentation* repres = critter->GetGrRepres()) {
            repres->SetFaceState(fcs_talk);
            if (speaker == 'x' || speaker == 'X')
                color = repres->titleColor;
        }
    }
    if (room && room->GetGrRepres())
        room->GetGrRepres()->AddSubtitle(subtitle, color, handle);
    return handle;
}

int CRoomSound::SayAsCritter(const std::string& sound, const std::string& text, int critterId, char speaker,
                             bool keep) {
    CRoomObject* critter = ObjectById(critterId);
    if (!critter)
        return -1;
    // A critter has one speech at a time. The stopped handle stays in `talks`, so its end event
    // comes after the begin event of the new line.
    if (IsTalking(critterId))
        StopCritterSpeech(critterId);
    // Multiplying before dividing keeps the integer fraction from becoming 0: a speech volume of
    // 200 for an offstage critter gives 200 x 176 / 255 = 138.
    const int volume = SpeechVolume() * (critter->IsPlaced() ? kFullVolume : kOffstageVolume) / kFullVolume;
    return AddSubtitleFor(sound, text, speaker, critterId, keep, volume, true);
}

int CRoomSound::SayAsSpeaker(const std::string& sound, const std::string& text, char speaker, bool keep) {
    return AddSubtitleFor(sound, text, speaker, -1, keep, SpeechVolume(), false);
}

// The number is an object id, or the negated letter for a speaker without an object: 'K' gives
// -75. Scripts receive the same number in the begin and end events.
void CRoomSound::StartTalk(int handle, int speakerNumber) {
    talks[handle] = speakerNumber;
    if (g_ScriptHost)
        g_ScriptHost->RaiseScriptEvent(se_talk_begin, {double(speakerNumber)});
}

void CRoomSound::ProcessFinishedTalks() {
    // Events may say new lines: take the ended ones first, then announce them.
    std::vector<std::pair<int, int>> ended;
    for (const auto& [handle, speaker] : talks)
        if (!IsPlaying(handle))
            ended.emplace_back(handle, speaker);
    for (const auto& [handle, speaker] : ended) {
        // The entry is removed before handlers run. Lines they say go into `talks` while this loop
        // walks its own list, so those are left for a later call.
        talks.erase(handle);
        // A history step clears every speech handle while a kept line plays on, so the room step
        // cannot see that line end: its face returns to normal here, before a handler says more.
        if (CRoomObject* o = ObjectById(speaker); o && o->IsCritter() && o->speechSound == -1)
            if (CGrRepresentation* repres = o->GetGrRepres())
                repres->SetFaceState(fcs_none);
        if (g_ScriptHost)
            g_ScriptHost->RaiseScriptEvent(se_talk_end, {double(speaker)});
    }
}

// Both tests are needed, because `speechSound` can still hold the handle of speech that has been
// stopped or has ended.
bool CRoomSound::IsTalking(int objectId) const {
    const CRoomObject* o = ObjectById(objectId);
    return o && o->speechSound != -1 && IsPlaying(o->speechSound);
}

bool CRoomSound::IsTalking(char speaker) const {
    CCritter* critter = room ? room->GetCritterByChar(speaker) : nullptr;
    return critter && IsTalking(critter->GetId());
}

// Stops the sound alone; `speechSound` and the entry in `talks` stay for later cleanup.
void CRoomSound::StopCritterSpeech(int objectId) {
    if (IsTalking(objectId) && g_SoundSystem)
        g_SoundSystem->Stop(ObjectById(objectId)->speechSound, 0);
}

void CRoomSound::SaveState(CDataStream& s) {
    s.WriteString(currentDlg);
}

void CRoomSound::LoadState(CDataStream& s) {
    // The name is read before any test, so the stream stands at the next field even when a lost
    // room ignores it.
    const std::string name = s.ReadString();
    if (!currentDlg.empty())
        StopDlg(true, false);
    if (room && room->HowLongIsRoomLost() < 0) {
        currentDlg = name;
        // The keep period is not saved, so a restored dialogue starts without one.
        persistent = false;
        dlgEndTime = 0;
    }
}

void CRoomSound::SaveTalkingSounds(CRoom* room) {
    // Cleared before the early return, so a save that finds no sound leaves nothing old to
    // restore.
    g_SavedTalks.clear();
    CRoomSound* sound = room ? room->GetRoomSound() : nullptr;
    if (!sound || !g_SoundSystem)
        return;
    for (const auto& [handle, speaker] : sound->talks)
        if (g_SoundSystem->IsPlaying(handle) && g_SoundSystem->IsKept(handle))
            g_SavedTalks[handle] = speaker;
}

void CRoomSound::RestoreTalkingSounds(CRoom* room) {
    CRoomSound* sound = room ? room->GetRoomSound() : nullptr;
    if (!sound)
        return;
    // Speakers are matched by object id, so the receiving room must number its objects as the
    // saved one did.
    for (const auto& [handle, speaker] : g_SavedTalks) {
        if (!sound->IsPlaying(handle))
            continue;
        if (CRoomObject* o = sound->ObjectById(speaker); o && o->IsCritter()) {
            o->speechSound = handle;
            if (CGrRepresentation* repres = o->GetGrRepres())
                repres->SetFaceState(fcs_talk);
        }
        // Written directly instead of through StartTalk, because the begin event for this speech
        // was already raised.
        sound->talks[handle] = speaker;
    }
}
