// The in-game menu: the main menu holder's dialog, opened on its options page for this interface.
// While it is shown the interface takes all room input; keys and the wheel go on to the dialog.
#include "app/game_interface.h"
#include "app/settings.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/main_menu.h"

CMainDlg* CGameInterface::MenuDialog() {
    return g_MainMenu ? g_MainMenu->GetDialog() : nullptr;
}

void CGameInterface::ShowMenu() {
    if (!g_MainMenu)
        return;
    // The holder puts its dialog on the room view only once and knows that it did, so that it is
    // never added twice nor deleted while still a child.
    g_MainMenu->Show();
    CMainDlg* dialog = MenuDialog();
    if (!dialog)
        return;
    menuShown = true;
    dialog->Open(this);
    dialog->SetVisible(true);
}

void CGameInterface::HideMenu(bool relayout) {
    if (!menuShown)
        return;
    menuShown = false;
    if (CMainDlg* dialog = MenuDialog())
        dialog->SetVisible(false);
    relayoutRequest = relayout;
}

void CGameInterface::ViewResized() {
    relayoutRequest = true;
}

void CGameInterface::CloseMenuForLeaving() {
    if (!menuShown)
        return;
    // The options' cancel puts back what the player changed, and hides the menu through HideMenu.
    if (CMainDlg* dialog = MenuDialog())
        dialog->ButtonDepress(mc_options_cancel);
    // Without a dialog that answers, the room must not go on swallowing input.
    HideMenu(false);
}

void CGameInterface::LayOutMenuPage() {
    if (CMainDlg* dialog = MenuDialog())
        dialog->LayoutPage();
}

void CGameInterface::MenuKeyDown(int key, bool shift, bool control, bool alt) {
    if (CMainDlg* dialog = MenuDialog())
        dialog->KeyDown(key, shift, control, alt);
}

void CGameInterface::MenuKeyUp(int key, bool shift, bool control, bool alt) {
    if (CMainDlg* dialog = MenuDialog())
        dialog->KeyUp(key, shift, control, alt);
}

void CGameInterface::MenuWheel(int delta) {
    if (CMainDlg* dialog = MenuDialog())
        dialog->MouseWheel(delta, false, false, false);
}

bool CGameInterface::StepMeterUnlocked() {
    CMainDlg* dialog = MenuDialog();
    return g_Settings && g_Settings->stepMeter && dialog && dialog->IsBonusAvailable("StepMeter", false);
}
