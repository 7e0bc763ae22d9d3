// What the room view asks of the screens it hosts, and of the game around the room.
//
// The room view hands each frame and each input to the screen object of its current mode. The
// screens (logo, main menu holder, campaign map, in-room interface) implement CBoardScreen; the
// room view owns them once they are given to it. Everything here is optional: the editor start
// makes no screen and installs no service, and the room view then runs the active room alone.
#pragma once

#include <functional>
#include <string>

namespace Sexy {
class Graphics;
}

class CBoardScreen {
public:
    virtual ~CBoardScreen() = default;

    // The room view enters the screen's mode; `previousMode` is the mode it comes from.
    virtual void Enter(int /*previousMode*/) {}
    virtual void Update() {}
    virtual void Draw(Sexy::Graphics* /*g*/) {}
    // The room view took a new size: the screen lays itself out for it, whether its mode is current or not.
    virtual void ViewResized() {}

    // Input: true when the screen took it (the room behind it then gets nothing).
    virtual bool MouseMove(int /*x*/, int /*y*/) { return false; }
    virtual bool MouseDown(int /*x*/, int /*y*/, int /*clickCount*/) { return false; }
    virtual bool MouseUp(int /*x*/, int /*y*/, int /*clickCount*/) { return false; }
    virtual bool MouseWheel(int /*delta*/) { return false; }
    virtual bool KeyDown(int /*key*/, bool /*shift*/, bool /*control*/, bool /*alt*/) { return false; }
    virtual bool KeyUp(int /*key*/, bool /*shift*/, bool /*control*/, bool /*alt*/) { return false; }
};

// The in-room interface drawn around the room: besides the screen operations it draws a background
// behind the room, has an in-game menu that blocks the room's input, and steps with the room.
class CRoomInterfaceScreen : public CBoardScreen {
public:
    virtual void DrawBackground(Sexy::Graphics* /*g*/) {}
    virtual bool IsMenuShown() const { return false; }
    // Closes the in-game menu as its cancel button would.
    virtual void CloseMenu() {}
};

// Services of the campaign, the profiles and the menus that the room view calls; each is skipped
// while it is not installed.
struct SBoardServices {
    // The campaign leaves the active room (solved or not); it replaces or deletes the room.
    std::function<void(bool solved, bool keepSounds)> leaveRoom;
    // The campaign restarts the active room from its beginning.
    std::function<void()> restartRoom;
    // Whether the campaign's queue of rooms to play is empty (true without a campaign).
    std::function<bool()> isRoomQueueEmpty;
    // The campaign asked to go to the main menu instead of its map; reading does not clear it.
    std::function<bool()> isMainMenuRequested;
    std::function<void()> clearMainMenuRequest;
    // Saves the active profile's statistics.
    std::function<void()> saveProfileStats;
    // Deletes the active profile (its statistics are saved once more).
    std::function<void()> releaseProfile;
    // Whether a bonus item of the gallery is unlocked, and unlocking (and saving) one.
    std::function<bool(const std::string&)> isBonusUnlocked;
    std::function<void(const std::string&)> setBonusUnlocked;
    // Sends the stored solutions to the online service, when the menu's dialog exists.
    std::function<void()> uploadSolutions;
};
extern SBoardServices g_BoardServices;
