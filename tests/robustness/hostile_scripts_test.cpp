// Rooms of downloaded packets whose scripts never end or fill memory: the room loads and plays on, and
// the script that ran away is reported at its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "lua_utils/assert.h"
#include "lua_utils/script_limits.h"
#include "lua_utils/timer.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "scripting/script_host.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Far above what the game's scripts use, far below the default, so that each case ends at once.
constexpr lua_utils::script_limits kTestLimits{
    .instructions = 5'000'000, .time = std::chrono::seconds(60), .memory_bytes = size_t(16) << 20};
// Ticks of 10 ms played after loading: past the one-second sleep of a room's opening.
constexpr int kTicksPlayed = 150;
constexpr const char* kRoomScript = "Scripts/Rooms/hostile.lua";

struct SHostileScript {
    const char* name;
    const char* file;  // written into the room's folder
    const char* text;
    const char* report;  // part of the report
};

const SHostileScript kScripts[] = {
    {"loop while the room script loads", kRoomScript, "-- never done\nwhile true do end\n", "hostile.lua:2:"},
    {"loop in the loading event", kRoomScript, "ON_ROOM_LOAD\n    while true do end\nend\n", "hostile.lua:2:"},
    {"loop after a sleep", kRoomScript,
     "ON_ROOM_BEGIN\n    SLEEP 1\n    local n = 0\n    while true do n = n + 1 end\nend\n", "hostile.lua:4:"},
    {"loop in a generation script", "Scripts/Generations/hostile.lua", "\n\nrepeat until false\n", "hostile.lua\"]:3:"},
    {"finaliser that loops", kRoomScript,
     "local p = newproxy(true) getmetatable(p).__gc = function() while true do end end p = nil collectgarbage()\n",
     "hostile.lua:1:"},
    {"handler of xpcall that loops", kRoomScript,
     "xpcall(function() while true do end end, function() while true do end end)\n", "hostile.lua:1:"},
    {"memory filled while loading", kRoomScript,
     "hoard = {}\nwhile true do hoard[#hoard + 1] = string.rep('x', 4096) .. #hoard end\n", "not enough memory"},
};

class HostileScripts : public ::testing::TestWithParam<SHostileScript> {
protected:
    void SetUp() override {
        previousDialog =
            lua_utils::set_assert_dialog([this](const lua_utils::assert_report& report, const std::string&) {
                reports.push_back(report.message);
                return lua_utils::assert_choice::ignore;
            });
        // Under the editor the dialog stays on, and the dialog function is where reports arrive.
        previousHosted = std::exchange(g_EditorHosted, true);
        previousLimits = lua_utils::set_script_limits(kTestLimits);
        const fs::path data = fs::path(QP2_SOURCE_DIR) / "data";
        fs::copy(data / "Scripts", dir.path() / "Scripts", fs::copy_options::recursive);
        fs::create_directories(dir.path() / "Rooms");
        std::ifstream original(data / "Rooms/tutorial0.txt");
        std::ofstream room(dir.path() / "Rooms/hostile.txt");
        for (std::string line; std::getline(original, line);) {
            const size_t at = line.find("scriptName ");
            room << (at == std::string::npos ? line : line.substr(0, at) + "scriptName " + kRoomScript) << '\n';
        }
        lua_utils::set_time_source(GetActRoomTime);
        CreateScriptHost();
    }
    void TearDown() override {
        g_ActRoom.reset();
        DestroyScriptHost();
        lua_utils::set_script_limits(previousLimits);
        lua_utils::set_assert_dialog(previousDialog);
        g_EditorHosted = previousHosted;
    }

    test::TempDir dir;
    test::ScopedWorkingDir inRoomFolder{dir.path()};
    std::vector<std::string> reports;
    lua_utils::assert_dialog previousDialog;
    lua_utils::script_limits previousLimits{};
    bool previousHosted = false;
};

TEST_P(HostileScripts, EndAsAScriptErrorAndTheRoomPlaysOn) {
    const SHostileScript& script = GetParam();
    std::ofstream(dir.path() / script.file) << script.text;
    // Reports reach the dialog, or standard error once an earlier host of the process switched the
    // dialogs off.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadRoomFile("Rooms/hostile.txt"));
    g_ActRoom->EnterGameMode(false, false, false, false);
    for (int tick = 0; tick < kTicksPlayed; ++tick)
        g_ActRoom->Update();
    reports.push_back(testing::internal::GetCapturedStderr());

    const bool named = std::any_of(reports.begin(), reports.end(), [&](const std::string& text) {
        for (size_t at = text.find(script.report); at != std::string::npos; at = text.find(script.report, at + 1)) {
            const std::string rest = text.substr(at, text.find('\n', at) - at);
            if (rest.find("instructions in one call") != std::string::npos ||
                rest.find("not enough memory") != std::string::npos)
                return true;
        }
        return false;
    });
    EXPECT_TRUE(named) << script.report;
    EXPECT_LT(lua_utils::script_memory_in_use(), kTestLimits.memory_bytes);
}

INSTANTIATE_TEST_SUITE_P(Rooms, HostileScripts, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<SHostileScript>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
