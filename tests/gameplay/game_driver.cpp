/*
 * Turns words of a recorded solution into key presses on a running game. PlayWord maps a word to a
 * key and a count, Tap sends each press, and FramesUntil runs the loop through Frame until a
 * condition such as AtRest holds. They share no state of their own and read the active room
 * through its global, which may be empty. The fixture has to set up folders and clock before a
 * test builds its game.
 */
#include "game_driver.h"

#include <cstdlib>

#include "app/app.h"
#include "app/board.h"
#include "app/screen_mode.h"
#include "app/slideshow.h"
#include "graphics/representation/gr_representation.h"
#include "launcher/game_start.h"
#include "menus/profile/profile.h"
#include "platform/clock.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "room/model/room_object.h"

namespace gameplay {

namespace {

constexpr int kEnterKey = 13, kTabKey = 9, kSpaceKey = 32;
constexpr int kArrowKeys[] = {37, 39, 38, 40};  // L, R, U, D
// 100 frames are a second of game time.
constexpr int kMaxWaitFrames = 60000;
// Frames a held key waits for its move to start.
constexpr int kMaxHoldFrames = 5;

}  // namespace

void Frame(CGame& game) {
    bool updated = false;
    game.GetApp().UpdateAppStep(&updated);
    if (updated)
        game.GetApp().DrawScreen();
}

bool FramesUntil(CGame& game, const std::function<bool()>& done) {
    // The condition is tested before each frame, so one that already holds costs none; the test
    // after the loop covers the last frame.
    for (int i = 0; i < kMaxWaitFrames; ++i) {
        if (done())
            return true;
        Frame(game);
    }
    return done();
}

bool AtRest() {
    const CRoom* room = g_ActRoom.get();
    if (!room)
        return true;
    if (room->motionKind != 0)
        return false;
    for (int i = 0; i < room->GetObjectsCount(); ++i) {
        const CRoomObject* o = room->GetObject(i);
        // An animation whose end time has passed counts as finished, even if its state is still
        // set.
        if (o && o->IsPlaced() && o->GetGrRepres() && o->GetGrRepres()->animState != 0 &&
            o->GetGrRepres()->animEndTime > room->gameTime)
            return false;
    }
    return true;
}

void Tap(CGame& game, int key) {
    FramesUntil(game, AtRest);
    const int moves = g_ActRoom ? g_ActRoom->moves : 0;
    game.GetBoard().HandleKeyDown(key, false, false, false);
    // A move that starts raises the counter and ends the hold. A blocked key changes nothing, so
    // it is released after five frames.
    for (int i = 0; i < kMaxHoldFrames && g_ActRoom && g_ActRoom->moves == moves; ++i)
        Frame(game);
    game.GetBoard().HandleKeyUp(key, false, false, false);
    FramesUntil(game, AtRest);
}

bool PlayWord(CGame& game, const std::string& word) {
    if (word == "Enter")
        return Tap(game, kEnterKey), true;
    if (word == "Tab")
        return Tap(game, kTabKey), true;
    if (word == "Space")
        return Tap(game, kSpaceKey), true;
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '8')
        return Tap(game, word[0]), true;
    const std::string letters = "LRUD";
    const size_t dir = word.empty() ? std::string::npos : letters.find(word[0]);
    if (dir == std::string::npos)
        return false;
    // "R3" gives index 1, key 39 and three taps; a bare "R" gives one. Anything after the letter
    // must start with a number, or std::stoi throws.
    const int count = word.size() > 1 ? std::stoi(word.substr(1)) : 1;
    // The remaining taps are dropped once the room is left or lost.
    for (int i = 0; i < count && g_ActRoom && g_ActRoom->lostTime < 0; ++i)
        Tap(game, kArrowKeys[dir]);
    return true;
}

bool ReachedTheMenu(CGame& game) {
    CBoard& board = game.GetBoard();
    return FramesUntil(game, [&] { return board.GetMode() == sm_main_menu && board.GetSlideshow()->IsIdle(); });
}

void GameInHome::SetUp() {
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    platform::UseSteppedClock();
    SetProfilesFolder((home.path() / "profiles").string());
}

void GameInHome::TearDown() {
    SetProfilesFolder(std::string());
    platform::UseSystemClock();
}

}  // namespace gameplay
