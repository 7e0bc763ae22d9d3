// What every button of the menu dialog does: page and tab changes, starting the campaign map,
// single rooms, puzzles, videos and slideshows, the profile actions, the login of the send page
// and the questions whose answers menu_keys.cpp handles.
#include "app/app.h"
#include "app/board.h"
#include "app/screen_mode.h"
#include "app/settings.h"
#include "app/slideshow.h"
#include "data/folders.h"
#include "data/packet_tools.h"
#include "data/string_utils.h"
#include "framework/edit_widget.h"
#include "framework/list_widget.h"
#include "framework/widget_manager.h"
#include "menus/campaign/campaign.h"
#include "menus/main_menu/bonus_items.h"
#include "menus/main_menu/campaign_choice.h"
#include "menus/main_menu/custom_content.h"
#include "menus/main_menu/login_dialog.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/main_menu.h"
#include "menus/main_menu/message_text.h"
#include "menus/online/online_service.h"
#include "menus/profile/profile.h"
#include "menus/widgets/thumbnail_widget.h"

namespace {

// Turns the id of a pressed control into its action. ButtonDepress sorts out the gallery
// thumbnails first, whose ids start at 1000, and then switches over the ordinary control ids.
// Questions are only asked here: the message box reports to DialogButtonDepress, which carries out
// the answer. Single rooms and custom content go through the global campaign object, and
// g_MenuReturnPage records the page the menu should come back to. A change of campaign keeps a
// fixed order: save the statistics, replace the campaign, load its data, reload the statistics.
constexpr char kCreditsSlideshow[] = "Graphics/Credits/desc.txt";
constexpr char kVideoExtension[] = ".ogg";
// The folder prefixes end in a slash because names are appended directly: a puzzle named "lake"
// gives "Bonuses/Puzzles/lake.jpg".
constexpr char kPuzzlePictures[] = "Bonuses/Puzzles/";
constexpr char kMakingOfFolder[] = "Bonuses/MakingOf/";
constexpr char kBonusRooms[] = "Bonuses/Rooms/";

// The line selected in a list, or -1 (also without the list).
int SelectedLine(const Sexy::ListWidget* list) {
    if (!list)
        return -1;
    const int line = list->GetSelect();
    // A selection past the end counts as none: index 3 in a list of three lines gives -1. Callers
    // can therefore test for a negative value and then read the line.
    return line >= 0 && line < list->GetLineCount() ? line : -1;
}

// The name of the thumbnail at an index of its list, or empty.
std::string ThumbnailName(const std::vector<std::unique_ptr<Sexy::ThumbnailWidget>>& thumbs, int index) {
    // The index is computed from a control id. With five puzzles, id 2005 gives index 5 and an
    // empty name, which ButtonDepress takes as nothing to start.
    if (index < 0 || index >= int(thumbs.size()))
        return std::string();
    return thumbs[size_t(index)]->mName;
}

// Statistics of the campaign now held by the room view, after the previous campaign's are saved.
void ReloadStatsForNewCampaign() {
    // Has to run after ReplaceCampaignMap; before it, the statistics would be loaded for the
    // campaign that is about to go.
    if (g_ActProfile)
        g_ActProfile->LoadStats(false);
}

// First half of a campaign change, with ReloadStatsForNewCampaign as the second. Without a profile
// object both do nothing and the campaign can still be changed.
void SaveStatsBeforeCampaignChange() {
    // A joker placed or a room played since the last save must not be lost by the reload.
    if (g_ActProfile)
        g_ActProfile->SaveStats();
}

}  // namespace

// Reached from the keyboard and the lists as well: Escape sends the id of the page's back button,
// and a double click sends mc_use_profile or mc_play_custom. Presses during a page transition are
// dropped, not queued, so no action starts on top of a running change.
void CMainDlg::ButtonDepress(int id) {
    if (mInTransition)
        return;
    CMainMenu* holder = mMainMenu;
    CBoard* board = Board();

    if (id >= tb_video && id < tb_end) {
        // Integer division strips the index: id 2003 gives base 2000 (tb_puzzle) and index 3. The
        // range test admits 1000 to 4999, so the last else branch can only mean rooms.
        const int base = id / 1000 * 1000;
        const int index = id - base;
        if (base == tb_video) {
            const std::string name = ThumbnailName(mVideoThumbs, index);
            // The name is tested before the dialog is hidden, so an index without a thumbnail
            // leaves the menu on the screen.
            if (name.empty())
                return;
            if (holder)
                holder->HideDialog();
            if (board && board->GetSlideshow())
                board->GetSlideshow()->PlayVideo(name + kVideoExtension, true);
        } else if (base == tb_puzzle) {
            const std::string name = ThumbnailName(mPuzzleThumbs, index);
            const auto item = FindBonusItem(name);
            // The grid size stands in the first line of the bonus item, so a thumbnail without a
            // matching item starts nothing. The iterator may be dereferenced only after this test.
            if (name.empty() || item == mBonusItems.end())
                return;
            int columns = 0, rows = 0;
            // A grid that cannot be cut (such as "x" or "0x3") starts no puzzle.
            if (!ParseGridSize(item->lines.empty() ? std::string() : item->lines.front(), columns, rows))
                return;
            if (holder)
                holder->StartPicturePuzzle(kPuzzlePictures + name + ".jpg", name, columns, rows);
            g_MenuReturnPage = kReturnToBonusPage;
        } else if (base == tb_making_of) {
            const std::string name = ThumbnailName(mMakingOfThumbs, index);
            if (name.empty())
                return;
            if (holder)
                holder->HideDialog();
            if (board && board->GetSlideshow())
                board->GetSlideshow()->Start(kMakingOfFolder + name + "/desc.txt");
        } else {
            const std::string name = ThumbnailName(mRoomThumbs, index);
            if (name.empty())
                return;
            if (holder)
                holder->HideDialog();
            // Without a campaign map nothing queues the room; the menu shows itself again.
            if (g_Campaign && g_Campaign->QueueSingleRoom(kBonusRooms + name + ".txt")) {
                if (board)
                    board->SetMode(sm_campaign);
                // Set only once the room is queued, so a failed start leaves the earlier return
                // page as it was.
                g_Campaign->goToMenu = true;
                g_MenuReturnPage = kReturnToBonusPage;
            }
        }
        return;
    }

    switch (id) {
        case mc_start:
            if (holder)
                holder->GoToCampaignMap();
            return;
        case mc_bonus:
            GoToPage(pg_bonus);
            return;
        case mc_options:
            // Has to come before the page opens: mc_options_cancel relies on these values when it
            // calls RestoreOptionValues.
            SaveOptionValues();
            GoToPage(pg_options);
            return;
        case mc_profiles:
            GoToPage(pg_profiles);
            return;
        case mc_credits:
            if (holder)
                holder->HideDialog();
            if (board && board->GetSlideshow())
                board->GetSlideshow()->Start(kCreditsSlideshow);
            return;
        case mc_online:
            if (Sexy::SexyAppBase* app = App(); app && g_Settings) {
                CGameSettings& s = *g_Settings;
                // The login box gets pointers to the name and password in the settings. Its answer
                // arrives in DialogButtonDepress under dlg_login.
                app->AddDialog(dlg_login,
                               std::make_unique<CLoginDlg>(dlg_login, &s.onLineName, &s.onLinePasswd,
                                                           s.rememberOnLinePasswd, this),
                               true);
            }
            // The send page waits for the login's answer.
            GoToPage(pg_send);
            return;
        case mc_exit:
            // With a null listener ShowMessage uses this dialog, so YES comes back to
            // DialogButtonDepress with dlg_quit.
            ShowMessage(MenuText("WANNAQUIT"), MenuText("YES"), MenuText("NO"), true, dlg_quit, nullptr);
            return;
        case mc_custom:
            // The install runs in the update once a frame showing the wait message was drawn.
            mInstallRequested = true;
            // Without waiting packets no message appears, so the frame counts as drawn already;
            // otherwise the install would wait for a message that is not there.
            if (FolderHasFiles(FormatString("%s/%s", kDownloadedPacketsFolder, "*.q2p"))) {
                mInstallFrameDrawn = false;
                ShowMessage(MenuText("UNPACKING_CUSTOM"), std::string(), std::string(), true, dlg_unpacking, nullptr);
            } else {
                mInstallFrameDrawn = true;
            }
            return;
        case mc_new_profile:
            GoToPage(pg_new_profile);
            return;
        case mc_delete_profile:
            // Only asks. AnswerDeleteProfile reads the selection again when the answer arrives.
            if (SelectedLine(mProfileList.get()) >= 0)
                ShowMessage(MenuText("CONFIRMDELETEPROFILE"), MenuText("YES"), MenuText("NO"), true, dlg_delete_profile,
                            nullptr);
            return;
        case mc_use_profile: {
            // A missing list gives -1 too, so mProfileList is known to exist where it is read
            // below.
            const int line = SelectedLine(mProfileList.get());
            if (line < 0) {
                ShowNotice("SELECTPROFILEFIRST");
                return;
            }
            if (g_ActProfile)
                g_ActProfile->SetActiveProfile(mProfileList->GetStringAt(line), true);
            GoToPage(pg_main);
            return;
        }
        case mc_profiles_cancel:
            // The remembered profile may have been deleted on this page in the meantime; then the
            // page stays open. The null test comes first because the other half uses the pointer.
            if (!g_ActProfile || !g_ActProfile->HasProfileName(mSelectedProfileName)) {
                ShowNotice("MUSTSELECTPROFILE");
                return;
            }
            if (ActiveProfileName() != mSelectedProfileName)
                g_ActProfile->SetActiveProfile(mSelectedProfileName, true);
            GoToPage(pg_main);
            return;
        case mc_confirm_create: {
            const std::string name = mProfileNameEdit ? mProfileNameEdit->GetText() : std::string();
            if (name.empty() || !g_ActProfile)
                return;
            if (g_ActProfile->HasProfileName(name)) {
                StartProfileExistsHint();
                return;
            }
            // Names that cannot be a folder of their own (".", "..", separators) are refused.
            if (!CProfile::IsValidProfileName(name)) {
                StartForbiddenHint();
                return;
            }
            FocusRoomView();
            // A failed activation keeps the page open and adds no line. Saving follows the
            // activation so that it applies to the new profile, not the previous one.
            if (!g_ActProfile->SetActiveProfile(name, true))
                return;
            g_ActProfile->SaveStats();
            if (mProfileList) {
                // The name is added without sorting; RefreshProfileList is what puts the names in
                // alphabetical order.
                const int line = mProfileList->AddLine(name, false);
                mProfileList->SetSelect(line);
            }
            GoToPage(mReturnPage);
            return;
        }
        case mc_create_cancel:
            // KeyDown applies the same condition to Escape, so the two tests must be changed
            // together.
            if (mReturnPage == pg_main) {
                // The first profile must be made.
                ShowNotice("MUSTCREATEPROFILE");
                return;
            }
            FocusRoomView();
            GoToPage(pg_profiles);
            return;
        case mc_options_ok:
            ApplyOptions();
            if (!mGameInterface)
                GoToPage(pg_main);
            return;
        case mc_options_cancel:
            RestoreOptionValues();
            if (!mGameInterface)
                GoToPage(pg_main);
            return;
        case mc_gfx_tab:
        case mc_sfx_tab:
        case mc_net_tab:
        case mc_game_tab:
            // Ids 20 to 23 become tabs 0 to 3: mc_net_tab is 22 and gives 2, ot_network. The ids
            // must stay consecutive and in the order of EOptionsTab.
            mOptionsTab = id - mc_gfx_tab;
            BuildMenuPage();
            return;
        case mc_return_bonus:
            if (g_BonusPageFromCampaign) {
                // Cleared before leaving, so that a later visit from the main page returns to the
                // main page.
                g_BonusPageFromCampaign = false;
                if (holder)
                    holder->GoToCampaignMap();
            } else {
                GoToPage(pg_main);
            }
            return;
        case mc_send: {
            // While an upload is pending, another press must not log in and request it a second
            // time.
            if (mUploadRequested)
                return;
            COnlineService service;
            std::string serviceProfile;
            switch (service.Login(serviceProfile)) {
                case or_cannot_connect:
                    ShowNotice("CANNOTCONNECT");
                    GoToPage(pg_main);
                    break;
                case or_server_error:
                    ShowNotice("SERVERERR");
                    GoToPage(pg_main);
                    break;
                case or_logged_in:
                case or_bad_profile:
                    // The posts go on under the service's profile name as well.
                    mUploadRequested = true;
                    mUploadFrameDrawn = true;
                    break;
                default:
                    break;
            }
            return;
        }
        case mc_send_cancel:
            // Dropping the request lets mc_send be pressed again later, and emptying both lists
            // keeps old entries out of the next upload.
            mUploadRequested = false;
            mUploadItems.clear();
            mUploadLines.clear();
            GoToPage(pg_main);
            return;
        case mc_play_custom:
            PlaySelectedCustomContent();
            return;
        case mc_custom_cancel:
            RestoreDefaultCampaign();
            GoToPage(pg_main);
            return;
        default:
            // Ids 44 to 49 become tabs 0 to 5: 46 gives 2, bt_puzzles. Other ids without a case
            // end in the notice.
            if (id >= mc_bonus_tab_first && id <= mc_bonus_tab_last) {
                mBonusTab = id - mc_bonus_tab_first;
                BuildMenuPage();
                return;
            }
            ShowNotice("UNDERCONSTRUCTIONDLG");
            return;
    }
}

// Starts the chosen campaign or, without one, the chosen mission. ListClicked clears the choice in
// one list when the other is clicked; should both have one, the campaign wins.
void CMainDlg::PlaySelectedCustomContent() {
    CMainMenu* holder = mMainMenu;
    const int campaignLine = SelectedLine(mCampaignList.get());
    if (campaignLine >= 0) {
        const std::string name = mCampaignList->GetStringAt(campaignLine);
        // The campaign already on the room view keeps its state.
        if (!g_Campaign || !EqualNoCase(g_Campaign->GetName(), name)) {
            SaveStatsBeforeCampaignChange();
            CCampaign* campaign = ReplaceCampaignMap(name);
            campaign->LoadImages();
            campaign->LoadMap();
            ReloadStatsForNewCampaign();
        }
        if (holder)
            holder->GoToCampaignMap();
        g_MenuReturnPage = kReturnToCustomPage;
        return;
    }
    const int missionLine = SelectedLine(mMissionList.get());
    // The line is also the index into mCustomMissionNames, so the list and the vector must keep
    // the same order.
    if (missionLine < 0 || missionLine >= int(mCustomMissionNames.size())) {
        ShowNotice("PICKMISSION");
        return;
    }
    if (!g_Campaign || !EqualNoCase(g_Campaign->GetName(), kMissionsCampaign)) {
        SaveStatsBeforeCampaignChange();
        // Unlike a campaign, the missions get no LoadMap call: a mission is started as a single
        // queued room and does not open the map.
        ReplaceCampaignMap(kMissionsCampaign)->LoadImages();
        ReloadStatsForNewCampaign();
    }
    const std::string mission = mCustomMissionNames[size_t(missionLine)];
    const std::string room = CustomMissionRoomFile(mission);
    g_CustomMissionName = mission;
    // The dialog is hidden only after the room was queued. On failure the menu stays, with a box
    // naming the room file.
    if (!g_Campaign->QueueSingleRoom(room)) {
        ShowMessage(MenuText("MISSINGROOMFILE") + " " + room, MenuText("OK"), std::string(), true, dlg_message,
                    nullptr);
        return;
    }
    if (holder)
        holder->HideDialog();
    if (CBoard* board = Board())
        board->SetMode(sm_campaign);
    g_Campaign->goToMenu = true;
    g_MenuReturnPage = kReturnToCustomPage;
}

// Does nothing when the default campaign is already there, so cancelling the custom page without
// having played costs no reload.
void CMainDlg::RestoreDefaultCampaign() {
    if (g_Campaign && g_Campaign->IsDefault())
        return;
    SaveStatsBeforeCampaignChange();
    CCampaign* campaign = ReplaceCampaignMap(kDefaultCampaign);
    campaign->LoadImages();
    campaign->LoadMap();
    ReloadStatsForNewCampaign();
    // The evaluation and the bonus updates follow the reload, so that they do not run on the
    // custom campaign's statistics.
    campaign->Evaluate();
    RefreshBonusCounts();
    LoadBonusStats();
}
