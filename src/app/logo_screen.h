// The logo screen: plays the logo video once in the process, then hands over to the main menu.
#pragma once

#include <memory>
#include <vector>

#include "app/board_screen.h"

class CBoard;
class CImage;

class CLogoScreen : public CBoardScreen {
public:
    static constexpr const char* kLogoVideo = "logo.ogg";
    static constexpr size_t kMaxImages = 13;

    explicit CLogoScreen(CBoard* board);
    ~CLogoScreen() override;

    // The first time in the process: the logo video; once the player is idle, the main menu.
    void Update() override;
    // Escape or Space skip to the main menu; other keys are ignored.
    bool KeyDown(int key, bool shift, bool control, bool alt) override;
    // Any button skips to the main menu.
    bool MouseDown(int x, int y, int clickCount) override;

    // Images the screen keeps for its owner (at most kMaxImages); they go with it.
    bool AddImage(std::unique_ptr<CImage> image);
    size_t GetImageCount() const { return images.size(); }

    // Whether the logo video has been started in this process.
    static bool WasVideoPlayed();

private:
    void LeaveForMenu();

    CBoard* board = nullptr;
    std::vector<std::unique_ptr<CImage>> images;
};
