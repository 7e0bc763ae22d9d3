// The room scripts run: the base scripts, the idle script and each room's script are loaded into
// one plain Lua state over a small stand-in of the game's script API, every registered handler is
// called, and the coroutines are resumed through their sleeps and dialogue waits to the end. A
// misspelt helper, a macro that expands to a name the base scripts lack, or a nil in a handler
// shows up as a Lua error here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game_data.h"
#include "lauxlib.h"
#include "lua.h"
#include "lualib.h"
#include "scripting/preprocessor.h"

namespace {

// The script API as the scripts use it: a room of two one-cell critters and an item, a sound
// player whose dialogues have two lines each, and an event manager that records registrations.
const char* kStandIn = R"(
calls = {}
local function note(text) calls[#calls + 1] = text end
registrations = {}
local manager = {}
function manager:register_func(event, name) registrations[#registrations + 1] = { event = event, name = name } end
function manager:unregister(id) note("unregister") end
function manager:add_to_ignored(id) note("ignored") end
function manager:set_survive_time(id, t) note("survive") end
lut = { g_event_manager = function() return manager end }

Enums = {
    OnMoveBegin = 0, OnMoveEnd = 1, OnMoveStart = 2, OnMoveStop = 3, OnFallBegin = 4, OnFallEnd = 5,
    OnFallStart = 6, OnFallStop = 7, OnInit = 8, OnDisappear = 9, OnStarCollect = 10, OnWaterEntered = 11,
    OnWaterLeft = 12, OnSuccessfullMoveAttempt = 14, OnUnsuccessfullMoveAttempt = 15, OnActivate = 16,
    OnDeactivate = 17, OnDeath = 20, OnStableState = 21, OnQuietState = 22, OnLoad = 23, OnStart = 24,
    OnRestart = 26, OnLost = 28, OnTalkBegin = 29, OnTalkEnd = 30, OnIdleChitChat = 31, OnGenericStar = 32,
    OnGenericExit = 33, OnGenericDeath = 34,
    ct_small_fish = 1, ct_big_fish = 2, ct_seahorse = 3, ct_sea_turtle = 5, ct_small_crab = 6, ct_big_crab = 7,
    ct_snail = 9,
}

local function object(index, x, y, critType)
    local o = { index = index, x = x, y = y, critType = critType }
    function o:GetX() return self.x end
    function o:GetY() return self.y end
    function o:IsCritter() return self.critType ~= nil end
    function o:AsCritter() return self end
    function o:GetCritType() return self.critType end
    function o:IsPlaced() return true end
    function o:IsDead() return false end
    function o:GetGrRepres() return { GetGrElem = function() return nil end } end
    return o
end
local objects = { [0] = object(0, 0, 0, nil), object(1, 2, 2, 1), object(2, 3, 2, 9), object(3, 5, 5, nil) }

local sound = { current = "" }
function sound:StartDlg(name, duration, persistent) note("StartDlg " .. name) self.current = name end
function sound:StopDlg() self.current = "" end
function sound:GetCurrentDlg() return self.current end
function sound:Say(line, index, speaker) note("Say " .. line) return 7 end
function sound:SayAuto(n) note("SayAuto " .. n) return 7 end
function sound:CanSay(n) return self.current ~= "" and n <= 2 end
function sound:CritterToSayThis(line) return 1 end

local room = { time = 0, solvedAt = -1 }
function room:GetRoomSound() return sound end
function room:GetTime() return self.time end
function room:GetObject(id) return objects[id] end
function room:GetCritterByChar(code) if code == string.byte("g") then return objects[1] end return nil end
function room:SetAsIntro() note("SetAsIntro") end
function room:SetSolved(delay) note("SetSolved") self.solvedAt = self.time + delay end
function room:HowLongIsRoomSolved() return -1 end
function room:GetMaxMoves() return 24 end
function room:GetNMoves() return 19 end
function room:GetWaterLevel() return 2 end
function room:GetXSize() return 12 end
function room:CountBeamsHittingObject(o) return 1 end
function room:LookAtPlayer(id) end
function room:LookFromPlayer(id) end
function room:DisableControl() end
function room:EnableControl() end
function GetActRoom() return room end
function GetGameInterface() return nil end

-- Object names become globals once the room is set up; any other name the scripts filter on is
-- looked up here as object 3.
setmetatable(_G, { __index = function(t, name)
    if type(name) == "string" and string.match(name, "^[%a][%w_]*$") and rawget(t, "__objects_ready") then
        return 3
    end
    return nil
end })
)";

// Calls every registered handler once and resumes its coroutine through every yield.
const char* kDriver = R"(
__objects_ready = true
Guppy = 1 Shelby = 2
local function run(name, ...)
    local co = coroutine.create(_G[name])
    local ok, what = coroutine.resume(co, ...)
    local guard = 0
    while ok and coroutine.status(co) == "suspended" and guard < 100 do
        ok, what = coroutine.resume(co, 7)
        guard = guard + 1
    end
    if not ok then error(name .. ": " .. tostring(what), 0) end
end
local count = #registrations
for i = 1, count do
    local r = registrations[i]
    if type(_G[r.name]) ~= "function" then error("no handler " .. r.name, 0) end
    run(r.name, 10 + i, 3, 1, 1)
end
)";

std::string Read(const std::string& file) {
    std::ifstream in(gamedata::DataFolder() / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool RunText(lua_State* L, const std::string& text, const std::string& name, std::string& error) {
    if (luaL_loadbuffer(L, text.data(), text.size(), name.c_str()) || lua_pcall(L, 0, 0, 0)) {
        error = name + ": " + lua_tostring(L, -1);
        lua_pop(L, 1);
        return false;
    }
    return true;
}

// A new state with the stand-in engine, the base scripts a room script needs and the room script
// `file`, preprocessed as the game does.
void LoadRoomScript(lua_State* L, const std::string& file) {
    luaL_openlibs(L);
    std::string error;
    ASSERT_TRUE(RunText(L, kStandIn, "stand-in", error)) << error;
    for (const char* base : {"Scripts/Global.lua", "Scripts/Rooms/Secret_scripts/utils.lua"})
        ASSERT_TRUE(RunText(L, Read(base), base, error)) << error;
    ASSERT_TRUE(RunText(L, PreprocessRoomScript(Read(file)), file, error)) << error;
}

std::vector<std::string> RoomScripts() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(gamedata::DataFolder() / "Scripts/Rooms"))
        if (entry.path().extension() == ".lua")
            files.push_back("Scripts/Rooms/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

class RoomScriptRun : public ::testing::TestWithParam<std::string> {};

TEST_P(RoomScriptRun, EveryHandlerRunsToTheEnd) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    std::string error;
    ASSERT_TRUE(RunText(L, kStandIn, "stand-in", error)) << error;
    for (const char* base :
         {"Scripts/Global.lua", "Scripts/PlaySpriteSet.lua", "Scripts/Rooms/Secret_scripts/utils.lua"})
        ASSERT_TRUE(RunText(L, Read(base), base, error)) << error;
    ASSERT_TRUE(RunText(L, PreprocessRoomScript(Read(GetParam())), GetParam(), error)) << error;
    const std::string idle = "Scripts/Rooms/Secret_scripts/idle.lua";
    ASSERT_TRUE(RunText(L, PreprocessRoomScript(Read(idle)), idle, error)) << error;
    EXPECT_TRUE(RunText(L, kDriver, "driver", error)) << error;
    lua_close(L);
}

// The intro makes its room an intro, plays its dialogue line by line and then ends the room.
TEST(IntroScript, MarksTheRoomTalksAndEndsIt) {
    lua_State* L = luaL_newstate();
    ASSERT_NO_FATAL_FAILURE(LoadRoomScript(L, "Scripts/Rooms/Welcome.lua"));
    std::string error;
    ASSERT_TRUE(RunText(L, kDriver, "driver", error)) << error;
    ASSERT_EQ(luaL_dostring(L, "return table.concat(calls, ', ')"), 0);
    EXPECT_STREQ(lua_tostring(L, -1), "SetAsIntro, StartDlg welcome, SayAuto 1, SayAuto 2, SetSolved");
    lua_close(L);
}

// A room with a move limit says so when its last move is spent, and how to go on; a room lost with
// moves to spare stays silent about them.
TEST(MoveLimitScript, TheLastMoveIsAnnounced) {
    lua_State* L = luaL_newstate();
    ASSERT_NO_FATAL_FAILURE(LoadRoomScript(L, "Scripts/Rooms/StarTutorial0.lua"));
    const char* lose = R"(
__objects_ready = true
Guppy = 1
function lose(moves)
    GetActRoom().GetNMoves = function() return moves end
    calls = {}
    for _, r in ipairs(registrations) do
        if string.find(r.name, "^OnLost") then
            local co = coroutine.create(_G[r.name])
            local ok, what = coroutine.resume(co, 1)
            while ok and coroutine.status(co) == "suspended" do ok, what = coroutine.resume(co, 7) end
            if not ok then error(what, 0) end
        end
    end
    return table.concat(calls, ", ")
end
)";
    std::string error;
    ASSERT_TRUE(RunText(L, lose, "lose", error)) << error;
    const auto said = [&](int moves) {
        EXPECT_EQ(luaL_dostring(L, ("return lose(" + std::to_string(moves) + ")").c_str()), 0);
        std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return text;
    };
    EXPECT_EQ(said(24), "StartDlg nomoves, Say g1");
    EXPECT_EQ(said(19), "");
    lua_close(L);
}

INSTANTIATE_TEST_SUITE_P(GameData, RoomScriptRun, ::testing::ValuesIn(RoomScripts()), [](const auto& info) {
    std::string name = info.param.substr(info.param.rfind('/') + 1);
    return name.substr(0, name.find('.'));
});

}  // namespace
