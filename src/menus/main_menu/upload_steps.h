// Sending the profile's solutions to the online service from the main menu.
//
// After a login the preparation fetches the service's room list and fills the pending lists with
// the solutions worth sending. The upload then posts one item per step, from the per-frame
// updates, so the screen keeps being drawn while the list shrinks. Started from the send page the
// list is shown first and "SEND" starts the posts (the manual variant); started by switching
// automatic sending on, the posts begin at once behind a progress dialog (the automatic variant).
#pragma once

#include <string>
#include <vector>

#include "menus/online/online_service.h"

// What the upload needs of the menu around it.
class CUploadMenu {
public:
    virtual ~CUploadMenu() = default;
    // A modal notice with one "OK" button (the text is already localized).
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void GoToPage(int page) = 0;
    // The room view holds a campaign that is not the built-in one.
    virtual bool HoldsCustomCampaign() const = 0;
    // The modal "SENDING_TO_SERVER" dialog of the automatic variant.
    virtual void OpenProgressDialog() = 0;
    virtual void CloseProgressDialog() = 0;
    // The pending lists shrank: keep the send page's scroll offset within them.
    virtual void ClampScroll() = 0;
};

// The menu's upload fields, by reference: the dialog keeps them.
struct SUploadFields {
    // An upload runs: each step posts the next item.
    bool& requested;
    // The menu was drawn since the last manual post.
    bool& frameDrawn;
    // The login was started by switching automatic sending on.
    bool& autoSendLogin;
    // One display line per pending item, in step with the items.
    std::vector<std::string>& lines;
    std::vector<SSolutionItem>& items;
};

inline constexpr int kMainPage = 0;

// After a login that succeeded: fetch the room list and fill the pending lists. A failed list
// ends like a failed login (automatic sending goes off again).
void PrepareSolutionUpload(SUploadFields fields, CUploadMenu& menu);
// One upload step: posts the first pending item, or ends the upload once none is left. With
// `waitForFrame` the step waits until the menu was drawn since the last post.
void UploadSolutionStep(SUploadFields fields, CUploadMenu& menu, bool waitForFrame);
// A login of the menu failed or was cancelled: automatic sending, when the login was for it, is
// switched off again; otherwise the menu returns to the main page.
void RunLoginFailureStep(SUploadFields fields, CUploadMenu& menu);
