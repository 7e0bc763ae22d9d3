// The room view's screen for the main menu: it owns the main menu dialog and shows it over the
// room view, draws the cross-fading picture behind it, keeps the menu music playing, passes keys
// and the wheel on to the dialog, and carries out the dialog's requests to leave the menu.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/board_screen.h"

class CBoard;
class CImage;
class CMainDlg;
class CSpriteSet;

class CMainMenu : public CBoardScreen {
public:
    // Frames of the background last this many updates each.
    static constexpr int kUpdatesPerFrame = 50;

    // The background is a counted reference of the sprite-set cache (null: a flat colour).
    CMainMenu(CBoard* board, CSpriteSet* background);
    ~CMainMenu() override;
    CMainMenu(const CMainMenu&) = delete;
    CMainMenu& operator=(const CMainMenu&) = delete;

    // Puts the dialog on the room view, creating it the first time.
    void Show();
    // Show, then open the dialog as the main menu; the room view calls it on entering the menu.
    void Open();
    void HideDialog();
    void GoToCampaignMap();
    void Quit();
    void StartPicturePuzzle(const std::string& imageFile, const std::string& bonusKey, int gridX, int gridY);
    // Takes the dialog off the room view, gives the background back and deletes the dialog.
    void Release();

    CBoard* GetBoard() const { return mBoard; }
    // Null until the first Show.
    CMainDlg* GetDialog() const { return mDialog.get(); }
    bool IsShown() const { return mShown; }
    int GetUpdateCounter() const { return mUpdateCounter; }

    // The room view's screen operations (mode 2).
    void Enter(int previousMode) override;
    void Update() override;
    void Draw(Sexy::Graphics* g) override;
    bool MouseWheel(int delta) override;
    bool KeyDown(int key, bool shift, bool control, bool alt) override;
    bool KeyUp(int key, bool shift, bool control, bool alt) override;
    // A shown dialog is laid out again for the new view.
    void ViewResized() override;

private:
    struct SStretchedFrame;

    void DetachDialog();
    SStretchedFrame* Stretched(CImage* image, int x, int y, int w, int h);
    void DrawStretched(CImage* image, int x, int y, int w, int h);
    bool CrossFade(CImage* base, CImage* overlay, int x, int y, int w, int h, int fade);

    int32_t mUpdateCounter = 0;
    CBoard* mBoard = nullptr;
    CSpriteSet* mBackground = nullptr;
    std::unique_ptr<CMainDlg> mDialog;
    bool mShown = false;
    // The two frames of the cross-fade as last stretched onto the screen, and the count of their uses.
    std::array<std::unique_ptr<SStretchedFrame>, 2> mStretched;
    int64_t mStretchedUses = 0;
    // For the pair of stretches `mFadeDiffersOf` (their numbers, smaller first): for each row of the
    // screen, whether each of its pieces differs between the two.
    std::array<int64_t, 2> mFadeDiffersOf = {0, 0};
    std::vector<uint8_t> mFadeDiffers;
};

// The holder while one exists (the room view owns it); the in-room interface reaches the dialog
// through it.
extern CMainMenu* g_MainMenu;

// A holder for the room view with the menu's background picture from the sprite-set cache.
std::unique_ptr<CMainMenu> CreateMainMenu(CBoard* board);
