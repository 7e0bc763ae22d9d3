-- First Steps: Guppy learns to swim and to push.
ON_ROOM_BEGIN
    SLEEP 1
    AUTO_DLG start
end

-- The pebble drops into the hole: one remark, once.
ON_FALL_END pebble
    DISABLE
    if NO_DIALOG then
        AUTO_DLG pebble
    end
end
