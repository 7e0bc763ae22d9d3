/*
 * Folds each finished attempt into a room's totals and its first and best solve, and carries the
 * lasting fields as one line of text. That line leaves out the current attempt, the intro mark and
 * the saved positions. RecordAttempt keeps the attempt's counters, so ResetCurrentAttempt must run
 * before the next attempt or they are added twice.
 */
#include "menus/profile/room_stats.h"

#include <algorithm>

CRoomStats::CRoomStats(const std::string& room) : roomName(room) {}

void CRoomStats::ResetCurrentAttempt() {
    time = undos = moves = 0;
}

bool CRoomStats::RecordAttempt(bool solved, int stars, int starsInRoomNow, int movesOfAttempt,
                               const std::string& moveList) {
    // A solve stores the attempt number after it was raised, so it is at least 1 and 0 means
    // unsolved.
    const bool solvedBefore = firstAttempt > 0;
    const bool newBest =
        solved && (!solvedBefore || stars > bestStars || (stars == bestStars && movesOfAttempt < bestSolveMoves));
    ++attempts;
    totalTime += time;
    totalUndos += undos;
    totalMoves += moves;
    starsInRoom = starsInRoomNow;
    if (!solved)
        return false;
    const auto takeBest = [&] {
        bestStars = stars;
        bestAttempt = attempts;
        bestTime = totalTime;
        bestUndos = totalUndos;
        bestMoves = totalMoves;
    };
    if (!solvedBefore) {
        firstStars = stars;
        firstAttempt = attempts;
        firstTime = totalTime;
        firstUndos = totalUndos;
        firstMoves = totalMoves;
        takeBest();
        fewestMoves = bestSolveMoves = movesOfAttempt;
        bestSolution = kNoSolution + moveList;
        return newBest;
    }
    // Counts solves with fewer stars too: 2 stars in 40 moves, then 1 star in 30, gives 30 here
    // while bestSolveMoves stays 40.
    fewestMoves = std::min(fewestMoves, movesOfAttempt);
    if (stars > bestStars) {
        takeBest();
        bestSolveMoves = movesOfAttempt;
        bestSolution = kNoSolution + moveList;
    } else if (stars == bestStars && movesOfAttempt < bestSolveMoves) {
        // bestAttempt and the best totals stay with the solve that first reached these stars.
        bestSolveMoves = movesOfAttempt;
        bestSolution = kNoSolution + moveList;
    }
    return newBest;
}

int CRoomStats::GetNextSaveNumber(int index) const {
    // With saves 2 and 5, index 1 gives 5 and index 2 gives 6.
    if (index == GetSavedPositionCount())
        return savedPositions.empty() ? 0 : savedPositions.back() + 1;
    if (index >= 0 && index < GetSavedPositionCount())
        return savedPositions[size_t(index)];
    return -1;
}

void CRoomStats::AddSave(int number) {
    savedPositions.push_back(number);
}

void CRoomStats::RemoveSave(int index) {
    if (index >= 0 && index < GetSavedPositionCount())
        savedPositions.erase(savedPositions.begin() + index);
}

// Read takes the values in this same order, so both lists must change together.
void CRoomStats::Write(std::ostream& out) const {
    for (int32_t v : {starsInRoom, attempts, totalTime, totalUndos, totalMoves, firstStars, firstAttempt, firstTime,
                      firstUndos, firstMoves, bestStars, bestAttempt, bestTime, bestUndos, bestMoves, fewestMoves,
                      bestSolveMoves, currentSave, joker})
        out << ' ' << v;
    out << ' ' << bestSolution;
}

bool CRoomStats::Read(std::istream& in, int version) {
    for (int32_t* v : {&starsInRoom, &attempts, &totalTime, &totalUndos, &totalMoves, &firstStars, &firstAttempt,
                       &firstTime, &firstUndos, &firstMoves, &bestStars, &bestAttempt, &bestTime, &bestUndos,
                       &bestMoves, &fewestMoves, &bestSolveMoves})
        in >> *v;
    if (version == 1) {
        int32_t skipped = 0;
        in >> skipped;
    }
    in >> currentSave;
    if (version >= 4)
        in >> joker;
    if (version >= 3)
        in >> bestSolution;
    // A failed read makes the later ones fail too, so one test at the end covers the whole line.
    return bool(in);
}
