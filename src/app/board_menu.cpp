// The room view's main menu screen: the game makes it here; the editor start never does.
#include "app/board.h"
#include "app/board_screen.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/main_menu.h"

void CBoard::CreateMainMenu() {
    if (mainMenu || editorFlag)
        return;
    SetMainMenu(::CreateMainMenu(this));
    // The services reach the dialog through the holder, which lives as long as the room view.
    g_BoardServices.uploadSolutions = [] {
        if (g_MainMenu && g_MainMenu->GetDialog())
            g_MainMenu->GetDialog()->UploadSolutions(false);
    };
    g_BoardServices.isBonusUnlocked = [](const std::string& name) {
        return g_MainMenu && g_MainMenu->GetDialog() && g_MainMenu->GetDialog()->IsBonusUnlocked(name);
    };
    g_BoardServices.setBonusUnlocked = [](const std::string& name) {
        if (g_MainMenu && g_MainMenu->GetDialog())
            g_MainMenu->GetDialog()->SetBonusUnlocked(name, true);
    };
}
