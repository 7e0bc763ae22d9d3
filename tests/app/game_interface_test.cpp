// The in-room interface played by injected input through the widget manager and a game's room view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "data/text_table.h"
#include "dialog_drawing.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "framework/key_codes.h"
#include "game_interface_fixture.h"
#include "graphics/cell_view.h"
#include "graphics/graphics.h"
#include "imaging/scene/room_gr_representation.h"
#include "lua_utils/lua_utils.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/main_menu.h"
#include "platform/paths.h"
#include "room/model/critter.h"
#include "room/rules/rules_support.h"

namespace {

using test::GameInterfaceTest;

constexpr const char* kTwoFish = "Rooms/tutorial4.txt";
constexpr const char* kOneFish = "Rooms/tutorial0.txt";

// Button slots of the row.
constexpr int kUndo = 0, kRestart = 1, kOptions = 2, kExit = 4;
// The replay column, by offset from the view's middle.
constexpr int kFaster = -1, kPlayPause = 0, kSlower = 1;

bool SaveFileExists(const CProfile& profile, int index) {
    return std::filesystem::exists(platform::ResolvePath(profile.GetSaveFileName(index, true)));
}

TEST_F(GameInterfaceTest, AnIconClickChoosesTheCritterAndUndoStepsBack) {
    Play(kTwoFish);
    CRoom& room = *g_ActRoom;
    ASSERT_EQ(room.critters.size(), 2u);
    CCritter* second = room.critters[1];
    ASSERT_NE(room.GetActiveCritter(), second);
    Click(IconCentre(1).mX, IconCentre(1).mY);
    EXPECT_EQ(g_ActRoom->GetActiveCritter(), second);

    Move(Sexy::KEYCODE_RIGHT);
    ASSERT_EQ(g_ActRoom->GetNMoves(), 1);
    Click(ButtonCentre(kUndo).mX, ButtonCentre(kUndo).mY);
    EXPECT_EQ(g_ActRoom->GetNMoves(), 0);
    Move(Sexy::KEYCODE_RIGHT);
    ASSERT_EQ(g_ActRoom->GetNMoves(), 1);
    Key(Sexy::KEYCODE_BACK);
    EXPECT_EQ(g_ActRoom->GetNMoves(), 0);
    // Undo counts into the profile's record.
    EXPECT_EQ(Record().undos, 2);
}

TEST_F(GameInterfaceTest, PositionsAreSavedLoadedAndDeletedByClicksAndKeys) {
    Play(kTwoFish);
    Click(SaveControlCentre().mX, SaveControlCentre().mY);
    ASSERT_EQ(Saves(), 1);
    EXPECT_TRUE(SaveFileExists(*profile, 0));
    EXPECT_EQ(Record().currentSave, 0);
    EXPECT_GT(ui->GetSaveStepsLeft(), CGameInterface::kSaveFadeSteps);
    // No second save, load or delete while the pearl flies.
    Key(Sexy::KEYCODE_F2);
    Key(Sexy::KEYCODE_F3);
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(ui->GetLoadStepsLeft(), 0);
    UntilAnimationsEnd();

    Move(Sexy::KEYCODE_RIGHT);
    ASSERT_EQ(g_ActRoom->GetNMoves(), 1);
    // A left click on the current pearl loads it.
    Click(PearlCentre(0, 1).mX, PearlCentre(0, 1).mY);
    EXPECT_EQ(g_ActRoom->GetNMoves(), 0);
    EXPECT_EQ(ui->GetLoadStepsLeft(), CGameInterface::kLoadSteps);
    UntilAnimationsEnd();

    Move(Sexy::KEYCODE_RIGHT);
    Key(Sexy::KEYCODE_F2);
    UntilAnimationsEnd();
    ASSERT_EQ(Saves(), 2);
    EXPECT_EQ(Record().currentSave, 1);
    // A click on another pearl only makes it the current one; F3 then loads it.
    Click(PearlCentre(0, 2).mX, PearlCentre(0, 2).mY);
    EXPECT_EQ(Record().currentSave, 0);
    EXPECT_EQ(g_ActRoom->GetNMoves(), 1);
    Key(Sexy::KEYCODE_F3);
    EXPECT_EQ(g_ActRoom->GetNMoves(), 0);
    UntilAnimationsEnd();

    // A right click on the current pearl deletes it; the other one moves up to index 0.
    Click(PearlCentre(0, 2).mX, PearlCentre(0, 2).mY, -1);
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(Record().currentSave, -1);
    EXPECT_EQ(ui->GetDeleteStepsLeft(), CGameInterface::kDeleteSteps);
    EXPECT_TRUE(SaveFileExists(*profile, 0));
    EXPECT_FALSE(SaveFileExists(*profile, 1));
    UntilAnimationsEnd();
    // The remaining one is the position saved after one move.
    Click(PearlCentre(0, 1).mX, PearlCentre(0, 1).mY);
    Key(Sexy::KEYCODE_F3);
    EXPECT_EQ(g_ActRoom->GetNMoves(), 1);
}

TEST_F(GameInterfaceTest, AProfileThatMayNotWriteNeitherSavesNorDeletes) {
    Play(kTwoFish);
    Key(Sexy::KEYCODE_F2);
    UntilAnimationsEnd();
    ASSERT_EQ(Saves(), 1);
    profile->LockStatistics();
    Key(Sexy::KEYCODE_F2);
    Click(PearlCentre(0, 1).mX, PearlCentre(0, 1).mY, -1);
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(ui->GetSaveStepsLeft() + ui->GetDeleteStepsLeft(), 0);
    // Loading changes no file: it still works.
    Key(Sexy::KEYCODE_F3);
    EXPECT_EQ(ui->GetLoadStepsLeft(), CGameInterface::kLoadSteps);
}

TEST_F(GameInterfaceTest, RestartAndExitReplaceTheRoomAndLeaveIt) {
    Play(kTwoFish);
    Move(Sexy::KEYCODE_RIGHT);
    ASSERT_EQ(g_ActRoom->GetNMoves(), 1);
    Click(ButtonCentre(kRestart).mX, ButtonCentre(kRestart).mY);
    ASSERT_NE(g_ActRoom, nullptr);
    EXPECT_EQ(g_ActRoom->GetNMoves(), 0);
    Move(Sexy::KEYCODE_RIGHT);
    Key('R');
    EXPECT_EQ(g_ActRoom->GetNMoves(), 0);
    EXPECT_EQ(view->GetMode(), sm_room);

    Click(ButtonCentre(kExit).mX, ButtonCentre(kExit).mY);
    EXPECT_EQ(g_ActRoom, nullptr);
    EXPECT_EQ(view->GetMode(), sm_campaign);
    // The attempt went into the record, unsolved.
    EXPECT_EQ(Record().attempts, 3);
}

TEST_F(GameInterfaceTest, EscapeLeavesTheRoomAndEndsAMoveReplayUnrecorded) {
    Play(kOneFish);
    g_ReplayStep = 0;
    Key(Sexy::KEYCODE_ESCAPE);
    EXPECT_EQ(g_ActRoom, nullptr);
    EXPECT_EQ(view->GetMode(), sm_campaign);
    EXPECT_EQ(g_ReplayStep, -1);
    // A replayed attempt is not the player's.
    EXPECT_EQ(Record().attempts, 0);
}

TEST_F(GameInterfaceTest, TheOptionsOpenTheInGameMenuWhichSwallowsTheRoomsInput) {
    Play(kTwoFish);
    CCritter* active = g_ActRoom->GetActiveCritter();
    manager->KeyDown(Sexy::KEYCODE_RIGHT);
    ASSERT_EQ(g_ActRoom->pendingDir, dir_right);
    Click(ButtonCentre(kOptions).mX, ButtonCentre(kOptions).mY);
    ASSERT_TRUE(ui->IsMenuShown());
    CMainDlg* dialog = g_MainMenu->GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(view->HasWidget(dialog));
    EXPECT_TRUE(dialog->mVisible);
    EXPECT_EQ(dialog->GetGameInterface(), ui);
    EXPECT_EQ(dialog->GetPage(), pg_options);

    // The wheel, key releases and the room's keys stop at the menu.
    manager->MouseWheel(1);
    manager->KeyUp(Sexy::KEYCODE_RIGHT);
    Key(Sexy::KEYCODE_SPACE);
    Key(Sexy::KEYCODE_F2);
    EXPECT_EQ(g_ActRoom->GetActiveCritter(), active);
    EXPECT_EQ(g_ActRoom->pendingDir, dir_right);
    EXPECT_EQ(Saves(), 0);

    // Escape is the options' cancel: the menu closes and the room has its input again.
    Key(Sexy::KEYCODE_ESCAPE);
    EXPECT_FALSE(ui->IsMenuShown());
    EXPECT_FALSE(dialog->mVisible);
    EXPECT_NE(g_ActRoom, nullptr);
    manager->KeyDown(Sexy::KEYCODE_RIGHT);
    manager->KeyUp(Sexy::KEYCODE_RIGHT);
    EXPECT_EQ(g_ActRoom->pendingDir, dir_none);

    // Opened a second time, the holder does not add its dialog again; leaving room play closes it.
    Click(ButtonCentre(kOptions).mX, ButtonCentre(kOptions).mY);
    ASSERT_TRUE(ui->IsMenuShown());
    EXPECT_EQ(std::count(view->GetChildren().begin(), view->GetChildren().end(), dialog), 1);
    view->SetMode(sm_campaign);
    EXPECT_FALSE(ui->IsMenuShown());
}

// Over a room the menu's panel is black at three quarters' opacity: the room shows through it, dark.
TEST_F(GameInterfaceTest, TheInRoomMenusPanelDarkensByThreeQuarters) {
    Play(kTwoFish);
    Click(ButtonCentre(kOptions).mX, ButtonCentre(kOptions).mY);
    ASSERT_TRUE(ui->IsMenuShown());
    // White under black of alpha 192.
    const uint32_t panel = PanelPixelOverWhite(*g_MainMenu->GetDialog());
    EXPECT_NEAR(int(panel & 255), 63, 1);
    EXPECT_EQ(panel & 255, (panel >> 8) & 255);
    EXPECT_EQ(panel & 255, (panel >> 16) & 255);
}

TEST_F(GameInterfaceTest, TheMoveReplayIsControlledByItsColumnAndKeys) {
    Play(kTwoFish);
    Move(Sexy::KEYCODE_RIGHT);
    Move(Sexy::KEYCODE_LEFT);
    const std::string moves = g_ActRoom->movesRecord;
    ASSERT_FALSE(moves.empty());
    Key('R');
    // The room replays its moves, paused at first.
    g_ReplayStep = 0;
    g_ActRoom->movesRecord = moves;
    Pass();
    Updates(20);
    EXPECT_EQ(g_ReplayStep, 0);

    Click(ReplayCentre(kPlayPause).mX, ReplayCentre(kPlayPause).mY);
    EXPECT_FALSE(g_ReplayRunning);
    Click(ReplayCentre(kFaster).mX, ReplayCentre(kFaster).mY);
    EXPECT_EQ(g_ReplaySpeed, 2);
    Key(Sexy::KEYCODE_UP);
    EXPECT_EQ(g_ReplaySpeed, 4);
    Click(ReplayCentre(kSlower).mX, ReplayCentre(kSlower).mY);
    Key(Sexy::KEYCODE_SUBTRACT);
    Key(Sexy::KEYCODE_LEFT);
    EXPECT_EQ(g_ReplaySpeed, 1);
    for (int i = 0; i < 200 && g_ReplayStep == 0; ++i)
        view->Update();
    ASSERT_GT(g_ReplayStep, 0);
    ASSERT_LT(g_ReplayStep, int(moves.size()));

    // Space pauses the replay and does not reach the room.
    CCritter* active = g_ActRoom->GetActiveCritter();
    Key(Sexy::KEYCODE_SPACE);
    EXPECT_TRUE(g_ReplayRunning);
    EXPECT_EQ(g_ActRoom->GetActiveCritter(), active);

    // The column, pearls and save control are neither there nor pressable.
    Click(SaveControlCentre().mX, SaveControlCentre().mY);
    Key(Sexy::KEYCODE_F2);
    Click(IconCentre(1).mX, IconCentre(1).mY);
    EXPECT_EQ(Saves(), 0);
    EXPECT_EQ(g_ActRoom->GetActiveCritter(), active);

    // A restart keeps the moves and starts over, paused, at speed 1.
    g_ReplaySpeed = 8;
    Click(ButtonCentre(kRestart).mX, ButtonCentre(kRestart).mY);
    EXPECT_EQ(g_ReplayStep, 0);
    EXPECT_EQ(g_ReplaySpeed, 1);
    EXPECT_TRUE(g_ReplayRunning);
    EXPECT_EQ(g_ActRoom->movesRecord, moves);
}

TEST_F(GameInterfaceTest, TheReplaySpeedStaysWithinOneTo512) {
    Play(kOneFish);
    g_ReplayStep = 0;
    struct Case {
        int start, key, expected;
    };
    const Case cases[] = {
        {512, Sexy::KEYCODE_UP, 512}, {256, Sexy::KEYCODE_ADD, 512}, {1, Sexy::KEYCODE_DOWN, 1},
        {3, Sexy::KEYCODE_LEFT, 1},   {7, Sexy::KEYCODE_RIGHT, 14},
    };
    for (const Case& c : cases) {
        g_ReplaySpeed = c.start;
        Key(c.key);
        EXPECT_EQ(g_ReplaySpeed, c.expected) << c.start << " key " << c.key;
    }
}

TEST_F(GameInterfaceTest, AReplayedSolutionLeavesTheRoomForTheMapOnceItHasRested) {
    Play(kOneFish);
    // The fish's way out.
    for (const auto& [key, count] :
         {std::pair{Sexy::KEYCODE_RIGHT, 3}, {Sexy::KEYCODE_DOWN, 4}, {Sexy::KEYCODE_RIGHT, 9}})
        for (int i = 0; i < count; ++i)
            Move(key);
    ASSERT_GE(g_ActRoom->HowLongIsRoomSolved(), 0);
    const std::string moves = g_ActRoom->movesRecord;
    Key('R');
    const int attempts = Record().attempts;
    g_ReplayStep = 0;
    g_ActRoom->movesRecord = moves;
    g_BoardServices.leaveRoom = [this](bool solved, bool keepSounds) { campaign->LeaveRoom(solved, keepSounds); };
    Key(Sexy::KEYCODE_SPACE);
    int lastStep = -1;
    for (int i = 0; i < 5000 && view->GetMode() == sm_room; ++i) {
        lastStep = g_ReplayStep;
        view->Update();
    }
    g_BoardServices = SBoardServices();
    EXPECT_EQ(view->GetMode(), sm_campaign);
    EXPECT_EQ(g_ActRoom, nullptr);
    EXPECT_EQ(g_ReplayStep, -1);
    // It played every move first, and the replay was no attempt of the player's.
    EXPECT_EQ(lastStep, int(moves.size()));
    EXPECT_EQ(Record().attempts, attempts);
}

TEST_F(GameInterfaceTest, AReplayThatSolvesNothingStopsPausedAndItsPlayControlStartsItOver) {
    Play(kOneFish);
    Move(Sexy::KEYCODE_RIGHT);
    Move(Sexy::KEYCODE_RIGHT);
    const std::string moves = g_ActRoom->movesRecord;
    ASSERT_FALSE(moves.empty());
    Key('R');
    g_ReplayStep = 0;
    g_ActRoom->movesRecord = moves;
    Key(Sexy::KEYCODE_SPACE);
    ASSERT_FALSE(g_ReplayRunning);
    for (int i = 0; i < 2000 && !g_ReplayRunning; ++i)
        view->Update();
    // Paused at its end: the control shows play, and the room stays.
    EXPECT_TRUE(g_ReplayRunning);
    EXPECT_EQ(g_ReplayStep, int(moves.size()));
    EXPECT_EQ(g_ActRoom->GetNMoves(), int(moves.size()));
    EXPECT_EQ(view->GetMode(), sm_room);

    Click(ReplayCentre(kPlayPause).mX, ReplayCentre(kPlayPause).mY);
    EXPECT_FALSE(g_ReplayRunning);
    EXPECT_EQ(g_ReplayStep, 0);
    EXPECT_EQ(g_ActRoom->GetNMoves(), 0);
    EXPECT_EQ(g_ActRoom->movesRecord, moves);
    Updates(100);
    EXPECT_GT(g_ReplayStep, 0);
}

TEST_F(GameInterfaceTest, SpaceWithoutAMoveReplayReachesTheRoom) {
    Play(kTwoFish);
    CCritter* active = g_ActRoom->GetActiveCritter();
    EXPECT_FALSE(ui->KeyDown(Sexy::KEYCODE_SPACE, false, false, false));
    Key(Sexy::KEYCODE_SPACE);
    EXPECT_NE(g_ActRoom->GetActiveCritter(), active);
}

TEST_F(GameInterfaceTest, ARightClickOnTheOnlyCritterLeavesItActiveAndUnmarked) {
    Play(kOneFish);
    CCritter* fish = g_ActRoom->GetActiveCritter();
    ASSERT_NE(fish, nullptr);
    Click(IconCentre(0).mX, IconCentre(0).mY, -1);
    EXPECT_EQ(g_ActRoom->GetActiveCritter(), fish);
    EXPECT_FALSE(fish->IsDisabled());
}

TEST_F(GameInterfaceTest, ARightClickDisablesACritterWhichTheRoomThenSkips) {
    Play(kTwoFish);
    CCritter* first = g_ActRoom->critters[0];
    CCritter* second = g_ActRoom->critters[1];
    ASSERT_EQ(g_ActRoom->GetActiveCritter(), first);
    Click(IconCentre(0).mX, IconCentre(0).mY, -1);
    EXPECT_TRUE(first->IsDisabled());
    EXPECT_EQ(g_ActRoom->GetActiveCritter(), second);
    // The room's own switch passes over it.
    Key(Sexy::KEYCODE_SPACE);
    EXPECT_EQ(g_ActRoom->GetActiveCritter(), second);
    // A left click on its icon takes it back and clears the mark.
    Click(IconCentre(0).mX, IconCentre(0).mY);
    EXPECT_EQ(g_ActRoom->GetActiveCritter(), first);
    EXPECT_FALSE(first->IsDisabled());
}

TEST_F(GameInterfaceTest, AFadeCoversTheViewOver150UpdatesAndStays) {
    Play(kTwoFish);
    const uint32_t before = Pixel(kWidth / 2, kHeight / 2);
    ASSERT_NE(before, 0xFF000000u);
    // As a room script fades.
    lua_utils::eval("GetGameInterface():FadeToBlack(1.5)");
    EXPECT_EQ(ui->GetFadeLength(), 150);
    Passes(75);
    const uint32_t half = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_NE(half, before);
    EXPECT_NE(half, 0xFF000000u);
    Passes(75);
    EXPECT_EQ(ui->GetFadeCounter(), 0);
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), 0xFF000000u);
    EXPECT_EQ(Pixel(3, 3), 0xFF000000u);
    Passes(100);
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), 0xFF000000u);

    // White, for a script's time in single precision.
    ui->FadeToWhite(0.29f);
    EXPECT_EQ(ui->GetFadeLength(), 29);
    Passes(29);
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), 0xFFFFFFFFu);
    // Entering a room again lifts it.
    ui->Reset();
    Pass();
    EXPECT_NE(Pixel(kWidth / 2, kHeight / 2), 0xFFFFFFFFu);
}

TEST_F(GameInterfaceTest, AFullPearlRowTakesNoFurtherSave) {
    // A narrow view: the room's cells are fitted smaller, and so is the pearl row below it.
    const SRoomViewLayout wide = g_RoomViewLayout;
    view->Resize(0, 0, 640, 480);
    g_RoomViewLayout.width = 420;
    Play(kTwoFish);
    g_RoomViewLayout = wide;
    int previous = -1;
    for (int i = 0; i < 40 && Saves() != previous; ++i) {
        previous = Saves();
        Key(Sexy::KEYCODE_F2);
        UntilAnimationsEnd();
    }
    const int full = Saves();
    // The row closed up below its widest spacing before it was full.
    ASSERT_GE(full, 12);
    EXPECT_LT(PearlSpacing(12), 33.33f);
    EXPECT_LT(PearlSpacing(full), 20.0f);
    EXPECT_GE(PearlSpacing(full - 1), 20.0f);
    EXPECT_FALSE(SaveFileExists(*profile, full));
    // The closer pearls are still told apart.
    Click(PearlCentre(full - 2, full).mX, PearlCentre(full - 2, full).mY);
    EXPECT_EQ(Record().currentSave, full - 2);
    Click(PearlCentre(1, full).mX, PearlCentre(1, full).mY);
    EXPECT_EQ(Record().currentSave, 1);
}

TEST_F(GameInterfaceTest, ADeletedPearlDropsAndThoseAfterItCloseTheGapInTheSecondHalf) {
    Play(kTwoFish);
    for (int i = 0; i < 3; ++i) {
        Key(Sexy::KEYCODE_F2);
        UntilAnimationsEnd();
    }
    Pass();
    const Sexy::Point first = PearlCentre(0, 3), deleted = PearlCentre(1, 3), last = PearlCentre(2, 3);
    const uint32_t empty = Pixel(PearlCentre(3, 4).mX, PearlCentre(3, 4).mY);
    ASSERT_NE(Pixel(last.mX, last.mY), empty);
    Record().currentSave = 1;
    ui->DeletePosition();
    Passes(CGameInterface::kDeleteSteps / 2);
    // Halfway the last pearl is still in its place; the deleted one has left the row.
    EXPECT_NE(Pixel(last.mX, last.mY), empty);
    EXPECT_NE(Pixel(first.mX, first.mY), empty);
    EXPECT_EQ(Pixel(deleted.mX, deleted.mY), empty);
    // A step before the end it has slid (nearly) into the gap, and stays there.
    Passes(CGameInterface::kDeleteSteps - CGameInterface::kDeleteSteps / 2 - 1);
    ASSERT_EQ(ui->GetDeleteStepsLeft(), 1);
    EXPECT_NE(Pixel(deleted.mX, deleted.mY), empty);
    EXPECT_EQ(Pixel(last.mX, last.mY), empty);
    Pass();
    EXPECT_NE(Pixel(deleted.mX, deleted.mY), empty);
    EXPECT_EQ(Pixel(last.mX, last.mY), empty);
}

TEST_F(GameInterfaceTest, WithTheControlsOffOnlyTheFrameTheHintAndTheFadeRemain) {
    Play(kTwoFish);
    // The plain colour behind the interface, not the room's picture: where nothing is drawn it is uniform.
    g_ActRoom->imgBehindInterface.clear();
    Key(Sexy::KEYCODE_F2);
    UntilAnimationsEnd();
    Pass();
    // Above and right of the room the background colour shows where nothing else is drawn; the
    // pearls and the save control sit on the frame's bottom line, which is the same all along.
    const Sexy::Point offRoom[] = {ButtonCentre(kUndo), IconCentre(0)};
    const Sexy::Point onLine[] = {SaveControlCentre(), PearlCentre(0, 1)};
    const uint32_t background = Pixel(3, 3);
    const auto line = [&](const Sexy::Point& p) { return Pixel(kWidth / 2, p.mY); };
    for (const Sexy::Point& p : offRoom)
        EXPECT_NE(Pixel(p.mX, p.mY), background) << p.mX << "," << p.mY;
    for (const Sexy::Point& p : onLine)
        EXPECT_NE(Pixel(p.mX, p.mY), line(p)) << p.mX << "," << p.mY;

    host.SetInterfaceActive(false);
    g_ActRoom->DisableControl();
    Pass();
    // The layout widens as for the move replay: the elements would now lie 25 pixels further right.
    for (const Sexy::Point& p : offRoom)
        EXPECT_EQ(Pixel(p.mX + 25, p.mY), background) << p.mX << "," << p.mY;
    for (const Sexy::Point& p : onLine)
        EXPECT_EQ(Pixel(p.mX + 25, p.mY), line(p)) << p.mX << "," << p.mY;
    const SInterfaceLayout l = ui->ComputeLayout(true);
    // The frame's top left corner, and the hint at the bottom right.
    EXPECT_NE(Pixel(l.marginX + 20, l.marginY + 21), background);
    bool hint = false;
    for (int x = kWidth - 60; x < kWidth - 4 && !hint; ++x)
        for (int y = kHeight - 20; y < kHeight - 4 && !hint; ++y)
            hint = Pixel(x, y) != background;
    EXPECT_TRUE(hint);
    // No press is taken: the undo button's place reaches the room.
    EXPECT_FALSE(ui->MouseDown(ButtonCentre(kUndo).mX, ButtonCentre(kUndo).mY, 1));
}

TEST_F(GameInterfaceTest, WhatThePointerIsOverAsksForItsTooltip) {
    Play(kTwoFish);
    Key(Sexy::KEYCODE_F2);
    UntilAnimationsEnd();
    struct Case {
        Sexy::Point at;
        const char* key;
    };
    const Case cases[] = {
        {ButtonCentre(kUndo), "UNDO_BTN_TLTP"},
        {ButtonCentre(kOptions), "OPTIONS"},
        {IconCentre(1), "BIG_FISH_TLTP"},
        {IconCentre(0), "SMALL_FISH_TLTP"},
        {SaveControlCentre(), "NEW_SAVE_PEARL_TLTP"},
        {PearlCentre(0, 1), "ACT_SAVE_PEARL_TLTP"},
        {ButtonCentre(kExit), "EXIT_BTN_TLTP"},
    };
    for (const Case& c : cases) {
        manager->MouseMove(c.at.mX, c.at.mY);
        Pass();
        EXPECT_EQ(g_Graphics->GetToolTipText(), g_TextTable->GetText(c.key)) << c.key;
    }
    Record().currentSave = -1;
    manager->MouseMove(PearlCentre(0, 1).mX, PearlCentre(0, 1).mY);
    Pass();
    EXPECT_EQ(g_Graphics->GetToolTipText(), g_TextTable->GetText("SAVE_PEARL_TLTP"));
}

TEST_F(GameInterfaceTest, TheStepMeterShowsTheMovesLeftOfALimitedRoom) {
    Play(kTwoFish);
    const SInterfaceLayout l = Layout();
    // Inside the counter image, left of its number.
    const int x = l.marginX + 46, y = l.marginY + 10;
    const uint32_t without = Pixel(x, y);
    g_ActRoom->maxMoves = 30;
    Pass();
    EXPECT_NE(Pixel(x, y), without);
}

TEST_F(GameInterfaceTest, TheGridKeyShowsTheGridWhenTheDialogReportsItsBonus) {
    Play(kTwoFish);
    // The dialog is made when the menu first opens; a campaign of its own has every bonus but the jokers.
    Click(ButtonCentre(kOptions).mX, ButtonCentre(kOptions).mY);
    Key(Sexy::KEYCODE_ESCAPE);
    ASSERT_FALSE(ui->IsMenuShown());
    ASSERT_NE(g_MainMenu->GetDialog(), nullptr);
    ASSERT_TRUE(g_MainMenu->GetDialog()->IsBonusAvailable("grid", false));
    g_FadeValue.SetValue(0.0f);
    g_ActRoom->KeyDown('G', false, false, false);
    Updates(20);
    Pass();  // the fade moves on as the room is drawn
    EXPECT_TRUE(g_ActRoom->IsGridVisible());
    g_FadeValue.SetValue(0.0f);
}

TEST_F(GameInterfaceTest, ClosingTheMenuAfterADisplayChangeFitsTheRoomToTheView) {
    Play(kTwoFish);
    const int cell = GetCellView().dX;
    Click(ButtonCentre(kOptions).mX, ButtonCentre(kOptions).mY);
    ASSERT_TRUE(ui->IsMenuShown());
    view->Resize(0, 0, 480, 400);
    ui->HideMenu(true);
    EXPECT_FALSE(ui->IsMenuShown());
    EXPECT_EQ(GetCellView().dX, cell);
    Updates(1);
    EXPECT_LT(GetCellView().dX, cell);
    // The request is done with.
    const int fitted = GetCellView().dX;
    Updates(1);
    EXPECT_EQ(GetCellView().dX, fitted);
    // A view that takes another size, as a window that the window manager resizes, is fitted again.
    view->Resize(0, 0, kWidth, kHeight);
    Updates(1);
    EXPECT_EQ(GetCellView().dX, cell);
}

TEST_F(GameInterfaceTest, APressBeforeTheFirstDrawIsTakenAndDoesNothing) {
    ASSERT_FALSE(ui->AreImagesLoaded());
    EXPECT_TRUE(ui->MouseDown(0, 0, 1));
    EXPECT_FALSE(ui->MouseUp(0, 0, 1));
}

}  // namespace
