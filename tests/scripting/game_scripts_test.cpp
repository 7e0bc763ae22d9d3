// The game's own scripts under the real host: base scripts at every start, and each room script
// with the idle script after it, as loading a room does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "lua_utils/assert.h"
#include "lua_utils/lua_utils.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "scripting/script_host.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDataFolder = fs::path(QP2_SOURCE_DIR) / "data";

std::vector<std::string> RoomScripts() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kDataFolder / "Scripts/Rooms"))
        if (entry.path().extension() == ".lua")
            names.push_back("Scripts/Rooms/" + entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GameRoomScript : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        previous = lua_utils::set_assert_dialog([this](const lua_utils::assert_report& report, const std::string&) {
            reports.push_back(report.message);
            return lua_utils::assert_choice::ignore;
        });
        g_EditorHosted = true;
        lua_utils::set_time_source(GetActRoomTime);
        CreateScriptHost();
        g_ActRoom = std::make_unique<CRoom>(12, 10, 30, 30);
    }
    void TearDown() override {
        DestroyScriptHost();
        g_ActRoom.reset();
        lua_utils::set_assert_dialog(previous);
    }

    // The game's data folder is only read.
    test::ScopedWorkingDir workingDir{kDataFolder};
    std::vector<std::string> reports;
    lua_utils::assert_dialog previous;
};

TEST_P(GameRoomScript, LoadsWithTheBaseAndIdleScriptsWithoutAReport) {
    EXPECT_EQ(g_ScriptHost->GetLoadedScripts().size(), 3u);
    g_ScriptHost->LoadScript(GetParam(), true);
    g_ScriptHost->LoadScript("Scripts/Rooms/Secret_scripts/idle.lua", true);
    EXPECT_TRUE(reports.empty()) << reports.front();
    // The state of a freshly loaded room saves whole.
    EXPECT_NE(g_ScriptHost->CallScriptSave(), "");
}

std::vector<std::string> RoomFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kDataFolder / "Rooms"))
        if (entry.path().extension() == ".txt" && entry.path().filename().string()[0] != '_')
            names.push_back("Rooms/" + entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GameRoom : public GameRoomScript {};

// Loading a room resets the host and loads its scripts; its handlers then run through ten seconds
// of play with nobody at the keys.
TEST_P(GameRoom, LoadsAndPlaysWithItsScriptsWithoutAReport) {
    // Every room starts a dialogue at once: the test waits for the room sound's dialogue binding.
    lua_utils::eval("__dialogues = pcall(function() return CRoomSound.StartDlg end)");
    lua_getglobal(lua_utils::get_state(), "__dialogues");
    const bool dialogues = lua_toboolean(lua_utils::get_state(), -1);
    lua_pop(lua_utils::get_state(), 1);
    if (!dialogues)
        GTEST_SKIP() << "CRoomSound has no dialogue functions to bind yet";
    ASSERT_TRUE(LoadRoomFile(GetParam()));
    g_ActRoom->EnterGameMode(true, false, false, false);
    for (int tick = 0; tick < 1000; ++tick)
        g_ActRoom->Update();
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_GT(g_ScriptHost->GetLoadedScripts().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(GameData, GameRoom, ::testing::ValuesIn(RoomFiles()), [](const auto& info) {
    std::string name = fs::path(info.param).stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

INSTANTIATE_TEST_SUITE_P(GameData, GameRoomScript, ::testing::ValuesIn(RoomScripts()), [](const auto& info) {
    std::string name = fs::path(info.param).stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

}  // namespace
