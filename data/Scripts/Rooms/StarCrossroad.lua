-- Buoyant: Guppy finds out what floats.
ON_ROOM_BEGIN
    SLEEP 1
    AUTO_DLG start
end

ON_MOVE_START float
    DISABLE
    if NO_DIALOG then
        AUTO_DLG float
    end
end

-- Trying to leave the water.
ON_CRIT_FAIL Guppy
    if posY <= Room():GetWaterLevel() + 1 then
        sw = 2
        BR_ONCE 2
            REG_BR
            AUTO_DLG surface
        end
    end
end
