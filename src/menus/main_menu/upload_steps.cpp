/*
 * Carries an upload from a finished login to its last post, one call at a time.
 * PrepareSolutionUpload fills the pending lists and, for an automatic login, sets `requested`;
 * UploadSolutionStep does nothing until that flag is set, then handles the front item on each
 * call. Nothing is remembered here between calls: all progress is in the caller's fields, and
 * `autoSendLogin` decides at each ending whether a dialog closes or the page changes.
 */
#include "menus/main_menu/upload_steps.h"

#include "app/settings.h"
#include "data/text_table.h"
#include "menus/main_menu/message_text.h"
#include "menus/online/collect_solutions.h"

namespace {

// Clears both the lasting setting and the mark of the current login; with the mark left set, later
// steps would still take the automatic branches.
void SwitchAutoSendOff(SUploadFields fields) {
    if (g_Settings)
        g_Settings->autoSend = false;
    fields.autoSendLogin = false;
}

std::string RoomTitle(const std::string& room) {
    return g_TextTable ? g_TextTable->GetRoomTitle(room) : room;
}

// The upload ends on a post the service refused or could not take; the items behind it stay
// pending until the next preparation.
void EndOnFailedPost(SUploadFields fields, CUploadMenu& menu, EOnlineResult result, const std::string& room) {
    // Read before anything below clears the flag, because the choice at the end still needs to
    // know how the upload began.
    const bool automatic = fields.autoSendLogin;
    fields.requested = false;
    if (automatic)
        menu.CloseProgressDialog();
    if (result == or_solution_rejected) {
        // A refused solution ends the automatic login but leaves g_Settings->autoSend as it is; a
        // connection or server error switches that off too. A manual upload stays on its page
        // here.
        fields.autoSendLogin = false;
        menu.ShowNotice(FillPlaceholders(MenuText("SOLUTION_NOT_ACCEPTED"), {RoomTitle(room)}));
        return;
    }
    menu.ShowNotice(MenuText(result == or_cannot_connect ? "CANNOTCONNECT" : "SERVERERR"));
    if (automatic)
        SwitchAutoSendOff(fields);
    else
        menu.GoToPage(kMainPage);
}

}  // namespace

void RunLoginFailureStep(SUploadFields fields, CUploadMenu& menu) {
    if (fields.autoSendLogin)
        SwitchAutoSendOff(fields);
    else
        menu.GoToPage(kMainPage);
}

void PrepareSolutionUpload(SUploadFields fields, CUploadMenu& menu) {
    fields.requested = false;
    COnlineService service;
    // Automatic sending covers the built-in campaign only.
    if (fields.autoSendLogin && menu.HoldsCustomCampaign()) {
        // The login has already succeeded at this point, so the session is closed before giving
        // up.
        fields.autoSendLogin = false;
        service.Logout();
        return;
    }
    std::vector<SRoomListEntry> held;
    const EOnlineResult listed = service.DownloadRoomList(held);
    if (listed == or_cannot_connect || listed == or_server_error) {
        // The service keeps the session: nothing is logged out.
        menu.ShowNotice(MenuText(listed == or_cannot_connect ? "CANNOTCONNECT" : "SERVERERR"));
        RunLoginFailureStep(fields, menu);
        return;
    }
    // Runs before the logout, but needs only the downloaded list and the local profile, not the
    // session.
    CollectSolutionsToSend(held, fields.lines, fields.items);
    // The manual variant logs in again when the player presses "SEND".
    if (!fields.autoSendLogin)
        service.Logout();
    if (!fields.autoSendLogin) {
        if (fields.items.empty()) {
            menu.ShowNotice(MenuText("NOTHING_TO_UPLOAD"));
            menu.GoToPage(kMainPage);
        }
        return;
    }
    // Reached by the automatic variant alone, even with no items: the first step then finds the
    // list empty, logs out and closes the dialog.
    fields.requested = true;
    fields.frameDrawn = false;
    menu.OpenProgressDialog();
}

void UploadSolutionStep(SUploadFields fields, CUploadMenu& menu, bool waitForFrame) {
    if (!fields.requested || (!fields.frameDrawn && waitForFrame))
        return;
    COnlineService service;
    // The end is noticed one step after the last post: three items take three posting steps and a
    // fourth that logs out.
    if (fields.items.empty()) {
        fields.requested = false;
        service.Logout();
        if (fields.autoSendLogin) {
            fields.autoSendLogin = false;
            menu.CloseProgressDialog();
        } else {
            // This ends every manual upload, also one in which every post was accepted.
            menu.ShowNotice(MenuText("NOTHING_TO_UPLOAD"));
            menu.GoToPage(kMainPage);
        }
        return;
    }
    // A copy, because the front element is erased further down.
    const SSolutionItem item = fields.items.front();
    const EOnlineResult result = service.PostSolution(item);
    // Tested before EndOnFailedPost, which can clear autoSendLogin.
    if (!fields.autoSendLogin)
        fields.frameDrawn = false;
    if (result == or_solution_rejected || result == or_cannot_connect || result == or_server_error)
        EndOnFailedPost(fields, menu, result, item.roomName);
    // The item leaves the list whatever the service answered, so a failed one is not posted again
    // from this list. Its line goes with it to keep both lists in step.
    fields.items.erase(fields.items.begin());
    if (!fields.lines.empty())
        fields.lines.erase(fields.lines.begin());
    menu.ClampScroll();
}
