// Keys, mouse and wheel, the change of the controlled critter, and the idle chit-chat timer.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "doubles.h"
#include "framework/random.h"
#include "graphics/animator.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "menus/profile/profile.h"
#include "room/active_room.h"
#include "room/rules/rules_support.h"
#include "rules_rooms.h"

using namespace rooms;

namespace {

constexpr int kCell = 30;

class RulesInput : public RulesTest {
protected:
    static void Ticks(CRoom& room, int n) {
        for (int i = 0; i < n; ++i)
            room.Update();
    }
    static void Click(CRoom& room, int cx, int cy) { room.MouseDown(cx * kCell + 5, cy * kCell + 5, 1, 1, 0, 1); }
};

const std::vector<SPiece> kThreeFish = {Critter('a', ct_small_fish, dir_right), Critter('b', ct_big_fish, dir_right),
                                        Critter('c', ct_seahorse, dir_right)};

TEST_F(RulesInput, MouseSteersTowardsTheCellUntilTheButtonIsReleased) {
    CRoom& room = Play({"#######", "#a...c#", "#######"}, kThreeFish);
    Settle(room);
    Click(room, 4, 1);
    Ticks(room, 400);
    CCritter* a = CritterOf(room, kThreeFish, 'a');
    EXPECT_EQ(a->GetX(), 4);  // stops on the clicked cell
    EXPECT_EQ(room.moves, 3);
    room.MouseUp(4 * kCell, kCell, 1, 0, 0, 1);
    EXPECT_FALSE(room.mouseHeld);

    // A click on a critter only selects it.
    Click(room, 5, 1);
    EXPECT_EQ(room.activeCritter, CritterOf(room, kThreeFish, 'c'));
    EXPECT_FALSE(room.mouseHeld);
    Ticks(room, 100);
    EXPECT_EQ(room.moves, 3);
}

TEST_F(RulesInput, FailedFirstDirectionTriesTheSecondAndReportsIt) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish, dir_right)};
    CRoom& room = Play({"#####", "#...#", "#f#.#", "#####"}, legend);
    Settle(room);
    doubles::g_ScriptCalls.clear();
    Click(room, 3, 1);  // right is walled off, up is free
    Ticks(room, 2);
    EXPECT_EQ(EventsOf({14, 15}), std::vector<std::string>{"Event:14 1 3"});
}

TEST_F(RulesInput, HoldingAgainstAWallFailsOnceUntilTheInputChanges) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish)};
    CRoom& room = Play({"####", "#f.#", "####"}, legend);
    Settle(room);
    doubles::g_ScriptCalls.clear();
    room.KeyDown(ArrowKey(dir_left), false, false, false);
    Ticks(room, 100);
    EXPECT_EQ(EventsOf({14, 15}), std::vector<std::string>{"Event:15 1 1"});
    room.KeyDown(ArrowKey(dir_right), false, false, false);  // pending right replaces left
    Ticks(room, 1);
    room.KeyUp(ArrowKey(dir_left), false, false, false);  // not the pending key: right stays
    EXPECT_EQ(room.pendingDir, dir_right);
    EXPECT_EQ(EventsOf({14, 15}).back(), "Event:14 1 2");
}

TEST_F(RulesInput, ABlockedMoveIsTriedAgainOnceAScriptChangesTheRoom) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish, dir_right), Item('a', ow_heavy),
                                        Critter('g', ct_small_fish, dir_right)};
    CRoom& room = Play({"########", "#fa.g..#", "########"}, legend);
    Settle(room);
    CCritter* f = CritterOf(room, legend, 'f');
    CCritter* g = CritterOf(room, legend, 'g');
    room.KeyDown(ArrowKey(dir_right), false, false, false);
    Ticks(room, 100);
    ASSERT_EQ(f->GetX(), 1);  // a small fish cannot push the heavy item

    // A script takes the item away: the held key moves the fish up to the other fish.
    room.MoveObjectTo(ObjectOf(room, legend, 'a'), 6, 1);
    Ticks(room, 200);
    ASSERT_EQ(f->GetX(), 3);

    // A scripted step of the other fish makes way as well.
    EXPECT_TRUE(room.CritterMoveAttempt(g, dir_right, false, false));
    Ticks(room, 200);
    EXPECT_EQ(f->GetX(), 4);
}

TEST_F(RulesInput, WheelTabSpaceAndDigitsChooseTheCritter) {
    CRoom& room = Play({"#######", "#a.b.c#", "#######"}, kThreeFish);
    CCritter* a = CritterOf(room, kThreeFish, 'a');
    CCritter* b = CritterOf(room, kThreeFish, 'b');
    CCritter* c = CritterOf(room, kThreeFish, 'c');
    EXPECT_EQ(room.activeCritter, a);
    const struct {
        int wheel;
        CCritter* expected;
    } wheel[] = {{1, b}, {1, c}, {1, a}, {-1, c}, {-1, b}};
    for (const auto& step : wheel) {
        room.MouseWheel(step.wheel, 0, 0, 0);
        EXPECT_EQ(room.activeCritter, step.expected);
    }
    room.KeyDown(' ', false, false, false);
    EXPECT_EQ(room.activeCritter, c);
    room.KeyDown(' ', true, false, false);
    EXPECT_EQ(room.activeCritter, b);

    // Digits: 1 the small fish, 2 the big fish, 5 the seahorse; a dead critter is not chosen.
    room.KeyDown('1', false, false, false);
    EXPECT_EQ(room.activeCritter, a);
    room.KeyDown('5', false, false, false);
    EXPECT_EQ(room.activeCritter, c);
    b->SetDead(true);
    room.KeyDown('2', false, false, false);
    EXPECT_EQ(room.activeCritter, c);
    b->SetDead(false);

    // Tab switches between the two critters moved last.
    room.KeyDown('1', false, false, false);
    Press(room, dir_right);
    room.KeyDown('2', false, false, false);
    Press(room, dir_right);
    room.KeyDown(9, false, false, false);
    EXPECT_EQ(room.activeCritter, a);
    room.KeyDown(9, false, false, false);
    EXPECT_EQ(room.activeCritter, b);
}

TEST_F(RulesInput, ActivationAnimationsAndTheDeathOfTheActiveCritter) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish, dir_right), Critter('c', ct_small_crab)};
    CRoom& room = Play({"######", "#f..c#", "######"}, legend);
    CCritter* fish = CritterOf(room, legend, 'f');
    CCritter* crab = CritterOf(room, legend, 'c');
    room.SetActiveCritter(crab);
    doubles::g_ScriptCalls.clear();
    room.SetActiveCritter(fish);
    EXPECT_EQ(crab->GetGrRepres()->animState, as_deactivated);
    EXPECT_EQ(crab->GetGrRepres()->animEndTime - room.gameTime, 40);
    EXPECT_EQ(fish->GetGrRepres()->animState, as_activated);
    EXPECT_EQ(fish->GetGrRepres()->animEndTime - room.gameTime, 40);
    room.SetActiveCritter(fish);  // already active: nothing
    EXPECT_EQ(EventsOf({16, 17}), (std::vector<std::string>{"Event:17 2", "Event:16 1"}));

    // A dead critter keeps its dying animation; control is gone with the room.
    room.KillCritter(fish, false);
    EXPECT_EQ(fish->GetGrRepres()->animState, as_dying);
    EXPECT_EQ(room.activeCritter, nullptr);
    EXPECT_EQ(EventsOf({16, 17, 20, 28, 34}), (std::vector<std::string>{"Event:17 2", "Event:16 1", "Event:20 1 1",
                                                                        "Event:34 1 1", "Event:17 1", "Event:28"}));
    room.KillCritter(fish, false);  // a second death changes nothing
    EXPECT_EQ(EventsOf({20}).size(), 1u);
    room.SetActiveCritter(crab);  // a lost room has no active critter
    EXPECT_EQ(room.activeCritter, nullptr);
}

TEST_F(RulesInput, IdleChitChatWaitsLongerEachTime) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish)};
    CRoom& room = Play({"####", "#f.#", "####"}, legend);
    settings->chatAmount = 2;
    g_IdleLimit = 4000;
    // The next limit grows by 1.25 + 0.25 u1 + 0.25 u2 with two draws of the shared generator.
    Sexy::SeedRandom(11);
    const double u1 = (Sexy::Random() >> 11) / 1048576.0, u2 = (Sexy::Random() >> 11) / 1048576.0;
    Sexy::SeedRandom(11);
    Ticks(room, 3999);
    EXPECT_TRUE(EventsOf({31}).empty());
    Ticks(room, 1);
    EXPECT_EQ(EventsOf({31}).size(), 1u);
    EXPECT_EQ(g_IdleLimit, int((1.25 + 0.25 * u1 + 0.25 * u2) * 4000));
    settings->chatAmount = 0;
    Ticks(room, 6000);
    EXPECT_EQ(room.idleTicks, 0);
    EXPECT_EQ(EventsOf({31}).size(), 1u);
}

}  // namespace

namespace {

TEST_F(RulesInput, OrderChainsMoveCrittersWhileControlIsOff) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish)};
    CRoom& room = Play({"######", "#...f#", "######"}, legend);
    Settle(room);
    CCritter* fish = CritterOf(room, legend, 'f');
    room.DisableControl();
    fish->SetOrderChain("3ll");
    room.KeyDown(ArrowKey(dir_right), false, false, false);  // ignored while control is off
    room.Update();
    // Scripted steps run at the pace of the chain's digit: (3 + 1) / 2 times the base of 15 ticks.
    EXPECT_EQ(room.motionEnd - room.motionStart, 30);
    Ticks(room, 30);
    Settle(room);
    EXPECT_EQ(fish->GetX(), 2);
    EXPECT_EQ(room.moves, 0);
    EXPECT_TRUE(room.movesRecord.empty());
}

// A critter that left play while control was off stays the active one until another is chosen; it takes no keys.
TEST_F(RulesInput, AnActiveCritterOutOfPlayTakesNoInput) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish, dir_right), Critter('g', ct_small_fish)};
    CRoom& room = Play({"######", "#f..g#", "######"}, legend);
    Settle(room);
    CCritter* fish = CritterOf(room, legend, 'f');
    room.DisableControl();
    fish->SetPlaced(false);
    room.RemoveFromGrid(fish);
    room.ActivateNextCritter(false);  // waits for control
    room.EnableControl();
    ASSERT_EQ(room.activeCritter, fish);
    doubles::g_ScriptCalls.clear();
    Press(room, dir_right);
    EXPECT_EQ(fish->GetX(), 1);
    EXPECT_EQ(room.moves, 0);
    EXPECT_TRUE(EventsOf({14, 15}).empty());
    EXPECT_EQ(room.GetObjectAt(2, 1), nullptr);
}

}  // namespace

namespace {

TEST_F(RulesInput, ViewKeysNeedTheirBonusAndControl) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish)};
    CRoom& room = Play({"####", "#f.#", "####"}, legend);
    doubles::g_ScriptCalls.clear();
    room.KeyDown('G', false, false, false);  // no menu: no bonus
    room.KeyDown('D', false, false, false);
    EXPECT_TRUE(doubles::g_ScriptCalls.empty());

    g_RoomServices.isBonusAvailable = [](const std::string& name) { return name == "grid" || name == "dummy"; };
    g_FadeValue.SetValue(0.0f);
    room.KeyDown('G', false, false, false);
    g_FadeValue.SetValue(1.0f);  // the grid shows
    room.KeyDown('G', false, false, false);
    room.KeyDown('D', false, false, false);
    room.KeyUp('D', false, false, false);
    // The grid and object fades act on the real drawing now; the keys call nothing else.
    EXPECT_TRUE(doubles::g_ScriptCalls.empty());
    room.DisableControl();
    doubles::g_ScriptCalls.clear();
    room.KeyDown('G', false, false, false);
    EXPECT_TRUE(doubles::g_ScriptCalls.empty());
    g_FadeValue.SetValue(0.0f);
}

TEST_F(RulesInput, EnterSolvesAnIntroAndTheHiddenSequenceSolvesAnyRoom) {
    const std::vector<SPiece> legend = {Critter('f', ct_small_fish)};
    CRoom& room = Play({"####", "#f.#", "####"}, legend);
    Ticks(room, 100);
    room.KeyDown(13, false, false, false);
    EXPECT_EQ(room.solvedTime, -1);
    room.SetAsIntro();
    room.KeyDown(13, false, false, false);
    EXPECT_EQ(room.solvedTime, room.gameTime);

    CRoom& other = Play({"####", "#f.#", "####"}, legend);
    ASSERT_TRUE(g_ActProfile);
    const std::string sequence = "QUELPINSOLVESIT";
    for (size_t i = 0; i + 1 < sequence.size(); ++i)
        other.KeyDown(sequence[i], false, false, false);
    EXPECT_EQ(other.solvedTime, -1);
    EXPECT_FALSE(g_ActProfile->IsStatisticsLocked());
    other.KeyDown('X', false, false, false);  // a wrong letter starts over
    for (char letter : sequence)
        other.KeyDown(letter, false, false, false);
    // The profile's statistics stop for the rest of the session.
    EXPECT_TRUE(g_ActProfile->IsStatisticsLocked());
    EXPECT_TRUE(g_ActProfile->IsViewingOnly());
    EXPECT_EQ(other.solvedTime, 1);  // solved a while ago, but at least at tick 1
}

}  // namespace
