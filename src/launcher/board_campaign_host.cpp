/*
 * Passes the requests of the campaign and the profile on to the room view, the application, the
 * slideshow player, the main menu's dialog and the in-room interface. The room view is used
 * without a check and must not be null; the other targets are looked up on each call, and when one
 * is absent the request is dropped or answered with false or 0. A message's answer travels back
 * through the `answers` member, which closes the box and then tells the campaign's listener.
 */
#include "launcher/board_campaign_host.h"

#include <utility>

#include "app/app.h"
#include "app/board.h"
#include "app/game_interface.h"
#include "app/slideshow.h"
#include "data/text_table.h"
#include "framework/widget_manager.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/main_menu.h"

CBoardCampaignHost::CBoardCampaignHost(CBoard* view, SSessionRequest request)
    : board(view), sessions(std::move(request)) {
    // The forwarder needs the view as well, to reach the application when a message is answered.
    answers.board = view;
}

int CBoardCampaignHost::GetViewWidth() const {
    return board->GetViewWidth();
}

int CBoardCampaignHost::GetViewHeight() const {
    return board->GetViewHeight();
}

void CBoardCampaignHost::MarkDirty() {
    board->MarkDirty();
}

void CBoardCampaignHost::SetMode(int mode) {
    board->SetMode(mode);
    // The mode is read back after the switch, so recording or replay starts only if the view
    // really ended up in room play.
    if (mode == sm_room && board->GetMode() == sm_room)
        OnRoomPlayStarted(sessions);
}

void CBoardCampaignHost::SetCursorKind(int kind) {
    board->SetCursorKind(kind);
}

bool CBoardCampaignHost::IsEditorView() const {
    return board->IsEditor();
}

// The main menu's dialog exists from the menu's first showing on; before that the map offers no bonus.
static CMainDlg* MainDialog() {
    return g_MainMenu ? g_MainMenu->GetDialog() : nullptr;
}

bool CBoardCampaignHost::HasMainDialog() const {
    return MainDialog() != nullptr;
}

bool CBoardCampaignHost::IsBonusAvailable(const std::string& bonus) {
    CMainDlg* dialog = MainDialog();
    return dialog && dialog->IsBonusAvailable(bonus, false);
}

void CBoardCampaignHost::RefreshBonusCounts(int, int) {
    // The dialog takes the totals from the campaign itself, which has just counted them.
    if (CMainDlg* dialog = MainDialog())
        dialog->RefreshBonusCounts();
}

int CBoardCampaignHost::CountJokers() {
    CMainDlg* dialog = MainDialog();
    return dialog ? dialog->CountJokers() : 0;
}

// Without the dialog nothing is shown and the listener gets no answer, so a caller must not count
// on one. There is a single listener slot: a second message replaces the listener of the first.
void CBoardCampaignHost::ShowMessage(const std::string& text, int dialogId, CMessageListener* listener) {
    CMainDlg* dialog = MainDialog();
    if (!dialog)
        return;
    answers.listener = listener;
    const std::string ok = g_TextTable ? g_TextTable->GetText("OK") : std::string("OK");
    dialog->ShowMessage(text, ok, std::string(), true, dialogId, &answers);
}

void CBoardCampaignHost::RequestBonusPage() {
    g_BonusPageRequest = true;
}

void CBoardCampaignHost::SAnswerForwarder::DialogButtonDepress(int dialogId, int button) {
    // The answered message goes first: a hint's answer may show the next hint under the same id.
    if (board) {
        if (CQuelpin2App* app = board->GetApp())
            app->KillDialog(dialogId);
        if (CQuelpin2App* app = board->GetApp(); app && app->mWidgetManager)
            app->mWidgetManager->SetFocus(board);
    }
    // Called last, when the focus is already back on the view. The listener may call ShowMessage
    // and so change this very field, which is not read again afterwards.
    if (listener)
        listener->DialogButtonDepress(dialogId, button);
}

void CBoardCampaignHost::PlayVideo(const std::string& path) {
    if (CSlideshow* slideshow = board->GetSlideshow())
        slideshow->PlayVideo(path, false);
}

void CBoardCampaignHost::SetWindowCaption(const std::string& text) {
    if (CQuelpin2App* app = board->GetApp())
        app->SetWindowCaption(text);
}

void CBoardCampaignHost::SetInterfaceActive(bool active) {
    if (g_GameInterface)
        g_GameInterface->SetControlsOn(active);
}
