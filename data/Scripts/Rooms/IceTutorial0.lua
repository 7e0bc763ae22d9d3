-- Slow and Steady: Shelby in the simulator.
ON_ROOM_BEGIN
    SLEEP 1
    AUTO_DLG start
end

ON_STAR_COLLECT star
    if NO_DIALOG then
        AUTO_DLG star
    end
end
