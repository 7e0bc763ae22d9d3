-- Starfish Trail: the move counter matters here.
ON_ROOM_BEGIN
    SLEEP 1
    AUTO_DLG start
end

ON_STAR_COLLECT star1
    if NO_DIALOG then
        AUTO_DLG star
    end
end

ON_STAR_COLLECT star2
    if NO_DIALOG then
        AUTO_DLG star
    end
end

-- A warning when few moves are left.
ON_TIMER 1
    if Room():GetMaxMoves() - Room():GetNMoves() == 5 and NO_DIALOG then
        DISABLE
        AUTO_DLG hurry
    end
end

-- The last move is spent: say so, and how to go on, instead of leaving the room silent.
ON_ROOM_LOST
    if Room():GetMaxMoves() > 0 and Room():GetNMoves() >= Room():GetMaxMoves() then
        START_DEATH_DLG nomoves
        SAY g1
        STOP_DLG nomoves
    end
end
