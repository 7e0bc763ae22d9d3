// The main menu's smaller rules: what the name fields accept, the hints of the new-profile page,
// the scroll limits, the gallery's counts and overview rows, the holder's background, and a
// drawing of every page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "dialog_drawing.h"
#include "framework/edit_widget.h"
#include "framework/image.h"
#include "framework/key_codes.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/sprite_set.h"
#include "main_menu_fixture.h"
#include "menus/main_menu/message_text.h"
#include "platform/temp_folder.h"

namespace {

SBonusItem Item(int kind, const std::string& name) {
    SBonusItem item;
    item.kind = kind;
    item.name = name;
    item.text = name;
    return item;
}

TEST_F(MainMenuTest, ProfileNameRefusesPathCharactersAndLeadingBlanks) {
    CMainDlg& dlg = OpenMenu();
    for (char c : std::string("/:*?\"<>|\\"))
        EXPECT_FALSE(dlg.AllowChar(mc_profile_name, c)) << c;
    for (char c : std::string("aZ9 .-_"))
        EXPECT_TRUE(dlg.AllowChar(mc_profile_name, c)) << c;
    EXPECT_FALSE(dlg.AllowText(mc_profile_name, " Ann"));
    EXPECT_TRUE(dlg.AllowText(mc_profile_name, "Ann Lee"));
    EXPECT_TRUE(dlg.AllowText(mc_profile_name, ""));
    // The profiles folder itself and its parent are no profile names.
    EXPECT_FALSE(dlg.AllowText(mc_profile_name, "."));
    EXPECT_FALSE(dlg.AllowText(mc_profile_name, ".."));
    EXPECT_TRUE(dlg.AllowText(mc_profile_name, "...a"));
    // The proxy port takes digits only; the other fields anything.
    EXPECT_TRUE(dlg.AllowChar(mc_proxy_port, '8'));
    EXPECT_FALSE(dlg.AllowChar(mc_proxy_port, '-'));
    EXPECT_FALSE(dlg.AllowChar(mc_proxy_port, 'a'));
    EXPECT_TRUE(dlg.AllowChar(mc_proxy_host, ':'));
}

TEST_F(MainMenuTest, TypedForbiddenCharactersReachTheHintThroughTheField) {
    CMainDlg& dlg = OpenMenu();
    CMainDlgInspector inspect(dlg);
    ASSERT_EQ(Input().GetFocus(), dlg.GetControl(mc_profile_name));
    Input().KeyChar('A');
    Input().KeyChar(':');
    Input().KeyChar('b');
    EXPECT_EQ(static_cast<Sexy::EditWidget*>(dlg.GetControl(mc_profile_name))->GetText(), "Ab");
    EXPECT_EQ(inspect.ForbiddenHintStart(), dlg.GetMenuTick());
}

TEST_F(MainMenuTest, HintsRestartWithoutFlicker) {
    CMainDlg& dlg = OpenMenu();
    CMainDlgInspector inspect(dlg);
    struct Case {
        int start;  // -1: none
        int tick;
        int expected;
    };
    const Case cases[] = {
        {-1, 1000, 1000},    // fresh
        {1000, 1700, 1700},  // long over
        {1000, 1300, 1200},  // fully shown: another 400 ticks
        {1000, 1550, 1500},  // fading out at half: fades in again from half (2t - 600 - s)
        {1000, 1050, 1000},  // still fading in
        {1000, 1500, 1000},  // exactly at the turn
    };
    for (const Case& c : cases) {
        inspect.ForbiddenHintStart() = c.start;
        inspect.ProfileExistsHintStart() = 5;
        inspect.MenuTick() = c.tick;
        dlg.StartForbiddenHint();
        EXPECT_EQ(inspect.ForbiddenHintStart(), c.expected) << c.start << " " << c.tick;
        EXPECT_EQ(inspect.ProfileExistsHintStart(), -1);
    }
    // While the profile-exists hint shows, a refused character is refused silently.
    inspect.MenuTick() = 2000;
    dlg.StartProfileExistsHint();
    inspect.MenuTick() = 2001;
    EXPECT_FALSE(dlg.AllowChar(mc_profile_name, '?'));
    EXPECT_EQ(inspect.ForbiddenHintStart(), -1);
    inspect.MenuTick() = 2601;
    EXPECT_FALSE(dlg.AllowChar(mc_profile_name, '?'));
    EXPECT_EQ(inspect.ForbiddenHintStart(), 2601);
}

TEST_F(MainMenuTest, GalleryCountsFollowTheStars) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    CMainDlgInspector inspect(dlg);
    auto& items = inspect.BonusItems();
    items.clear();
    const int kinds[] = {1, 1, 2, 3, 1, 1, 2, 2, 3, 1};
    for (int i = 0; i < 10; ++i)
        items.push_back(Item(kinds[i], "item" + std::to_string(i)));
    items[3].name = "StepMeter";
    inspect.StarsTotal() = 7;
    inspect.StarsGained() = 4;
    EXPECT_EQ(dlg.CountBonusItems(1, 0), 4);
    EXPECT_EQ(dlg.CountBonusItems(1, 1), 2);
    EXPECT_EQ(dlg.CountBonusItems(1, 2), 5);
    EXPECT_EQ(dlg.CountBonusItems(0, 3), -1);
    inspect.StarsGained() = 7;
    EXPECT_EQ(dlg.CountBonusItems(1, 1), 4);
    EXPECT_EQ(dlg.FindBonusItem("stepmeter") - items.begin(), 3);
    EXPECT_EQ(dlg.FindBonusItem("none"), items.end());
    EXPECT_EQ(dlg.FindBonusItemOfKind(2, 1) - items.begin(), 6);
    EXPECT_EQ(dlg.FindBonusItemOfKind(3, 2), items.end());
    EXPECT_EQ(dlg.FindBonusItemOfKind(1, -1), items.end());
}

TEST_F(MainMenuTest, ScrollLimitsOfTheGalleryTabs) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    CMainDlgInspector inspect(dlg);
    auto& items = inspect.BonusItems();
    items.clear();
    for (int i = 0; i < 3; ++i)
        items.push_back(Item(SBonusItem::k_room, "room" + std::to_string(i)));
    for (int i = 0; i < 9; ++i)
        items.push_back(Item(SBonusItem::k_puzzle, "puzzle" + std::to_string(i)));
    dlg.GoToPage(pg_bonus);
    FinishTransition(dlg);
    // Without a campaign the page change counted no stars; these stand for a campaign's.
    inspect.StarsTotal() = inspect.StarsGained() = int(items.size());

    // Three rooms fit: 550 - 420 - 120 leaves no room to scroll.
    inspect.BonusTab() = bt_rooms;
    dlg.MouseWheel(-3, false, false, false);
    EXPECT_EQ(inspect.RoomsScroll(), 0);
    // Nine puzzles take three rows: down to 550 - 432 - 120 = -2.
    inspect.BonusTab() = bt_puzzles;
    dlg.MouseWheel(-1, false, false, false);
    EXPECT_EQ(inspect.PuzzleScroll(), -2);
    dlg.MouseWheel(5, false, false, false);
    EXPECT_EQ(inspect.PuzzleScroll(), 0);
    // The overview: 550 - 30 x 12 - 139 = 51, so it stays at the top too.
    inspect.BonusTab() = bt_overview;
    dlg.MouseWheel(-2, false, false, false);
    EXPECT_EQ(inspect.AllBonusScroll(), 0);
    // The videos tab does not scroll.
    inspect.BonusTab() = bt_videos;
    dlg.KeyDown(Sexy::KEYCODE_NEXT, false, false, false);
    EXPECT_EQ(inspect.AllBonusScroll(), 0);
}

TEST_F(MainMenuTest, DisplayModeKeysInKeyOrder) {
    CMainDlg& dlg = OpenMenu();
    auto& modes = CMainDlgInspector(dlg).DisplayModes();
    modes.clear();
    modes[9] = {1024, 768};
    modes[3] = {800, 600};
    modes[7] = {1280, 1024};
    EXPECT_EQ(dlg.MapKeyAt(-1), -1);
    EXPECT_EQ(dlg.MapKeyAt(0), 3);
    EXPECT_EQ(dlg.MapKeyAt(1), 7);
    EXPECT_EQ(dlg.MapKeyAt(3), -1);
}

TEST_F(MainMenuTest, OnlyUnlockedOverviewRowsLeadToTheirTab) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    CMainDlgInspector inspect(dlg);
    auto& items = inspect.BonusItems();
    items.clear();
    items.push_back(Item(SBonusItem::k_room, "r"));
    items.push_back(Item(SBonusItem::k_unknown, "odd"));
    items.push_back(Item(SBonusItem::k_puzzle, "p"));
    dlg.GoToPage(pg_bonus);
    FinishTransition(dlg);
    inspect.StarsTotal() = 3;
    inspect.StarsGained() = 2;
    inspect.BonusTab() = bt_overview;
    inspect.AllBonusScroll() = 0;
    dlg.BuildMenuPage();
    Frame();  // the draw records the rows
    const auto& rows = inspect.OverviewRows();
    ASSERT_EQ(rows.size(), 3u);

    auto clickRow = [&](int i) {
        const SOverviewRow& row = rows[size_t(i)];
        dlg.MouseDown(row.markX + 10, row.top + 5, 0, 1);
        dlg.MouseUp(row.markX + 10, row.top + 5, 0, 1);
    };
    // A row of an unknown kind has no tab; a locked row leads nowhere.
    clickRow(1);
    EXPECT_EQ(inspect.BonusTab(), bt_overview);
    clickRow(2);
    EXPECT_EQ(inspect.BonusTab(), bt_overview);
    clickRow(0);
    EXPECT_EQ(inspect.BonusTab(), bt_rooms);
}

// Two frames of one flat colour each, in the cache as the holder expects.
CSpriteSet* TwoFrameBackground() {
    auto set = std::make_unique<CSpriteSet>();
    set->SetIdent("test background");
    for (uint32_t colour : {0xFFFF0000u, 0xFF0000FFu}) {
        auto frame = std::make_unique<CImage>();
        frame->Create(400, 300);
        std::fill(frame->GetBits(), frame->GetBits() + 400 * 300, colour);
        frame->BitsChanged();
        set->AddFrame(std::move(frame));
    }
    return g_SpriteSetCache->Add(std::move(set));
}

TEST_F(MainMenuTest, BackgroundCrossFadesEveryFiftyUpdates) {
    MakeProfiles({"Ann"});
    board->SetMainMenu(std::make_unique<CMainMenu>(board, TwoFrameBackground()));
    board->SetMode(sm_main_menu);
    CMainMenu& menu = *g_MainMenu;
    auto pixel = [&] {
        const Sexy::MemoryImage frame = Frame();
        return frame.GetBits()[5 * frame.GetWidth() + 5];
    };
    // At rest on frame 0; halfway the overlay is at half opacity; after 50 updates frame 1.
    EXPECT_EQ(pixel(), 0xFFFF0000u);
    for (int i = 0; i < 25; ++i)
        menu.Update();
    const uint32_t halfway = pixel();
    EXPECT_NEAR(int((halfway >> 16) & 255), 128, 2);
    EXPECT_NEAR(int(halfway & 255), 127, 2);
    for (int i = 0; i < 25; ++i)
        menu.Update();
    EXPECT_EQ(pixel(), 0xFF0000FFu);
    // Opening again starts the cycle over.
    menu.Open();
    EXPECT_EQ(menu.GetUpdateCounter(), 0);
    EXPECT_EQ(pixel(), 0xFFFF0000u);
}

// Frames of varied pixels, wider than the view's 4:3, so that the picture overflows it. The first
// two agree in their left part, the third differs from both everywhere.
CSpriteSet* VariedBackground() {
    auto set = std::make_unique<CSpriteSet>();
    set->SetIdent("varied background");
    for (uint32_t seed : {0u, 90u, 170u}) {
        auto frame = std::make_unique<CImage>();
        frame->Create(280, 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 280; ++x) {
                const uint32_t own = x < 110 && seed != 170 ? 0 : seed;
                frame->GetBits()[y * 280 + x] = 0xFF000000u | uint32_t(x * 7 + own) % 256 << 16 |
                                                uint32_t(y * 5 + x * x) % 256 << 8 | uint32_t(x * y + own) % 256;
            }
        frame->BitsChanged();
        set->AddFrame(std::move(frame));
    }
    return g_SpriteSetCache->Add(std::move(set));
}

// The holder keeps the stretch of each frame and blends it again: the screen must get the very bits
// of stretching the frames anew, through the cross-fade where two frames agree and where they
// differ, frame changes, a clip and a translation.
TEST_F(MainMenuTest, KeptBackgroundStretchesGiveTheBitsOfNewOnes) {
    MakeProfiles({"Ann"});
    CSpriteSet* background = VariedBackground();
    board->SetMainMenu(std::make_unique<CMainMenu>(board, background));
    board->SetMode(sm_main_menu);
    CMainMenu& menu = *g_MainMenu;
    const int w = board->mWidth, h = board->mHeight;
    std::mt19937 random(4357);
    Sexy::MemoryImage start(w, h);
    for (int i = 0; i < w * h; ++i) {
        const uint32_t bits = uint32_t(random() & 0x7FFFFFFF);
        start.GetBits()[i] = (i % 7 == 0 ? bits & 0x00FFFFFF : bits | 0xFF000000u);  // some clear pixels
    }
    Sexy::Graphics* previous = g_Graphics->GetGraphics();
    const struct {
        int updates;  // before the draw
        Sexy::Rect clip;
        float transX, transY;
    } steps[] = {
        {0, Sexy::Rect(0, 0, w, h), 0, 0},         {10, Sexy::Rect(0, 0, w, h), 0, 0},
        {20, Sexy::Rect(0, 0, w, h), 0, 0},        {30, Sexy::Rect(0, 0, w, h), 0, 0},
        {0, Sexy::Rect(50, 40, 300, 200), 0, 0},   {0, Sexy::Rect(0, 0, w, h), 3.4f, -2.6f},
        {70, Sexy::Rect(0, 0, w, h), 3.4f, -2.6f},
    };
    for (const auto& step : steps) {
        for (int i = 0; i < step.updates; ++i)
            menu.Update();
        const auto context = [&](Sexy::MemoryImage& image) {
            Sexy::Graphics g(&image);
            g.SetClipRect(step.clip);
            g.mTransX = step.transX;
            g.mTransY = step.transY;
            return g;
        };
        Sexy::MemoryImage drawn = start;
        Sexy::Graphics g = context(drawn);
        g_Graphics->SetGraphics(&g);
        menu.Draw(nullptr);
        g_Graphics->SetGraphics(previous);

        // Both frames stretched anew, as the holder's cross-fade places them.
        Sexy::MemoryImage expected = start;
        Sexy::Graphics r = context(expected);
        const int counter = menu.GetUpdateCounter();
        const float t = float(counter % (CMainMenu::kUpdatesPerFrame * 3)) * 0.02f;
        const int i = int(t);
        const float f = t - float(i);
        const int next = (i + 1) % 3;
        const int pictureW = int(float(h) / 200.0f * 280.0f);
        const Sexy::Rect place((w - pictureW) / 2, 0, pictureW, h), whole(0, 0, 280, 200);
        r.DrawImage(background->GetFrame(f > 0.5f ? next : i)->GetMemoryImage(), place, whole);
        r.SetColorizeImages(true);
        r.SetColor(Sexy::Color(255, 255, 255, int(std::min(f, 1.0f - f) * 255.0f)));
        r.DrawImage(background->GetFrame(f > 0.5f ? i : next)->GetMemoryImage(), place, whole);
        for (int p = 0; p < w * h; ++p)
            ASSERT_EQ(drawn.GetBits()[p], expected.GetBits()[p])
                << "after " << counter << " updates, at " << p % w << "," << p / w;
    }
}

TEST_F(MainMenuTest, LeavingTheMenuTakesTheDialogOffTheRoomView) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    CMainMenu& menu = *g_MainMenu;
    menu.Open();
    EXPECT_EQ(std::count(board->GetChildren().begin(), board->GetChildren().end(), &dlg), 1);
    menu.HideDialog();
    EXPECT_FALSE(dlg.mVisible);
    Frame();  // the next menu draw shows it again
    EXPECT_TRUE(dlg.mVisible);
    menu.Quit();
    EXPECT_FALSE(board->HasWidget(&dlg));
    EXPECT_FALSE(menu.IsShown());
    // Quitting again still asks the room view to quit.
    menu.Quit();
    EXPECT_TRUE(app->IsShutdown());
}

// Every page drawn; with QP2_MENU_SHOTS set to a folder the frames are written there as PNG files.
TEST_F(MainMenuTest, EveryPageDrawsItsFrameAndPanel) {
    MakeProfiles({"Ann", "bob"});
    CMainDlg& dlg = OpenMenu();
    CMainDlgInspector inspect(dlg);
    const char* shots = std::getenv("QP2_MENU_SHOTS");
    inspect.HasCustomContent() = true;
    struct Shot {
        int page;
        int tab;
        const char* name;
    };
    const Shot pages[] = {
        {pg_main, 0, "main"},
        {pg_profiles, 0, "profiles"},
        {pg_new_profile, 0, "new_profile"},
        {pg_options, 0, "options_graphics"},
        {pg_options, 1, "options_sound"},
        {pg_options, 2, "options_network"},
        {pg_options, 3, "options_game"},
        {pg_bonus, 0, "bonus_overview"},
        {pg_bonus, 1, "bonus_videos"},
        {pg_bonus, 2, "bonus_puzzles"},
        {pg_bonus, 3, "bonus_making_of"},
        {pg_bonus, 4, "bonus_rooms"},
        {pg_bonus, 5, "bonus_features"},
        {pg_send, 0, "send"},
        {pg_custom, 0, "custom"},
    };
    for (const Shot& shot : pages) {
        if (dlg.GetPage() != shot.page) {
            dlg.GoToPage(shot.page);
            FinishTransition(dlg);
        }
        if (shot.page == pg_options)
            inspect.OptionsTab() = shot.tab;
        // Entering the send page empties its list: what a login would have found.
        if (shot.page == pg_send)
            inspect.UploadLines() = {"Crab Problem - new", "Torpedo Boat - fewer moves"};
        if (shot.page == pg_bonus) {
            inspect.BonusTab() = shot.tab;
            // The overview with half of the sample gallery reached, the other tabs with all of it.
            inspect.StarsTotal() = int(inspect.BonusItems().size());
            inspect.StarsGained() = shot.tab == bt_overview ? inspect.StarsTotal() / 2 : inspect.StarsTotal();
        }
        dlg.BuildMenuPage();
        const Sexy::MemoryImage frame = Frame();
        // The panel darkens what lies behind the dialog; the frame's corner is drawn.
        const Sexy::Point at = dlg.GetAbsPos();
        const uint32_t panel = frame.GetBits()[(at.mY + dlg.mHeight - 20) * frame.GetWidth() + at.mX + 20];
        EXPECT_LT((panel >> 16) & 255, 100u) << shot.name;
        const uint32_t corner = frame.GetBits()[(at.mY + 36) * frame.GetWidth() + at.mX + 2];
        EXPECT_NE(corner, panel) << shot.name;
        if (shots)
            Sexy::WritePng(frame, std::string(shots) + "/" + shot.name + ".png");
    }
    // A question over the last page, in the menu's look.
    dlg.ShowMessage(MenuText("WANNAQUIT"), MenuText("YES"), MenuText("NO"), true, dlg_quit, nullptr);
    const Sexy::MemoryImage frame = Frame();
    if (shots)
        Sexy::WritePng(frame, std::string(shots) + "/message.png");
}

// The main menu's panel is black at half opacity on every page, so the menu's picture shows through it darkened.
TEST_F(MainMenuTest, ThePanelDarkensByHalfOnEveryPage) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    for (int page : {pg_main, pg_options, pg_bonus, pg_custom}) {
        if (dlg.GetPage() != page) {
            dlg.GoToPage(page);
            FinishTransition(dlg);
        }
        // White under black of alpha 128.
        const uint32_t panel = PanelPixelOverWhite(dlg);
        EXPECT_NEAR(int(panel & 255), 127, 1) << page;
        EXPECT_EQ(panel & 255, (panel >> 8) & 255) << page;
        EXPECT_EQ(panel & 255, (panel >> 16) & 255) << page;
    }
}

}  // namespace

namespace {

TEST_F(MainMenuTest, SlidersActAtOnceAndCancelPutsTheSnapshotBack) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    CGameSettings& settings = *g_Settings;
    settings.gammaCor = 1200;
    settings.sfxVolume = 40;
    settings.subtitled = false;
    settings.bgDetailLevel = 2;
    dlg.SaveOptionValues();

    dlg.SliderVal(mc_gamma_slider, 0.5);
    EXPECT_EQ(settings.gammaCor, 0);
    dlg.SliderVal(mc_gamma_slider, 1.0);
    EXPECT_EQ(settings.gammaCor, 30000);
    dlg.SliderVal(mc_sfx_volume, 1.0);
    EXPECT_EQ(settings.sfxVolume, 255);
    dlg.CheckboxChecked(mc_subtitles, true);
    EXPECT_TRUE(settings.subtitled);
    // The detail level waits for OK.
    dlg.SliderVal(mc_detail_slider, 0.5);
    EXPECT_EQ(settings.bgDetailLevel, 2);

    dlg.RestoreOptionValues();
    EXPECT_EQ(settings.gammaCor, 1200);
    EXPECT_EQ(settings.sfxVolume, 40);
    EXPECT_FALSE(settings.subtitled);
}

// The page loads a volume onto its slider, and a release tells the slider's value back, moved or not.
TEST_F(MainMenuTest, EveryVolumeComesBackFromItsSliderUnmoved) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_options);
    FinishTransition(dlg);
    CMainDlgInspector inspect(dlg);
    CGameSettings& settings = *g_Settings;
    int* const volumes[] = {&settings.sfxVolume, &settings.speechVolume, &settings.musicVolume};
    for (int volume = 0; volume <= 255; ++volume) {
        for (int* v : volumes)
            *v = volume;
        inspect.LoadOptionControls();
        for (int which = 0; which < 3; ++which) {
            Sexy::Slider& slider = *inspect.VolumeSlider(which);
            const int y = slider.mHeight / 2;
            // A click beside the thumb of a continuous slider, then a press and release on the thumb.
            const int beside = slider.ThumbX() > 0 ? 0 : slider.mWidth - 1;
            slider.MouseDownClicks(beside, y, 1);
            slider.MouseUpXY(beside, y);
            EXPECT_EQ(*volumes[which], volume) << "slider " << which << ", a click beside the thumb";
            slider.MouseDownClicks(slider.ThumbX(), y, 1);
            slider.MouseUpXY(slider.ThumbX(), y);
            EXPECT_EQ(*volumes[which], volume) << "slider " << which << ", a release on the thumb";
        }
    }
}

TEST_F(MainMenuTest, TabGoesRoundTheProxyFieldsOnly) {
    MakeProfiles({"Ann"});
    g_Settings->useProxy = true;  // the fields are usable
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_options);
    FinishTransition(dlg);
    CMainDlgInspector(dlg).OptionsTab() = ot_network;
    dlg.BuildMenuPage();
    Input().SetFocus(dlg.GetControl(mc_proxy_password));
    Input().KeyDown(Sexy::KEYCODE_TAB);
    EXPECT_EQ(Input().GetFocus(), dlg.GetControl(mc_proxy_host));
    Input().KeyDown(Sexy::KEYCODE_RETURN);
    EXPECT_EQ(Input().GetFocus(), dlg.GetControl(mc_proxy_port));
    // Escape hands the keyboard back to the room view.
    Input().KeyDown(Sexy::KEYCODE_ESCAPE);
    EXPECT_EQ(Input().GetFocus(), board);
}

}  // namespace

namespace {

TEST_F(MainMenuTest, DraggingTheSendListScrollsItWithTheDragPointer) {
    MakeProfiles({"Ann"});
    CMainDlg& dlg = OpenMenu();
    dlg.GoToPage(pg_send);
    FinishTransition(dlg);
    CMainDlgInspector inspect(dlg);
    inspect.UploadLines().assign(30, "Room - new");  // down to 196 - 540 = -344
    const Sexy::Point at = dlg.GetAbsPos();
    const int x = at.mX + 40, y = at.mY + 300;  // on the panel, clear of the controls
    Input().MouseMove(x, y);
    Input().MouseDown(x, y, 1);
    EXPECT_EQ(board->GetCursorKind(), 2);
    Input().MouseMove(x, y - 120);
    EXPECT_EQ(inspect.SendScroll(), -120);
    Input().MouseMove(x, y - 600);
    EXPECT_EQ(inspect.SendScroll(), -344);
    Input().MouseUp(x, y - 600, 1);
    EXPECT_EQ(board->GetCursorKind(), 0);
    // Without a button held the pointer moves nothing.
    Input().MouseMove(x, y);
    EXPECT_EQ(inspect.SendScroll(), -344);
}

}  // namespace
