// A Lua script on the one script state receives the rules' events as they are raised and changes the
// room from inside them.
#include <gtest/gtest.h>

#include "doubles.h"
#include "lua_utils/lua_utils.h"
#include "room/active_room.h"
#include "rules_rooms.h"

extern "C" {
#include "lauxlib.h"
}

using namespace rooms;

namespace {

// The one room function this script needs: RemoveObject(objectId).
int RemoveObjectFromScript(lua_State* state) {
    const int index = int(luaL_checknumber(state, 1));
    if (g_ActRoom)
        g_ActRoom->RemoveObject(g_ActRoom->GetObject(index));
    return 0;
}

// DisableControl() and SetOrderChain(objectId, chain), as the room bindings offer them.
int DisableControlFromScript(lua_State*) {
    if (g_ActRoom)
        g_ActRoom->DisableControl();
    return 0;
}
int SetOrderChainFromScript(lua_State* state) {
    const int index = int(luaL_checknumber(state, 1));
    const char* chain = luaL_checkstring(state, 2);
    if (g_ActRoom && g_ActRoom->GetObject(index))
        g_ActRoom->GetObject(index)->SetOrderChain(chain);
    return 0;
}

class RulesLua : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        lua_utils::init();
        state = lua_utils::get_state();
        lua_register(state, "RemoveObject", RemoveObjectFromScript);
        lua_register(state, "DisableControl", DisableControlFromScript);
        lua_register(state, "SetOrderChain", SetOrderChainFromScript);
        lua_utils::eval(R"(
            seen = {}
            function OnEvent(id, ...)
                local parts = {id}
                for _, v in ipairs({...}) do parts[#parts + 1] = v end
                seen[#seen + 1] = table.concat(parts, " ")
                if remover then remover(id, ...) end
            end
        )");
        // Every raised event goes straight to the script, as the host delivers it.
        doubles::g_EventHook = [this](int event, const std::vector<double>& args) {
            lua_getglobal(state, "OnEvent");
            lua_pushnumber(state, event);
            for (double a : args)
                lua_pushnumber(state, a);
            ASSERT_EQ(lua_pcall(state, int(args.size()) + 1, 0, 0), 0) << lua_tostring(state, -1);
        };
    }
    void TearDown() override {
        doubles::g_EventHook = nullptr;
        g_ActRoom.reset();
        lua_utils::done();
        RulesTest::TearDown();
    }
    std::vector<std::string> Seen() {
        std::vector<std::string> out;
        lua_getglobal(state, "seen");
        for (int i = 1;; ++i) {
            lua_rawgeti(state, -1, i);
            if (lua_isnil(state, -1)) {
                lua_pop(state, 2);
                return out;
            }
            out.push_back(lua_tostring(state, -1));
            lua_pop(state, 1);
        }
    }
    lua_State* state = nullptr;
};

TEST_F(RulesLua, ScriptSeesThePushOffALedgeInOrder) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish, dir_right), Item('a', ow_normal)};
    CRoom& room = Play({"#######", "#fa...#", "###...#", "#.....#", "#######"}, legend);
    Settle(room);
    lua_utils::eval("seen = {}");
    Press(room, dir_right);
    const std::vector<std::string> expected = {
        "0 1 2 33", "2 1 2", "0 2 2 33", "2 2 2", "14 1 2", "21",      "1 1 2", "1 2 2", "4 2 4 5",
        "6 2 4",    "3 2 2", "3 1 2",    "21",    "5 2 4",  "4 2 4 5", "21",    "5 2 4", "7 2 4",
    };
    EXPECT_EQ(Seen(), expected);
}

// After the player's step the script takes control and drives the fish with an order chain: its
// steps run at the chain's pace and are not counted.
TEST_F(RulesLua, ScriptDrivesAnOrderChain) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish, dir_right)};
    CRoom& room = Play({"########", "#f.....#", "########"}, legend);
    Settle(room);
    lua_utils::eval(R"(
        function remover(id, a)
            if id == 14 and not driven then
                driven = true
                DisableControl()
                SetOrderChain(a, "1rr")
            end
        end
        seen = {}
    )");
    Press(room, dir_right);
    Settle(room);
    EXPECT_EQ(CritterOf(room, legend, 'f')->GetX(), 4);
    EXPECT_EQ(room.moves, 1);
    EXPECT_EQ(room.movesRecord.size(), 1u);
    // The chain takes over as each step's animation ends, before the room would settle: one settling
    // at the very end. The fish keeps swimming the same way, so only its first step starts a move.
    const std::vector<std::string> expected = {"0 1 2 20", "2 1 2", "14 1 2", "0 1 2 15",
                                               "0 1 2 15", "21",    "1 1 2",  "3 1 2"};
    EXPECT_EQ(Seen(), expected);
}

TEST_F(RulesLua, ScriptRemovesObjectsInsideOnMoveBeginAndOnStarCollect) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish, dir_right), Item('a', ow_normal),
                                        Item('*', ow_none), Item('b', ow_normal)};
    CRoom& room = Play({"#########", "#f.*.ab.#", "#########"}, legend);
    Settle(room);
    // The star goes when it is collected; then the first pushed item (object 2 once the star is
    // gone) goes in its own "OnMoveBegin", in the middle of the push.
    lua_utils::eval(R"(
        function remover(id, a, b)
            if id == 10 then RemoveObject(a) end
            if id == 0 and a == 2 and not pushedGone then
                pushedGone = true  -- the second item takes its number at once
                RemoveObject(2)
            end
        end
    )");
    for (int i = 0; i < 4; ++i)
        Press(room, dir_right);
    EXPECT_EQ(room.GetObjectsCount(), 3);
    EXPECT_EQ(room.collectedStars, 1);
    EXPECT_EQ(Draw(room, {legend[0], legend[3]}), (std::vector<std::string>{"#########", "#....f.b#", "#########"}));
    for (int i = 0; i < room.GetObjectsCount(); ++i)
        EXPECT_EQ(room.GetObject(i)->GetId(), i);
}

}  // namespace
