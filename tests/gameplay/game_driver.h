// Driving the whole game as a player would, through its application loop and the room view's input,
// on a stepped clock: frames, waits, and the keys of a recorded solution.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

class CGame;

namespace gameplay {

// One turn of the application's loop; it draws whenever an update ran, as the loop does.
void Frame(CGame& game);
// Frames until `done` holds, at most about ten minutes of game time; whether it came to hold.
bool FramesUntil(CGame& game, const std::function<bool()>& done);
// No move, fall or animation of the active room is running (true without a room).
bool AtRest();
// Presses and releases a key once the room is at rest, holding it until the move it asks for starts.
void Tap(CGame& game, int key);
// One word of a recorded solution: L, R, U, D with an optional count, 1 to 8, Tab, Space, Enter.
// False for a word it does not know.
bool PlayWord(CGame& game, const std::string& word);
// The logo screen has handed over to the main menu (after its film, which plays once in a process).
bool ReachedTheMenu(CGame& game);

// A test of the whole game in a home of its own: the game keeps its settings and profiles in the
// test's temporary folder, and runs on the stepped clock.
class GameInHome : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    test::TempDir home;
};

}  // namespace gameplay
