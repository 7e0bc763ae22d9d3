// A real script host over a folder of its own: the base scripts that the game data would bring (the
// few helpers that macro room scripts call), an active room to give the clock, and every report of
// the runtime collected.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lua_utils/assert.h"
#include "lua_utils/lua_utils.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "scripting/script_host.h"
#include "support/temp_dir.h"

namespace test {

// What macro room scripts call, written as the game's base scripts would (a small own version).
inline const char* kGlobalScript = R"(
globals = globals or {}
base_runs = (base_runs or 0) + 1
function OnEvent(event, name) lut.g_event_manager():register_func(tostring(event), name) end
function OnTimer(period, name) lut.g_event_manager():register_func(period, name) end
function Sleep(seconds) coroutine.yield("sleep", seconds) end
function Survive(id, ticks) lut.g_event_manager():set_survive_time(id, ticks) return ticks end
function Disable(id) lut.g_event_manager():unregister(id) end
function GlobalDisable(id) lut.g_event_manager():add_to_ignored(id) end
function Room() return GetActRoom() end
function ObjectX(id) return GetActRoom():GetObject(id):GetX() end
function ObjectY(id) return GetActRoom():GetObject(id):GetY() end
)";
inline const char* kUtilsScript = R"(
function save() return saved_text end
function saveGlobals() return "globals" end
)";

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDialog =
            lua_utils::set_assert_dialog([this](const lua_utils::assert_report& report, const std::string&) {
                reports.push_back(report);
                return lua_utils::assert_choice::ignore;
            });
        // Under the editor the dialog stays on, and the dialog function is where reports arrive.
        g_EditorHosted = true;
        Write("Scripts/Global.lua", kGlobalScript);
        Write("Scripts/PlaySpriteSet.lua", "play_sprite_set_loaded = true\n");
        Write("Scripts/Rooms/Secret_scripts/utils.lua", kUtilsScript);
        // No test starts with the snapshot of an earlier one. (The call also links the real state
        // code in place of the room stand-ins'.)
        DropScriptSnapshot();
        // Every start but the game's first finds the room clock installed; so do the tests'.
        lua_utils::set_time_source(GetActRoomTime);
        CreateScriptHost();
    }

    void TearDown() override {
        DestroyScriptHost();
        g_ActRoom.reset();
        lua_utils::set_time_source({});
        lua_utils::set_assert_dialog(previousDialog);
    }

    void Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir.path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // An empty active room whose game time is the script clock.
    CRoom& MakeRoom(int time = 0) {
        g_ActRoom = std::make_unique<CRoom>(10, 8, 30, 30);
        g_ActRoom->gameTime = time;
        return *g_ActRoom;
    }

    void Run(const std::string& text) {
        const size_t before = reports.size();
        lua_utils::eval(text);
        ASSERT_EQ(reports.size(), before) << text << "\n" << reports.back().message;
    }

    // A critter or a one-cell item placed in the active room; scripts know it by `name`.
    CRoomObject* AddObject(std::unique_ptr<CRoomObject> object, const std::string& name, int x, int y) {
        CRoomObject* o = object.get();
        o->CreateShape(1, 1);
        o->GetShape()->SetField(0, 0);
        o->name = name;
        g_ActRoom->AddObject(std::move(object));
        g_ActRoom->PlaceObjectXY(o, x, y);
        g_ActRoom->RebuildCritterList();
        g_ScriptHost->SetGlobalNumber(name, o->GetId());
        return o;
    }
    CRoomObject* AddItem(const std::string& name, int x, int y) {
        auto item = std::make_unique<CRoomObject>(g_ActRoom.get());
        item->SetType(rot_item);
        item->SetWeight(ow_normal);
        return AddObject(std::move(item), name, x, y);
    }
    CCritter* AddFish(const std::string& name, int x, int y) {
        auto fish = std::make_unique<CCritter>(ct_small_fish, g_ActRoom.get());
        fish->SetCritClass(cc_fish);
        fish->SetWeight(ow_swim);
        return static_cast<CCritter*>(AddObject(std::move(fish), name, x, y));
    }

    // A global as text through tostring; "nil" when absent.
    std::string Global(const std::string& expression) {
        lua_State* L = lua_utils::get_state();
        lua_utils::eval("__probe = tostring(" + expression + ")");
        lua_getglobal(L, "__probe");
        std::string value = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
        lua_pop(L, 1);
        return value;
    }

    bool Reported(const std::string& part) const {
        for (const auto& report : reports)
            if (report.message.find(part) != std::string::npos)
                return true;
        return false;
    }

    // Game time steps of 10 ms, ticking the scripts as the room view does.
    void Play(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            ++g_ActRoom->gameTime;
            lua_utils::update();
        }
    }

    TempDir dir;
    ScopedWorkingDir workingDir{dir.path()};
    std::vector<lua_utils::assert_report> reports;
    lua_utils::assert_dialog previousDialog;
};

}  // namespace test
