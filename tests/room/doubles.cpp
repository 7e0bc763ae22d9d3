// Small stand-ins for the script host, the graphic representations, the room sound player, the
// profile and the caches, so that the room model links and runs headless.
#include "doubles.h"

#include <memory>

#include "app/sound/room_sound.h"
#include "app/sound/sound_system.h"
#include "data/data_stream.h"
#include "graphics/animator.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "imaging/scene/room_gr_representation.h"
#include "menus/profile/profile.h"
#include "room/model/room.h"
#include "room/rules/anim_state.h"
#include "room/rules/rules_support.h"
#include "scripting/script_host.h"

namespace doubles {
std::vector<std::string> g_ScriptCalls;
int g_ScriptGlobal = 0;
bool g_SaveTrees = false;
int g_Rebuilds = 0;
std::function<void(int, const std::vector<double>&)> g_EventHook;
}  // namespace doubles

using doubles::g_ScriptCalls;

// The stand-ins are weak: where the real implementation is linked in, it takes their place.
#define QP2_STAND_IN __attribute__((weak))

// ---- graphics ----
QP2_STAND_IN CAnimableFloat g_FadeValue;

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
        else if (type == "SBgRect")
            s.SkipBlock();  // background rectangles are the drawing's
    }
}
QP2_STAND_IN CRoomGrRepresentation::~CRoomGrRepresentation() = default;
QP2_STAND_IN void CRoomGrRepresentation::SaveToStream(CDataStream& s, const std::string& name) {
    s.BeginBlock("CRoomGrRepresentation", name);
    s.WriteInt("dX", dX);
    s.WriteInt("dY", dY);
    s.EndBlock();
}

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

QP2_STAND_IN CScriptHost::CScriptHost() {}
QP2_STAND_IN CScriptHost::~CScriptHost() {}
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
    if (doubles::g_EventHook) {
        std::vector<double> args;
        for (const auto& p : params)
            args.push_back(std::holds_alternative<double>(p) ? std::get<double>(p) : 0.0);
        doubles::g_EventHook(event, args);
    }
}
// The state is two blocks and a text, as the real host writes it; the text carries the global.
QP2_STAND_IN bool CScriptHost::SaveScriptState(CDataStream* stream) {
    CDataStream& s = *stream;
    // Archives are binary: NUL, CR and line feeds inside the blocks must survive the stream.
    s.WriteBlock("timed\0\r\n\r", 9);
    s.WriteBlock("events\n\0", 8);
    s.WriteString("g=" + std::to_string(doubles::g_ScriptGlobal));
    g_ScriptCalls.push_back("SaveScriptState");
    return true;
}
QP2_STAND_IN void CScriptHost::LoadScriptState(CDataStream* stream, bool) {
    CDataStream& s = *stream;
    const std::string timed = BlockText(s);
    const std::string events = BlockText(s);
    if (timed != std::string("timed\0\r\n\r", 9) || events != std::string("events\n\0", 8))
        g_ScriptCalls.push_back("DamagedScriptState");
    doubles::g_ScriptGlobal = std::stoi(s.ReadString().substr(2));
    g_ScriptCalls.push_back("LoadScriptState");
}
QP2_STAND_IN void CScriptHost::MergeScriptState(CDataStream* stream, uint32_t time) {
    CDataStream& s = *stream;
    BlockText(s);
    BlockText(s);
    s.ReadString();
    g_ScriptCalls.push_back("MergeScriptState:" + std::to_string(time));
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
std::unique_ptr<CScriptHost> g_Host;
std::unique_ptr<CSpriteCache> g_Sprites;
std::unique_ptr<CSpriteSetCache> g_Sets;
}  // namespace

void Install() {
    // Made on installation, so that a program that links the real host starts no runtime before main.
    if (!g_Host)
        g_Host = std::make_unique<CScriptHost>();
    g_ScriptHost = g_Host.get();
    RenewCaches();
    // The room runs silent: the real sound system is tested on its own.
    g_SoundSystem = nullptr;
    g_Profile = std::make_unique<SProfileDouble>();
    g_ActProfile = &g_Profile->profile;
    Reset();
}

void RenewCaches() {
    g_Sprites = std::make_unique<CSpriteCache>();
    g_Sets = std::make_unique<CSpriteSetCache>();
    g_SpriteCache = g_Sprites.get();
    g_SpriteSetCache = g_Sets.get();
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
    g_EventHook = nullptr;
    // The rooms keep the cell size they were built with: no fitting to a window.
    g_RoomViewLayout.flagB = true;
}

void Uninstall() {
    g_ScriptHost = nullptr;
    g_SpriteCache = nullptr;
    g_SpriteSetCache = nullptr;
    g_Sprites.reset();
    g_Sets.reset();
    g_SoundSystem = nullptr;
    g_ActProfile = nullptr;
    g_Profile.reset();
    SetProfilesFolder(std::string());
}

}  // namespace doubles
