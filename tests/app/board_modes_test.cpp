// The room view's screen modes with recording screens in place of the menus and the campaign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/board.h"
#include "app/board_screen.h"
#include "app/logo_screen.h"
#include "app_fixture.h"
#include "framework/key_codes.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"

namespace {

using test::AppTest;

// Logs what the room view asks of it as "<name>:<call>".
class RecordingScreen : public CRoomInterfaceScreen {
public:
    // The log is held by reference, so screens that share one vector record their calls in a
    // single sequence and a test can check the order between screens. The vector must outlive the
    // screen.
    RecordingScreen(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    void Enter(int previousMode) override { Log("Enter " + std::to_string(previousMode)); }
    void Update() override { Log("Update"); }
    void Draw(Sexy::Graphics*) override { Log("Draw"); }
    bool KeyDown(int key, bool, bool, bool) override {
        Log("Key " + std::to_string(key));
        return takesKeys;
    }
    bool MouseDown(int x, int y, int clicks) override {
        Log("Down " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(clicks));
        return false;
    }
    bool MouseWheel(int delta) override {
        Log("Wheel " + std::to_string(delta));
        return false;
    }
    bool IsMenuShown() const override { return menuShown; }
    void CloseMenu() override {
        Log("CloseMenu");
        menuShown = false;
    }

    // What KeyDown returns after logging: true tells the room view that the key is used up.
    bool takesKeys = false;
    // Set by a test to pose as an open menu; CloseMenu clears it, so the next query finds the menu
    // gone.
    bool menuShown = false;

private:
    void Log(const std::string& what) { log.push_back(name + ":" + what); }
    std::string name;
    std::vector<std::string>& log;
};

class BoardModesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Start();
        auto menuScreen = std::make_unique<RecordingScreen>("menu", log);
        auto campaignScreen = std::make_unique<RecordingScreen>("campaign", log);
        // The board takes the screens over below and a moved-from unique_ptr is empty, so the raw
        // pointers are taken before the moves. A test that replaces a screen must not use its
        // pointer afterwards.
        menu = menuScreen.get();
        campaign = campaignScreen.get();
        board->SetMainMenu(std::move(menuScreen));
        board->SetCampaignScreen(std::move(campaignScreen));
        // The services are global and the callbacks capture this fixture. SaveStats goes into the
        // same log as the screens' calls, which fixes its place in the order.
        g_BoardServices.saveProfileStats = [this] { log.push_back("SaveStats"); };
        g_BoardServices.isMainMenuRequested = [this] { return mainMenuRequested; };
        g_BoardServices.clearMainMenuRequest = [this] { mainMenuRequested = false; };
    }
    void TearDown() override {
        // Drops the callbacks before the fixture they capture is destroyed; a later test could
        // otherwise call into a dead object.
        g_BoardServices = SBoardServices();
        AppTest::TearDown();
    }

    std::vector<std::string> log;
    RecordingScreen* menu = nullptr;
    RecordingScreen* campaign = nullptr;
    bool mainMenuRequested = false;
};

TEST_F(BoardModesTest, LeavingRoomPlayDeletesTheRoomAndSavesTheStatistics) {
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    board->SetMode(sm_campaign);
    EXPECT_EQ(board->GetMode(), sm_campaign);
    EXPECT_EQ(g_ActRoom, nullptr);
    // Enter gets the mode that was left, here room play with the number 4. The statistics are
    // saved before the next screen is entered.
    EXPECT_EQ(log, (std::vector<std::string>{"SaveStats", "campaign:Enter 4"}));

    // The campaign gets the frames and the keys; Escape is its own to handle.
    log.clear();
    Pass();
    board->HandleKeyDown(Sexy::KEYCODE_ESCAPE, false, false, false);
    board->HandleMouseWheel(1, false, false, false);
    // One Pass gives an Update and then a Draw. The wheel leaves no entry, since the view does not
    // pass it on in campaign mode; 27 is the code of Escape.
    EXPECT_EQ(log, (std::vector<std::string>{"campaign:Update", "campaign:Draw", "campaign:Key 27"}));
}

TEST_F(BoardModesTest, AMissingScreenIsNotEntered) {
    // Takes away the menu that SetUp installed; the logo screen was not set in the first place.
    board->SetMainMenu(nullptr);
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    // The casts give the list a single element type, without which the loop could not deduce it.
    for (int mode : {int(sm_main_menu), int(sm_logo), 0, 7, -1}) {
        board->SetMode(mode);
        EXPECT_EQ(board->GetMode(), sm_room) << mode;
    }
    // A refused switch has no side effects: the room survives and not even SaveStats is logged, so
    // the screen must be checked before any work of leaving the room is done.
    EXPECT_NE(g_ActRoom, nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(BoardModesTest, TheCampaignsMainMenuRequestLandsInTheMenuOnce) {
    mainMenuRequested = true;
    board->SetMode(sm_campaign);
    EXPECT_EQ(board->GetMode(), sm_main_menu);
    EXPECT_FALSE(mainMenuRequested);
    board->SetMode(sm_campaign);
    EXPECT_EQ(board->GetMode(), sm_campaign);
    // No room is loaded, yet the view starts in mode 4 and leaving it saves the statistics. The
    // redirected switch logs no campaign entry; the second one enters the campaign from mode 2,
    // the main menu, and saves nothing more.
    EXPECT_EQ(log, (std::vector<std::string>{"SaveStats", "menu:Enter 4", "campaign:Enter 2"}));

    board->HandleMouseWheel(-1, false, false, false);  // the campaign takes no wheel
    board->SetMode(sm_main_menu);
    board->HandleMouseWheel(-1, false, false, false);
    EXPECT_EQ(log.back(), "menu:Wheel -1");
}

TEST_F(BoardModesTest, QuittingSavesNoStatistics) {
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    board->SetMode(sm_quit);
    EXPECT_EQ(g_ActRoom, nullptr);
    // The room is deleted as on any other way out of room play, but the log shows neither
    // SaveStats nor a screen being entered.
    EXPECT_TRUE(log.empty());
}

TEST_F(BoardModesTest, TheInRoomInterfaceTakesInputBeforeTheRoom) {
    auto ui = std::make_unique<RecordingScreen>("ui", log);
    RecordingScreen* interface = ui.get();
    board->SetRoomInterface(std::move(ui));
    ASSERT_TRUE(LoadRoomFile("Rooms/tutorial0.txt"));
    g_ActRoom->EnterGameMode(true, false, false, false);
    const int x = g_ActRoom->GetActiveCritter()->GetX();

    // A key the interface takes never reaches the room.
    interface->takesKeys = true;
    board->HandleKeyDown(Sexy::KEYCODE_RIGHT, false, false, false);
    Passes(60);
    board->HandleKeyUp(Sexy::KEYCODE_RIGHT, false, false, false);
    EXPECT_EQ(g_ActRoom->GetActiveCritter()->GetX(), x);
    // Backspace is the interface's too: the room view's own undo is only for play without one.
    board->HandleKeyDown(Sexy::KEYCODE_BACK, false, false, false);
    EXPECT_EQ(log.back(), "ui:Key 8");

    // The same key held for the same 60 passes now moves the critter, which shows that it stood
    // still above because the interface took the key, not because the time was too short.
    interface->takesKeys = false;
    board->HandleKeyDown(Sexy::KEYCODE_RIGHT, false, false, false);
    Passes(60);
    board->HandleKeyUp(Sexy::KEYCODE_RIGHT, false, false, false);
    EXPECT_GT(g_ActRoom->GetActiveCritter()->GetX(), x);

    // Leaving the room closes a menu that is still shown.
    interface->menuShown = true;
    log.clear();
    board->SetMode(sm_campaign);
    // The menu closes first, then the statistics are saved and the campaign is entered. The log
    // was cleared just before the switch, so the comparison covers the switch alone.
    EXPECT_EQ(log, (std::vector<std::string>{"ui:CloseMenu", "SaveStats", "campaign:Enter 4"}));
}

TEST_F(BoardModesTest, OnlyTheFourCursorKindsReachTheFramework) {
    board->SetCursorKind(7);
    EXPECT_EQ(board->GetCursorKind(), 7);
    EXPECT_EQ(app->GetCursor(), Sexy::CURSOR_POINTER);
    board->SetCursorKind(Sexy::CURSOR_DRAGGING);
    EXPECT_EQ(app->GetCursor(), Sexy::CURSOR_DRAGGING);
    // Set right after the dragging cursor, so the pointer has to come from this call and cannot be
    // left over.
    board->SetCursorKind(0);
    EXPECT_EQ(app->GetCursor(), Sexy::CURSOR_POINTER);
}

// The logo plays its video once in the process and then hands over to the main menu; coming back
// later goes straight on.
TEST_F(BoardModesTest, TheLogoHandsOverToTheMainMenu) {
    board->SetLogoScreen(std::make_unique<CLogoScreen>(board));
    board->SetMode(sm_logo);
    ASSERT_EQ(board->GetMode(), sm_logo);
    Pass();
    EXPECT_TRUE(CLogoScreen::WasVideoPlayed());
    // Escape ends the video where the game has one; the next step leaves for the menu.
    board->HandleKeyDown(Sexy::KEYCODE_ESCAPE, false, false, false);
    // The key press alone does not change the mode; the handover happens in the update that
    // follows.
    Pass();
    EXPECT_EQ(board->GetMode(), sm_main_menu);

    // On the second visit the video is already marked as played. Space now leaves within the key
    // call, with no Pass in between, while a letter key is ignored.
    board->SetMode(sm_logo);
    board->HandleKeyDown('A', false, false, false);
    EXPECT_EQ(board->GetMode(), sm_logo);
    board->HandleKeyDown(Sexy::KEYCODE_SPACE, false, false, false);
    EXPECT_EQ(board->GetMode(), sm_main_menu);
}

TEST(RoomSoundFolder, ComesFromTheRoomFilesCampaignOrMission) {
    struct SCase {
        const char* roomPath;
        const char* folder;
    };
    // The campaign's or mission's own folder is kept with all that precedes it, and the rest is
    // replaced: in the first case "Rooms/r1.txt" after "Deep/" gives way to "Sounds/". A path
    // without such a folder falls back to "Sounds/Rooms/".
    const SCase cases[] = {
        {"Custom/Campaigns/Deep/Rooms/r1.txt", "Custom/Campaigns/Deep/Sounds/"},
        {"Custom/Missions/Wreck/room.txt", "Custom/Missions/Wreck/Sounds/"},
        {"Rooms/r1.txt", "Sounds/Rooms/"},
        // Case-sensitive, and only "/" separates.
        {"custom/missions/Wreck/room.txt", "Sounds/Rooms/"},
        {"Custom\\Missions\\Wreck\\room.txt", "Sounds/Rooms/"},
        {"/games/q2/Custom/Missions/Wreck/room.txt", "/games/q2/Custom/Missions/Wreck/Sounds/"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CBoard::RoomSoundFolderOf(c.roomPath), c.folder) << c.roomPath;
}

}  // namespace
