-- Torpedo Boat: T and the laser.
ON_ROOM_BEGIN
    SLEEP 1
    AUTO_DLG start
end

-- T steps into the beam and shrugs it off.
ON_MOVE_END T
    if Room():CountBeamsHittingObject(Room():GetObject(T)) > 0 and NO_DIALOG then
        DISABLE
        AUTO_DLG shell
    end
end

ON_DISAPPEAR torpedo
    AUTO_DLG away
end
