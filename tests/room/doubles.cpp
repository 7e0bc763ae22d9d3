// Small stand-ins for the script host, the graphic representations, the room sound player, the
// profile and the caches, so that the room model links and runs headless.
#include "doubles.h"

#include <memory>

#include "app/game_interface.h"
#include "app/sound/room_sound.h"
#include "app/sound/sound_system.h"
#include "data/data_stream.h"
#include "graphics/generation_scripts.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite_cache.h"
#include "graphics/sprite_set_cache.h"
#include "imaging/scene/room_gr_representation.h"
#include "menus/profile/profile.h"
#include "room/model/room.h"
#include "room/rules/anim_state.h"
#include "scripting/script_host.h"

namespace doubles {
std::vector<std::string> g_ScriptCalls;
int g_ScriptGlobal = 0;
bool g_SaveTrees = false;
int g_Rebuilds = 0;
int g_BeamUpdates = 0;
int g_GameModeEntries = 0;
std::vector<unsigned> g_RandomValues;
}  // namespace doubles

using doubles::g_ScriptCalls;

// The stand-ins are weak: where the real implementation is linked in, it takes their place.
#define QP2_STAND_IN __attribute__((weak))

// ---- framework ----
namespace Sexy {
QP2_STAND_IN uint32_t Random() {
    if (doubles::g_RandomValues.empty())
        return 0;
    const uint32_t v = doubles::g_RandomValues.front();
    doubles::g_RandomValues.erase(doubles::g_RandomValues.begin());
    return v;
}
}  // namespace Sexy

// ---- graphics ----
QP2_STAND_IN bool g_ImageLoadFailed = false;
QP2_STAND_IN int32_t g_CellDX = 30;
QP2_STAND_IN int32_t g_CellDY = 30;

QP2_STAND_IN CGrRepresentation::CGrRepresentation(CRoomObject* o) : owner(o) {}
QP2_STAND_IN CGrRepresentation::CGrRepresentation(const CGrRepresentation& other, CRoomObject* o)
    : owner(o),
      animState(other.animState),
      animStartTime(other.animStartTime),
      animEndTime(other.animEndTime),
      animDir(other.animDir),
      shared(other.shared) {}
QP2_STAND_IN CGrRepresentation::CGrRepresentation(CDataStream& s, CRoomObject* o) : owner(o) {
    std::string type, key, value;
    while (s.ReadItem(type, key, value))
        if (key == "shared")
            shared = s.ParseBool(value);
}
QP2_STAND_IN CGrRepresentation::~CGrRepresentation() = default;
QP2_STAND_IN void CGrRepresentation::Save(CDataStream& s, const std::string& key) {
    s.BeginBlock("CGrRepresentation", key);
    s.WriteBool("shared", shared);
    s.EndBlock();
}
QP2_STAND_IN bool CGrRepresentation::MustBeSaved() const {
    return doubles::g_SaveTrees;
}
QP2_STAND_IN void CGrRepresentation::WriteState(CDataStream& s, int) {
    s.WriteInt(0);
    for (int v : {flipScaleInd, movTranslInd, blinkTransfInd, bodyElemInd, faceElemInd, auxElemInd, extraElemInd})
        s.WriteInt(v);
}
QP2_STAND_IN bool CGrRepresentation::ReadState(CDataStream& s) {
    if (s.ReadInt() != 0)
        return false;
    for (int32_t* v :
         {&flipScaleInd, &movTranslInd, &blinkTransfInd, &bodyElemInd, &faceElemInd, &auxElemInd, &extraElemInd})
        *v = s.ReadInt();
    return true;
}
QP2_STAND_IN void CGrRepresentation::ResetGrElem() {}
QP2_STAND_IN void CGrRepresentation::Rebuild() {
    ++doubles::g_Rebuilds;
}
QP2_STAND_IN void CGrRepresentation::StartAnimStateDir(int state, int dir, int duration, int) {
    ApplyAnimState(*this, state, dir, duration);
}
QP2_STAND_IN void CGrRepresentation::SetFaceState(int state) {
    faceState = state;
}

QP2_STAND_IN void LoadGenerationScripts() {
    g_ScriptCalls.push_back("LoadGenerationScripts");
}

QP2_STAND_IN CSpriteCache* g_SpriteCache = nullptr;
QP2_STAND_IN CSpriteSetCache* g_SpriteSetCache = nullptr;
QP2_STAND_IN void CSpriteCache::PurgeGroup(int group) {
    g_ScriptCalls.push_back("PurgeSprites:" + std::to_string(group));
}
QP2_STAND_IN void CSpriteSetCache::PurgeUnused() {
    g_ScriptCalls.push_back("PurgeSpriteSets");
}

// ---- room drawing ----
QP2_STAND_IN CRoomGrRepresentation::CRoomGrRepresentation(int w, int h, CRoom*) : dX(w), dY(h) {}
QP2_STAND_IN CRoomGrRepresentation::CRoomGrRepresentation(const CRoomGrRepresentation& other, CRoom*)
    : dX(other.dX), dY(other.dY) {}
QP2_STAND_IN CRoomGrRepresentation::CRoomGrRepresentation(CDataStream& s, CRoom*) {
    std::string type, key, value;
    while (s.ReadItem(type, key, value)) {
        if (key == "dX")
            dX = s.ParseInt(value);
        else if (key == "dY")
            dY = s.ParseInt(value);
    }
}
QP2_STAND_IN CRoomGrRepresentation::~CRoomGrRepresentation() = default;
QP2_STAND_IN void CRoomGrRepresentation::SaveToStream(CDataStream& s, const std::string& name) {
    s.BeginBlock("CRoomGrRepresentation", name);
    s.WriteInt("dX", dX);
    s.WriteInt("dY", dY);
    s.EndBlock();
}

// ---- sound ----
QP2_STAND_IN CRoomSound::CRoomSound(CRoom*) {}
QP2_STAND_IN CRoomSound::CRoomSound(const CRoomSound& other, CRoom*) : dlgFileName(other.dlgFileName) {}
QP2_STAND_IN CRoomSound::~CRoomSound() = default;
QP2_STAND_IN void CRoomSound::LoadDialogFile(const std::string& name, bool) {
    g_ScriptCalls.push_back("LoadDialogFile:" + name);
}
QP2_STAND_IN void CRoomSound::LoadGenericDialogs() {}
QP2_STAND_IN void CRoomSound::SaveState(CDataStream& s) {
    s.WriteString("dialogue");
}
QP2_STAND_IN void CRoomSound::LoadState(CDataStream& s) {
    s.ReadString();
}
QP2_STAND_IN void CRoomSound::StopDlg(bool stopKept, bool) {
    g_ScriptCalls.push_back(stopKept ? "StopDlg:kept" : "StopDlg");
}
QP2_STAND_IN void RememberRoomSounds(CRoom*) {}
QP2_STAND_IN void RestoreRoomSounds(CRoom*) {}

QP2_STAND_IN CGameInterface* g_GameInterface = nullptr;
QP2_STAND_IN bool CGameInterface::IsCritterDisabled(int) {
    return false;
}
QP2_STAND_IN void CGameInterface::SetCritterDisabled(int, bool) {}

// ---- scripts ----
QP2_STAND_IN CScriptHost* g_ScriptHost = nullptr;

namespace {
std::string ParamText(const lua_utils::param& p) {
    if (const double* d = std::get_if<double>(&p))
        return std::to_string(int(*d));
    if (const std::string* s = std::get_if<std::string>(&p))
        return *s;
    return std::get<bool>(p) ? "true" : "false";
}
std::string BlockText(CDataStream& s) {
    void* data = nullptr;
    int32_t size = 0;
    s.ReadBlock(data, size);
    std::string text(static_cast<char*>(data), size_t(size));
    delete[] static_cast<char*>(data);
    return text;
}
int g_Snapshot = 0;
}  // namespace

QP2_STAND_IN void CScriptHost::Reset() {
    g_ScriptCalls.push_back("Reset");
}
QP2_STAND_IN void CScriptHost::LoadScript(const std::string& name, bool) {
    if (!name.empty())
        g_ScriptCalls.push_back("LoadScript:" + name);
}
QP2_STAND_IN void CScriptHost::CallScriptFunction(std::string name, const lua_utils::param_vec& params,
                                                  lua_utils::param_vec*) {
    std::string call = "Call:" + name;
    for (const auto& p : params)
        call += " " + ParamText(p);
    g_ScriptCalls.push_back(call);
}
QP2_STAND_IN void CScriptHost::SetEventsEnabled(bool on) {
    g_ScriptCalls.push_back(on ? "Events:on" : "Events:off");
}
QP2_STAND_IN void CScriptHost::RaiseScriptEvent(int event, const lua_utils::param_vec& params) {
    std::string call = "Event:" + std::to_string(event);
    for (const auto& p : params)
        call += " " + ParamText(p);
    g_ScriptCalls.push_back(call);
}
// The state is two blocks and a text, as the real host writes it; the text carries the global.
QP2_STAND_IN void CScriptHost::SaveScriptState(CDataStream& s) {
    s.WriteBlock("timed", 5);
    s.WriteBlock("events", 6);
    s.WriteString("g=" + std::to_string(doubles::g_ScriptGlobal));
    g_ScriptCalls.push_back("SaveScriptState");
}
QP2_STAND_IN void CScriptHost::LoadScriptState(CDataStream& s, bool) {
    BlockText(s);
    BlockText(s);
    doubles::g_ScriptGlobal = std::stoi(s.ReadString().substr(2));
    g_ScriptCalls.push_back("LoadScriptState");
}
QP2_STAND_IN void CScriptHost::RestoreScriptManagers(CDataStream& s, int time) {
    BlockText(s);
    BlockText(s);
    s.ReadString();
    g_ScriptCalls.push_back("RestoreScriptManagers:" + std::to_string(time));
}
QP2_STAND_IN void CScriptHost::SetGlobalNumber(const std::string& path, double value) {
    g_ScriptCalls.push_back("Global:" + path + "=" + std::to_string(int(value)));
}
QP2_STAND_IN void SaveScriptSnapshot() {
    g_Snapshot = doubles::g_ScriptGlobal;
    g_ScriptCalls.push_back("SaveScriptSnapshot");
}
QP2_STAND_IN void LoadScriptSnapshot() {
    doubles::g_ScriptGlobal = g_Snapshot;
    g_ScriptCalls.push_back("LoadScriptSnapshot");
}

// ---- profile ----
// The real profile, in a folder of the test's own, with a current record that lists the saved
// positions 5 and 6.
namespace {
struct SProfileDouble {
    CProfile profile{nullptr};
};
std::unique_ptr<SProfileDouble> g_Profile;
}  // namespace
// The rules of play, the session hooks and the animation states are the real ones (room/rules/,
// room/history/session_recorder.cpp).

namespace doubles {
namespace {
CScriptHost g_Host;
CSpriteCache g_Sprites;
CSpriteSetCache g_Sets;
}  // namespace

void Install() {
    g_ScriptHost = &g_Host;
    g_SpriteCache = &g_Sprites;
    g_SpriteSetCache = &g_Sets;
    // The room runs silent: the real sound system is tested on its own.
    g_SoundSystem = nullptr;
    g_Profile = std::make_unique<SProfileDouble>();
    g_ActProfile = &g_Profile->profile;
    Reset();
}

void SetSaveFolder(const std::string& folder) {
    SetProfilesFolder(folder);
    CProfile& profile = g_Profile->profile;
    profile.SetActiveProfile("Tester", true);
    CRoomStats* record = profile.GetRoomStats("Room.txt", true, false);
    record->savedPositions = {5, 6};
    profile.SetCurrentRoomStats(record);
}

void Reset() {
    g_ScriptCalls.clear();
    g_ScriptGlobal = 0;
    g_SaveTrees = false;
    g_Rebuilds = 0;
    g_BeamUpdates = 0;
    g_GameModeEntries = 0;
    g_RandomValues.clear();
}

void Uninstall() {
    g_ScriptHost = nullptr;
    g_SpriteCache = nullptr;
    g_SpriteSetCache = nullptr;
    g_SoundSystem = nullptr;
    g_ActProfile = nullptr;
    g_Profile.reset();
    SetProfilesFolder(std::string());
}

}  // namespace doubles
