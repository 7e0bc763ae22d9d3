-- The Pearl: the room is won when Shelby touches the pearl.
ON_ROOM_BEGIN
    SLEEP 1
    AUTO_DLG start
end

ON_STABLE_STATE
    if Room():HowLongIsRoomSolved() < 0 and NextTo(Shelby, pearl) then
        DISABLE
        Room():SetSolved(150)
        START_DLG pearl
        SAY_TO_PLAYER s1
        SAY g2
        STOP_DLG pearl
    end
end
