// Every script of the game compiles: the base scripts as they stand, the room scripts and the idle
// script after the macro preprocessor has expanded them, as the script host loads each.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game_data.h"
#include "lauxlib.h"
#include "lua.h"
#include "lualib.h"
#include "scripting/preprocessor.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ScriptFiles() {
    std::vector<std::string> files;
    const fs::path root = gamedata::DataFolder();
    for (const auto& entry : fs::recursive_directory_iterator(root / "Scripts"))
        if (entry.path().extension() == ".lua")
            files.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// The base scripts run as written; everything below Scripts/Rooms goes through the preprocessor.
bool IsBaseScript(const std::string& file) {
    return file == "Scripts/Global.lua" || file == "Scripts/PlaySpriteSet.lua" ||
           file == "Scripts/Rooms/Secret_scripts/utils.lua";
}

class GameScript : public ::testing::TestWithParam<std::string> {};

TEST_P(GameScript, Compiles) {
    std::ifstream in(gamedata::DataFolder() / GetParam());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = IsBaseScript(GetParam()) ? text.str() : PreprocessRoomScript(text.str());
    lua_State* L = luaL_newstate();
    const int status = luaL_loadbuffer(L, source.data(), source.size(), GetParam().c_str());
    EXPECT_EQ(status, 0) << (status ? lua_tostring(L, -1) : "") << "\n" << source;
    lua_close(L);
}

INSTANTIATE_TEST_SUITE_P(GameData, GameScript, ::testing::ValuesIn(ScriptFiles()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// The base scripts define what the macros expand to and what the host calls.
TEST(BaseScripts, DefineTheNamesTheMacrosAndTheHostUse) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    for (const char* file : {"Scripts/Global.lua", "Scripts/PlaySpriteSet.lua"}) {
        std::ifstream in(gamedata::DataFolder() / file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        ASSERT_EQ(luaL_loadbuffer(L, source.data(), source.size(), file), 0) << lua_tostring(L, -1);
        ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0) << lua_tostring(L, -1);
    }
    for (const char* name : {"OnEvent", "OnTimer", "Disable", "GlobalDisable", "Room", "Sleep", "Survive", "save",
                             "saveGlobals", "PlaySpriteSet"}) {
        lua_getglobal(L, name);
        EXPECT_TRUE(lua_isfunction(L, -1)) << name;
        lua_pop(L, 1);
    }
    lua_getglobal(L, "globals");
    EXPECT_TRUE(lua_istable(L, -1));
    lua_pop(L, 1);

    // save() gives Lua text that brings back the globals, sw and __had_begin__.
    const char* setUp = "globals.count = 3 globals.names = { 'a', 'b' } sw = 2 __had_begin__ = true";
    ASSERT_EQ(luaL_dostring(L, setUp), 0);
    lua_getglobal(L, "save");
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0) << lua_tostring(L, -1);
    const std::string saved = lua_tostring(L, -1);
    lua_pop(L, 1);
    ASSERT_EQ(luaL_dostring(L, "globals = nil sw = nil __had_begin__ = nil"), 0);
    ASSERT_EQ(luaL_dostring(L, saved.c_str()), 0) << saved;
    ASSERT_EQ(luaL_dostring(L,
                            "return globals.count == 3 and globals.names[2] == 'b' and sw == 2 and "
                            "__had_begin__ == true and globals.brArray ~= nil"),
              0);
    EXPECT_TRUE(lua_toboolean(L, -1)) << saved;
    lua_close(L);
}

}  // namespace
