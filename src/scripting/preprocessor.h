// The macro language of room scripts: upper-case keywords that declare event handlers and stand
// for recurring statements, turned into plain Lua. Everything else passes through unchanged.
#pragma once

#include <string>

// Handlers are numbered from `startCounter` on (OnLoad_0, OnMoveStart_1, On_Timer2, ...); the next
// free number is stored in `endCounter` when given, so that scripts loaded one after the other
// (a room's script and the idle script) do not define handlers of the same name.
std::string PreprocessRoomScript(const std::string& text, int startCounter = 0, int* endCounter = nullptr);
