// One room's statistics record of a profile: the current attempt, the totals, the first and the
// best solve, the saved positions and the joker placed on the room.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class CRoomStats {
public:
    // The best solution of a record that has none: the marker alone.
    static constexpr const char* kNoSolution = "*";

    explicit CRoomStats(const std::string& room);

    void ResetCurrentAttempt();
    // Adds the current attempt to the totals; true when it is a new best solve.
    bool RecordAttempt(bool solved, int stars, int starsInRoomNow, int movesOfAttempt, const std::string& moveList);

    // A room counts as solved for the profile when its best time is not 0.
    bool IsSolved() const { return bestTime != 0; }
    bool HasSolution() const { return bestSolution != kNoSolution; }

    int GetSavedPositionCount() const { return int(savedPositions.size()); }
    // The number of the saved position at that index; for the count itself, the next free number
    // (one past the last, 0 for none); -1 otherwise.
    int GetNextSaveNumber(int index) const;
    void AddSave(int number);
    void RemoveSave(int index);

    // The fields line: a space before each value, no line end.
    void Write(std::ostream& out) const;
    // Reads the fields line as a file of that version wrote it; false when it is cut short.
    bool Read(std::istream& in, int version);

    std::string roomName;
    bool intro = false;
    int32_t time = 0, undos = 0, moves = 0;
    int32_t starsInRoom = 0;
    int32_t attempts = 0;
    int32_t totalTime = 0, totalUndos = 0, totalMoves = 0;
    int32_t firstStars = 0, firstAttempt = 0, firstTime = 0, firstUndos = 0, firstMoves = 0;
    int32_t bestStars = 0, bestAttempt = 0, bestTime = 0, bestUndos = 0, bestMoves = 0;
    int32_t fewestMoves = 0;
    int32_t bestSolveMoves = 0;
    std::string bestSolution = kNoSolution;
    int32_t currentSave = -1;
    int32_t joker = 0;
    std::vector<int32_t> savedPositions;
};
