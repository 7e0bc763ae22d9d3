/*
 * Starts the logo video on the first update that finds a slideshow, and switches the board to the
 * main menu once that player is idle. Escape, Space or a mouse press takes the same exit early.
 * The played flag belongs to the whole process, so a later logo screen starts no video and leaves
 * as soon as the player is idle.
 */
#include "app/logo_screen.h"

#include "app/board.h"
#include "app/slideshow.h"
#include "framework/key_codes.h"
#include "graphics/image.h"

namespace {

// Process-wide: coming back to the logo later goes straight on to the menu.
bool g_LogoVideoPlayed = false;

}  // namespace

CLogoScreen::CLogoScreen(CBoard* owner) : board(owner) {}

CLogoScreen::~CLogoScreen() = default;

bool CLogoScreen::WasVideoPlayed() {
    return g_LogoVideoPlayed;
}

bool CLogoScreen::AddImage(std::unique_ptr<CImage> image) {
    if (!image || images.size() >= kMaxImages)
        return false;
    images.push_back(std::move(image));
    return true;
}

void CLogoScreen::Update() {
    CSlideshow* player = board ? board->GetSlideshow() : nullptr;
    if (!player)
        return;
    if (!g_LogoVideoPlayed) {
        g_LogoVideoPlayed = true;
        player->PlayVideo(kLogoVideo, true);
    }
    if (player->IsIdle())
        LeaveForMenu();
}

void CLogoScreen::LeaveForMenu() {
    // Stopped before the switch, since a skip can come while the video still runs.
    if (CSlideshow* player = board ? board->GetSlideshow() : nullptr)
        player->Stop();
    if (board)
        board->SetMode(sm_main_menu);
}

bool CLogoScreen::KeyDown(int key, bool, bool, bool) {
    if (key != Sexy::KEYCODE_ESCAPE && key != Sexy::KEYCODE_SPACE)
        return false;
    LeaveForMenu();
    return true;
}

bool CLogoScreen::MouseDown(int, int, int) {
    LeaveForMenu();
    return true;
}
