// The main menu over the sample game's data: an embedded application on a stepped clock, its
// settings and profiles in private folders, and the room view in the main menu mode.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/board.h"
#include "app/settings.h"
#include "framework/image.h"
#include "framework/slider.h"
#include "framework/widget_manager.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/main_menu.h"
#include "menus/profile/profile.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

// Reaches the dialog's members for the tests.
class CMainDlgInspector {
public:
    explicit CMainDlgInspector(CMainDlg& d) : dlg(d) {}
    int& OptionsTab() { return dlg.mOptionsTab; }
    int& BonusTab() { return dlg.mBonusTab; }
    int& StarsTotal() { return dlg.mStarsTotal; }
    int& StarsGained() { return dlg.mStarsGained; }
    int& ReturnPage() { return dlg.mReturnPage; }
    int& ForbiddenHintStart() { return dlg.mForbiddenHintStart; }
    int& ProfileExistsHintStart() { return dlg.mProfileExistsHintStart; }
    int& MenuTick() { return dlg.mMenuTick; }
    int& AllBonusScroll() { return dlg.mAllBonusScroll; }
    int& PuzzleScroll() { return dlg.mPuzzleScroll; }
    int& RoomsScroll() { return dlg.mRoomsScroll; }
    int& SendScroll() { return dlg.mSendScroll; }
    int& AnimEnd() { return dlg.mAnimEnd; }
    bool& UpHeld() { return dlg.mUpHeld; }
    bool& DownHeld() { return dlg.mDownHeld; }
    bool& HasCustomContent() { return dlg.mHasCustomContent; }
    bool& AutoSendLogin() { return dlg.mAutoSendLogin; }
    std::vector<SBonusItem>& BonusItems() { return dlg.mBonusItems; }
    std::vector<std::string>& UploadLines() { return dlg.mUploadLines; }
    std::map<int, SDisplayMode>& DisplayModes() { return dlg.mDisplayModes; }
    const std::vector<SOverviewRow>& OverviewRows() { return dlg.mOverviewRows; }
    Sexy::EditWidget* Header() { return dlg.mHeaderEdit.get(); }
    // The effects, speech and music volume sliders, by 0, 1 and 2.
    Sexy::Slider* VolumeSlider(int which) {
        Sexy::Slider* sliders[] = {dlg.mSfxVolumeSlider.get(), dlg.mSpeechVolumeSlider.get(),
                                   dlg.mMusicVolumeSlider.get()};
        return sliders[which];
    }
    void LoadOptionControls() { dlg.LoadOptionControls(); }

private:
    CMainDlg& dlg;
};

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        workingDir.emplace(std::string(QP2_BUILD_DIR) + "/game");
        platform::UseSteppedClock();
        SetProfilesFolder(profiles.path().string());
        app = StartHostedApp(0, 1);
        ASSERT_NE(app, nullptr);
        board = app->GetBoard();
        profile = std::make_unique<CProfile>(nullptr);
        g_ActProfile = profile.get();
    }
    void TearDown() override {
        g_QuitConfirmed = false;
        g_MenuReturnPage = 0;
        g_BonusPageRequest = g_BonusPageFromCampaign = false;
        CloseHostedApp(std::move(app));
        g_ActProfile = nullptr;
        profile.reset();
        SetProfilesFolder(std::string());
        platform::UseSystemClock();
        workingDir.reset();
    }

    // Profiles known before the menu opens; the first becomes the active one.
    void MakeProfiles(std::initializer_list<const char*> names, bool activateFirst = true) {
        for (const char* name : names)
            std::filesystem::create_directories(profiles.path() / name);
        profile->RefreshProfileNames();
        if (activateFirst && names.size() > 0)
            profile->SetActiveProfile(*names.begin(), true);
    }
    // The room view enters the main menu: the holder opens its dialog.
    CMainDlg& OpenMenu() {
        board->SetMainMenu(CreateMainMenu(board));
        board->SetMode(sm_main_menu);
        EXPECT_NE(g_MainMenu, nullptr);
        return *g_MainMenu->GetDialog();
    }
    // Runs the dialog's own updates until its page change has ended.
    static void FinishTransition(CMainDlg& dlg, int limit = 200) {
        for (int i = 0; i < limit && dlg.IsInTransition(); ++i)
            dlg.Update();
    }
    // One host pass: an update step and a drawn frame.
    void Pass(int64_t ms = 10) {
        platform::StepClock(ms);
        PerformAppMainLoopPass(*app);
    }
    // The whole screen as it is drawn now.
    Sexy::MemoryImage Frame() {
        Sexy::MemoryImage frame(board->mWidth, board->mHeight);
        app->mWidgetManager->DrawScreen(frame, true);
        return frame;
    }
    Sexy::WidgetManager& Input() { return *app->mWidgetManager; }
    // A click at a point of the screen.
    void Click(int x, int y, int clicks = 1) {
        Input().MouseMove(x, y);
        Input().MouseDown(x, y, clicks);
        Input().MouseUp(x, y, clicks);
    }
    // The centre of a widget on the screen.
    static Sexy::Point CentreOf(const Sexy::Widget& widget) {
        const Sexy::Point p = widget.GetAbsPos();
        return Sexy::Point{p.mX + widget.mWidth / 2, p.mY + widget.mHeight / 2};
    }
    void ClickOn(const Sexy::Widget& widget, int clicks = 1) {
        const Sexy::Point p = CentreOf(widget);
        Click(p.mX, p.mY, clicks);
    }

    test::TempDir config;
    test::TempDir profiles;
    std::optional<test::ScopedWorkingDir> workingDir;
    std::unique_ptr<CQuelpin2App> app;
    CBoard* board = nullptr;
    std::unique_ptr<CProfile> profile;
};
