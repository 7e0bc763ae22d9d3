-- Parking: the crate goes on the marked square.
ON_ROOM_BEGIN
    SLEEP 1
    AUTO_DLG start
end

-- The crate pushed past the mark and against the wall: the room cannot be won any more.
ON_MOVE_END crate
    if posX <= 2 and NO_DIALOG then
        DISABLE
        AUTO_DLG toofar
    end
end
