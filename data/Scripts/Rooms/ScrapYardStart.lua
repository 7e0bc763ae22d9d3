-- Crab Walk: King and Virgil in the scrap yard.
ON_ROOM_BEGIN
    SLEEP 1
    AUTO_DLG start
end

ON_MOVE_START post
    DISABLE
    if NO_DIALOG then
        AUTO_DLG post
    end
end
