-- Welcome: the intro room. Nothing to solve; the two fish say hello and the room ends by itself
-- (Enter ends it sooner).
ON_ROOM_BEGIN
    Room():SetAsIntro()
    SLEEP 0.5
    AUTO_DLG welcome
    Room():SetSolved(50)
end
