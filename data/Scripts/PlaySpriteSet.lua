-- The second base script: playing the frames of a sprite-set folder on a room object.
--
-- An object whose representation is one sprite set (the generated seaweed, the starfish, the
-- animated props) can be switched to another folder of frames and animated from a script.

-- Shows frames 0 .. frames-1 of `folder` on object `objectId`, one run in `period` ticks, looping
-- when `cyclic`. Returns false when the object has no sprite set to play on.
function PlaySpriteSet(objectId, folder, frames, period, cyclic)
    local room = Room()
    if room == nil then
        return false
    end
    local object = room:GetObject(objectId)
    if object == nil then
        return false
    end
    local element = object:GetGrRepres():GetGrElem()
    if element == nil then
        return false
    end
    local set = element:AsGrElSpriteSet()
    if set == nil then
        return false
    end
    set:AnimSSSet(folder, frames, cyclic == true, period, room:GetTime())
    return true
end

-- Holds the sprite set of object `objectId` on its current frame.
function StopSpriteSet(objectId)
    local room = Room()
    local object = room and room:GetObject(objectId)
    local element = object and object:GetGrRepres():GetGrElem()
    local set = element and element:AsGrElSpriteSet()
    if set ~= nil then
        set:StopAnimation(room:GetTime())
    end
end
