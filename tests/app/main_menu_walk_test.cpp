// A first start of the game driven by clicks and keys alone, through the application's own
// widget manager and host passes: a profile is made, every page and tab is visited, a profile is
// deleted and the game quits.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/board_screen.h"
#include "app/picture_puzzle.h"
#include "app/slideshow.h"
#include "app/sound/sound_system.h"
#include "framework/button_widget.h"
#include "framework/dialog.h"
#include "framework/key_codes.h"
#include "framework/list_widget.h"
#include "main_menu_fixture.h"
#include "menus/campaign/campaign.h"
#include "menus/campaign_host_double.h"
#include "menus/main_menu/login_dialog.h"
#include "menus/widgets/thumbnail_widget.h"

namespace {

class MenuWalkTest : public MainMenuTest {
protected:
    // Host passes until the page change has ended.
    void Settle(CMainDlg& dlg) {
        for (int i = 0; i < 1000 && dlg.IsInTransition(); ++i)
            Pass();
        ASSERT_FALSE(dlg.IsInTransition());
        Pass();
    }
    void Type(const std::string& text) {
        for (char c : text)
            Input().KeyChar(c);
    }
    // A click on a control of the dialog, which must be on it and enabled.
    void Press(CMainDlg& dlg, int control) {
        Sexy::Widget* widget = dlg.GetControl(control);
        ASSERT_NE(widget, nullptr) << control;
        ASSERT_TRUE(dlg.HasWidget(widget) && widget->mVisible && !widget->mDisabled) << control;
        ClickOn(*widget);
    }
    void AnswerYes(int dialogId) {
        auto* box = dynamic_cast<Sexy::Dialog*>(app->GetDialog(dialogId));
        ASSERT_NE(box, nullptr) << dialogId;
        ASSERT_NE(box->mYesButton, nullptr);
        ClickOn(*box->mYesButton);
    }
    // The button of a dialog that reports `id`.
    static Sexy::Widget* ButtonOf(Sexy::Widget& dialog, int id) {
        for (Sexy::Widget* child : dialog.GetChildren())
            if (auto* button = dynamic_cast<Sexy::ButtonWidget*>(child); button && button->mId == id)
                return button;
        return nullptr;
    }
};

TEST_F(MenuWalkTest, FirstStartMakesAProfileVisitsEveryPageDeletesAProfileAndQuits) {
    // The built-in campaign; its stars open the gallery.
    CCampaignHostDouble host;
    CCampaign campaign("default", &host);
    ASSERT_TRUE(campaign.LoadMap());
    CMainDlg& dlg = OpenMenu();
    CMainDlgInspector inspect(dlg);
    Pass();
    ASSERT_EQ(dlg.GetPage(), pg_new_profile);

    Type("Ann");
    Press(dlg, mc_confirm_create);
    Settle(dlg);
    ASSERT_EQ(dlg.GetPage(), pg_main);
    EXPECT_TRUE(std::filesystem::is_directory(profiles.path() / "Ann"));
    EXPECT_EQ(g_ActProfile->GetName(), "Ann");
    // The sample map holds no stars: the dialog's counts stand for a map that has some, so that
    // the main page offers the gallery.
    inspect.StarsTotal() = inspect.StarsGained() = 20;

    // Options: each tab in turn, then Cancel.
    Press(dlg, mc_options);
    Settle(dlg);
    ASSERT_EQ(dlg.GetPage(), pg_options);
    const int optionTabs[] = {mc_sfx_tab, mc_net_tab, mc_game_tab, mc_gfx_tab};
    const int optionTabShown[] = {ot_sound, ot_network, ot_game, ot_graphics};
    for (int i = 0; i < kOptionsTabCount; ++i) {
        Press(dlg, optionTabs[i]);
        Pass();
        EXPECT_EQ(inspect.OptionsTab(), optionTabShown[i]) << i;
    }
    Press(dlg, mc_options_cancel);
    Settle(dlg);
    ASSERT_EQ(dlg.GetPage(), pg_main);

    // The gallery, offered as the campaign has stars: every tab, then back.
    Press(dlg, mc_bonus);
    Settle(dlg);
    ASSERT_EQ(dlg.GetPage(), pg_bonus);
    for (int tab = kBonusTabCount - 1; tab >= 0; --tab) {
        Press(dlg, mc_bonus_tab_first + tab);
        Pass();
        EXPECT_EQ(inspect.BonusTab(), tab);
    }
    Press(dlg, mc_return_bonus);
    Settle(dlg);
    ASSERT_EQ(dlg.GetPage(), pg_main);

    // Online: the send page waits behind the login; cancelling it goes back.
    Press(dlg, mc_online);
    Settle(dlg);
    EXPECT_EQ(dlg.GetPage(), pg_send);
    Sexy::Widget* login = app->GetDialog(dlg_login);
    ASSERT_NE(login, nullptr);
    Sexy::Widget* cancel = ButtonOf(*login, CLoginDlg::kCancelId);
    ASSERT_NE(cancel, nullptr);
    ClickOn(*cancel);
    Pass();
    EXPECT_EQ(app->GetDialog(dlg_login), nullptr);
    Settle(dlg);
    ASSERT_EQ(dlg.GetPage(), pg_main);

    // Custom content: nothing downloaded, the page opens and closes.
    Press(dlg, mc_custom);
    Pass();
    Settle(dlg);
    ASSERT_EQ(dlg.GetPage(), pg_custom);
    Press(dlg, mc_custom_cancel);
    Settle(dlg);
    ASSERT_EQ(dlg.GetPage(), pg_main);

    // Profiles: a second one is made from there, then the first is chosen and deleted.
    Press(dlg, mc_profiles);
    Settle(dlg);
    ASSERT_EQ(dlg.GetPage(), pg_profiles);
    Press(dlg, mc_new_profile);
    Settle(dlg);
    ASSERT_EQ(dlg.GetPage(), pg_new_profile);
    Type("Bob");
    Press(dlg, mc_confirm_create);
    Settle(dlg);
    EXPECT_EQ(g_ActProfile->GetName(), "Bob");
    if (dlg.GetPage() != pg_profiles) {
        Press(dlg, mc_profiles);
        Settle(dlg);
    }
    ASSERT_EQ(dlg.GetPage(), pg_profiles);
    auto* list = static_cast<Sexy::ListWidget*>(dlg.GetControl(mc_profile_list));
    ASSERT_EQ(list->mLines, (std::vector<std::string>{"Ann", "Bob"}));
    const Sexy::Point at = list->GetAbsPos();
    Click(at.mX + 20, at.mY + list->mInsetY + 2);
    ASSERT_EQ(list->GetSelect(), 0);
    Press(dlg, mc_delete_profile);
    Pass();
    AnswerYes(dlg_delete_profile);
    Pass();
    EXPECT_FALSE(std::filesystem::exists(profiles.path() / "Ann"));
    EXPECT_TRUE(std::filesystem::is_directory(profiles.path() / "Bob"));
    EXPECT_EQ(list->mLines, (std::vector<std::string>{"Bob"}));
    Press(dlg, mc_profiles_cancel);
    Settle(dlg);
    ASSERT_EQ(dlg.GetPage(), pg_main);

    // Quit: asked, answered, and the next pass ends the game.
    Press(dlg, mc_exit);
    Pass();
    AnswerYes(dlg_quit);
    Pass();
    EXPECT_TRUE(app->IsShutdown());
}

}  // namespace

namespace {

// A bonus room started from the gallery's rooms tab plays on the campaign map, and the menu that
// opens afterwards shows the gallery again.
TEST_F(MenuWalkTest, ABonusRoomStartsFromItsThumbnailAndTheMenuComesBackOnTheGallery) {
    CCampaignHostDouble host;
    CCampaign campaign("default", &host);
    ASSERT_TRUE(campaign.LoadMap());
    // The campaign map's screen of the room view, a plain one here.
    board->SetCampaignScreen(std::make_unique<CBoardScreen>());
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    CMainDlgInspector inspect(dlg);
    dlg.GoToPage(pg_bonus);
    Settle(dlg);
    // The sample map holds no stars: the counts stand for a map whose stars reach every item.
    inspect.BonusTab() = bt_rooms;
    inspect.StarsTotal() = inspect.StarsGained() = int(inspect.BonusItems().size());
    dlg.BuildMenuPage();
    Sexy::Widget* thumb = nullptr;
    for (Sexy::Widget* child : dlg.GetChildren())
        if (child->mId == tb_room && child->mVisible)
            thumb = child;
    ASSERT_NE(thumb, nullptr) << "the sample gallery's room";
    ClickOn(*thumb);
    EXPECT_EQ(board->GetMode(), sm_campaign);
    EXPECT_TRUE(campaign.goToMenu);
    EXPECT_EQ(g_MenuReturnPage, kReturnToBonusPage);

    // Leaving the room returns to the menu, which reopens on the gallery.
    board->SetMode(sm_main_menu);
    EXPECT_EQ(g_MainMenu->GetDialog()->GetPage(), pg_bonus);
    EXPECT_EQ(g_MenuReturnPage, 0);
}

}  // namespace

namespace {

// A video, a making-of and a picture puzzle of the sample gallery start from their thumbnails, each
// with its own file, and once they end the menu shows the gallery's tab again.
class GalleryKindsTest : public MenuWalkTest {
protected:
    void TearDown() override {
        campaign.reset();
        MenuWalkTest::TearDown();
    }
    CMainDlg& OpenGallery() {
        campaign.emplace("default", &host);
        EXPECT_TRUE(campaign->LoadMap());
        MakeProfiles({"Ann"});
        CMainDlg& dlg = OpenMenu();
        dlg.GoToPage(pg_bonus);
        Settle(dlg);
        // The sample map holds no stars: the counts stand for a map whose stars reach every item.
        CMainDlgInspector inspect(dlg);
        inspect.StarsTotal() = inspect.StarsGained() = int(inspect.BonusItems().size());
        return dlg;
    }
    // The shown thumbnail of the named item on a tab of the gallery.
    Sexy::Widget* Thumbnail(CMainDlg& dlg, int tab, const std::string& name) {
        CMainDlgInspector(dlg).BonusTab() = tab;
        dlg.BuildMenuPage();
        for (Sexy::Widget* child : dlg.GetChildren())
            if (auto* thumb = dynamic_cast<Sexy::ThumbnailWidget*>(child);
                thumb && thumb->mName == name && thumb->mVisible && !thumb->mDisabled)
                return thumb;
        return nullptr;
    }
    // The menu is back: its dialog shows on the gallery's tab.
    void ExpectGalleryShown(int tab) {
        EXPECT_EQ(board->GetMode(), sm_main_menu);
        ASSERT_NE(g_MainMenu, nullptr);
        CMainDlg* shown = g_MainMenu->GetDialog();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->mVisible);
        EXPECT_TRUE(board->HasWidget(shown));
        EXPECT_EQ(shown->GetPage(), pg_bonus);
        EXPECT_EQ(CMainDlgInspector(*shown).BonusTab(), tab);
    }

    CCampaignHostDouble host;
    std::optional<CCampaign> campaign;
};

TEST_F(GalleryKindsTest, AVideoPlaysWithItsSoundTrackAndStoppingItShowsTheGalleryAgain) {
    CMainDlg& dlg = OpenGallery();
    Sexy::Widget* thumb = Thumbnail(dlg, bt_videos, "reefdance");
    ASSERT_NE(thumb, nullptr) << "the sample gallery's video";
    ClickOn(*thumb);
    Pass();
    CSlideshow& player = *board->GetSlideshow();
    EXPECT_EQ(player.GetState(), CSlideshow::st_video);
    EXPECT_EQ(board->GetMode(), sm_main_menu);
    EXPECT_FALSE(dlg.mVisible) << "the video has the screen to itself";
    ASSERT_NE(g_SoundSystem, nullptr);
    EXPECT_EQ(g_SoundSystem->GetMusicName(), "Video/reefdance.sound.ogg");
    for (int i = 0; i < 20; ++i)
        Pass();
    EXPECT_EQ(player.GetState(), CSlideshow::st_video);

    Input().KeyDown(Sexy::KEYCODE_ESCAPE);
    Pass();
    EXPECT_TRUE(player.IsIdle());
    ExpectGalleryShown(bt_videos);
}

TEST_F(GalleryKindsTest, AMakingOfRunsItsScriptToTheEndAndTheGalleryShowsAgain) {
    CMainDlg& dlg = OpenGallery();
    Sexy::Widget* thumb = Thumbnail(dlg, bt_making_of, "Crabs");
    ASSERT_NE(thumb, nullptr) << "the sample gallery's making-of";
    ClickOn(*thumb);
    Pass();
    CSlideshow& player = *board->GetSlideshow();
    EXPECT_EQ(player.GetState(), CSlideshow::st_slideshow);
    EXPECT_FALSE(dlg.mVisible);
    EXPECT_EQ(player.GetTextLines(), std::vector<std::string>{"How the crabs learned to walk"});

    // Each click ends a wait; the script's end stops the player.
    for (int i = 0; i < 20 && !player.IsIdle(); ++i) {
        Click(board->mWidth / 2, board->mHeight / 2);
        Pass();
    }
    EXPECT_TRUE(player.IsIdle());
    Pass();
    ExpectGalleryShown(bt_making_of);
}

TEST_F(GalleryKindsTest, APuzzleCutsItsPictureAndLeavingItReopensTheMenuOnTheGallery) {
    CMainDlg& dlg = OpenGallery();
    Sexy::Widget* thumb = Thumbnail(dlg, bt_puzzles, "reef");
    ASSERT_NE(thumb, nullptr) << "the sample gallery's puzzle";
    ClickOn(*thumb);
    Pass();
    ASSERT_EQ(board->GetMode(), sm_puzzle);
    EXPECT_EQ(g_PuzzleImageFile, "Bonuses/Puzzles/reef.jpg");
    CPicturePuzzle* puzzle = board->GetPuzzle();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_TRUE(puzzle->IsLoaded());
    EXPECT_EQ(puzzle->GetColumns(), 4);
    EXPECT_EQ(puzzle->GetRows(), 3);

    Input().KeyDown(Sexy::KEYCODE_ESCAPE);
    Pass();
    ExpectGalleryShown(bt_puzzles);
    EXPECT_EQ(g_MenuReturnPage, 0);
}

}  // namespace
