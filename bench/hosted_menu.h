// The main menu of the profile "Ann" on the gallery's video tab, showing 24 thumbnails, in the
// application as the editor host starts it (see hosted_app.h).
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/board.h"
#include "hosted_app.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/main_menu.h"
#include "menus/main_menu/menu_ids.h"
#include "menus/profile/profile.h"
#include "menus/widgets/thumbnail_widget.h"
#include "support/temp_dir.h"

// The dialog lets this name see its gallery.
class CMainDlgInspector {
public:
    static constexpr int kThumbnails = 24;

    // The video tab with kThumbnails videos of the gallery list, all unlocked: the story videos'
    // thumbnails, topped up with copies of the first, stand for gallery videos of their own.
    static void ShowVideoTab(CMainDlg& dlg) {
        auto& thumbs = dlg.mVideoThumbs;
        if (thumbs.empty())
            return;
        while (int(thumbs.size()) < kThumbnails) {
            auto copy = std::make_unique<Sexy::ThumbnailWidget>(thumbs.front()->mId + int(thumbs.size()), &dlg);
            copy->mImage = thumbs.front()->mImage;
            copy->mHoverImage = thumbs.front()->mHoverImage;
            thumbs.push_back(std::move(copy));
        }
        for (size_t i = 0; i < thumbs.size(); ++i) {
            SBonusItem video;
            video.kind = SBonusItem::k_video;
            video.name = thumbs[i]->mName = "gallery_video_" + std::to_string(i);
            dlg.mBonusItems.push_back(video);
        }
        dlg.mBonusTab = bt_videos;
        dlg.mStarsTotal = dlg.mStarsGained = int(dlg.mBonusItems.size());
        dlg.BuildMenuPage();
    }
    static int ShownThumbnails(const CMainDlg& dlg) {
        return int(std::count_if(dlg.mVideoThumbs.begin(), dlg.mVideoThumbs.end(),
                                 [&](const auto& t) { return dlg.HasWidget(t.get()) && t->mVisible; }));
    }
};

namespace bench {

// The menu of the profile "Ann" on the gallery's video tab.
class HostedMenu {
public:
    HostedMenu() {
        if (!app)
            return;
        profile = std::make_unique<CProfile>(nullptr);
        g_ActProfile = profile.get();
        profile->RefreshProfileNames();
        profile->SetActiveProfile("Ann", true);
        CBoard* board = app->GetBoard();
        board->SetMainMenu(CreateMainMenu(board));
        board->SetMode(sm_main_menu);
        if (!g_MainMenu || !g_MainMenu->GetDialog())
            return;
        CMainDlg& dlg = *g_MainMenu->GetDialog();
        dlg.GoToPage(pg_bonus);
        for (int i = 0; i < 400 && dlg.IsInTransition(); ++i)
            dlg.Update();
        CMainDlgInspector::ShowVideoTab(dlg);
        shownThumbnails = CMainDlgInspector::ShownThumbnails(dlg);
    }
    ~HostedMenu() {
        host.Close();
        g_ActProfile = nullptr;
        profile.reset();
        SetProfilesFolder(std::string());
    }

    test::TempDir profiles;
    HostedApp host{[this] {
        std::filesystem::create_directories(profiles.path() / "Ann");
        SetProfilesFolder(profiles.path().string());
    }};
    CQuelpin2App* const app = host.app.get();
    std::unique_ptr<CProfile> profile;
    int shownThumbnails = 0;
};

}  // namespace bench
