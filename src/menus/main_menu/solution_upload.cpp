// The menu's upload of solutions: the steps of upload_steps.h, acting on the dialog's pending
// lists, messages, pages and progress dialog.
#include "app/app.h"
#include "app/board.h"
#include "menus/campaign/campaign.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/main_menu.h"
#include "menus/main_menu/message_text.h"
#include "menus/main_menu/upload_steps.h"
#include "menus/online/online_service.h"

namespace {

// The menu's side of the upload.
class CDialogUploadMenu : public CUploadMenu {
public:
    // The object lives for one call on the caller's stack and keeps only a reference, so the
    // dialog has to outlive it.
    explicit CDialogUploadMenu(CMainDlg& dialog) : dialog(dialog) {}

    void ShowNotice(const std::string& text) override {
        dialog.ShowMessage(text, MenuText("OK"), std::string(), true, dlg_message, nullptr);
    }
    void GoToPage(int page) override { dialog.GoToPage(page); }
    // No loaded campaign counts as not custom.
    bool HoldsCustomCampaign() const override { return g_Campaign && !g_Campaign->IsDefault(); }
    // A message box without buttons: only the upload closes it.
    void OpenProgressDialog() override {
        dialog.ShowMessage(MenuText("SENDING_TO_SERVER"), std::string(), std::string(), true, dlg_upload_progress,
                           nullptr);
    }
    void CloseProgressDialog() override {
        // Each link from the dialog to the application may be null; if one is, closing does
        // nothing.
        CMainMenu* holder = dialog.GetMainMenu();
        CBoard* board = holder ? holder->GetBoard() : nullptr;
        if (board && board->GetApp())
            board->GetApp()->KillDialog(dlg_upload_progress);
    }
    void ClampScroll() override { dialog.ClampScroll(); }

private:
    CMainDlg& dialog;
};

}  // namespace

void CMainDlg::PrepareSolutionUpload() {
    // The braces fill SUploadFields by position. Its first three members are all bool references,
    // so swapping two would still compile and mix up the flags. The "::" picks the free function,
    // since inside the class the name means this method.
    CDialogUploadMenu menu(*this);
    ::PrepareSolutionUpload({mUploadRequested, mUploadFrameDrawn, mAutoSendLogin, mUploadLines, mUploadItems}, menu);
}

void CMainDlg::LoginFailureStep() {
    CDialogUploadMenu menu(*this);
    RunLoginFailureStep({mUploadRequested, mUploadFrameDrawn, mAutoSendLogin, mUploadLines, mUploadItems}, menu);
}

// The struct is passed by value but holds references, so what a step changes in the flags and
// lists is still there for the next frame's call.
void CMainDlg::UploadSolutions(bool waitForFrame) {
    CDialogUploadMenu menu(*this);
    UploadSolutionStep({mUploadRequested, mUploadFrameDrawn, mAutoSendLogin, mUploadLines, mUploadItems}, menu,
                       waitForFrame);
}
