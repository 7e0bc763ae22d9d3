// Telling the player that progress, settings or a position could not be saved (a full disk, a
// folder that may not be written). Each kind is told once, with the file and the reason, and again
// only after a save of that kind has succeeded in between: a full disk makes every later save fail
// too, and one box a save would stop the game at every room.
#pragma once

enum class ESaveKind { progress, settings, position };

// Called with every save's result, right after it: a failure takes its file and reason from the
// platform's record of the last save. Nothing is shown until the game asks for it: the editor's
// host reads the results itself.
void NoteSaveResult(ESaveKind kind, bool saved);

// The game's own start switches the boxes on.
void ShowSaveFailures(bool show);
