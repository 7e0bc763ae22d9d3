-- Prickly: Colt and the sea urchin.
ON_ROOM_BEGIN
    SLEEP 1
    AUTO_DLG start
end

ON_MOVE_START barrel
    DISABLE
    if NO_DIALOG then
        AUTO_DLG barrel
    end
end

ON_DEATH Colt
    START_DEATH_DLG ouch
    SAY c1
    STOP_DLG ouch
end
