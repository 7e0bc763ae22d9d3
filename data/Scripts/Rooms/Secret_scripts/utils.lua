-- The third base script: dialogue, fades and small questions about objects, as the room-script
-- macros and the idle script use them.

-- Makes `name` the room's current dialogue. With an absolute end tick (from SURVIVE) the dialogue
-- counts as persistent until then, so its lines play on through an undo; without one it has no
-- end. A death dialogue may start in a room that is already lost.
function StartDlg(name, absTime, death)
    local room = Room()
    local duration = -1
    if absTime ~= nil then
        duration = math.max(0, absTime - room:GetTime())
    end
    room:GetRoomSound():StartDlg(name, duration, death == true)
end

-- Stops the current dialogue; with a name, only when that dialogue is the current one.
function StopDlg(name)
    local sound = Room():GetRoomSound()
    if name == nil or sound:GetCurrentDlg() == name then
        sound:StopDlg()
    end
end

-- Waits, inside a handler, until the sound of a said line has ended.
local function waitForLine(handle)
    if handle ~= nil and handle ~= -1 and coroutine.running() ~= nil then
        coroutine.yield("sound_end", handle)
    end
    return handle
end

-- Says the line `line` of the current dialogue (its key is the dialogue name, "-" and `line`),
-- spoken by the critter its record names, and waits for it to end.
function Say(line)
    return waitForLine(Room():GetRoomSound():Say(line))
end

-- The same, with the speaker turned to face the player while it talks.
function SayToPlayer(line)
    local speaker = Room():GetRoomSound():CritterToSayThis(line)
    if speaker >= 0 then
        Room():LookAtPlayer(speaker)
    end
    local handle = waitForLine(Room():GetRoomSound():Say(line))
    if speaker >= 0 then
        Room():LookFromPlayer(speaker)
    end
    return handle
end

-- Says `line` by the object with index `index`, shown in the colour of the letter `speaker`.
function ObjectSay(line, index, speaker)
    return waitForLine(Room():GetRoomSound():Say(line, index, speaker))
end

-- Fades the play screen to black or white over `seconds`.
function FadeToBlack(seconds)
    local interface = GetGameInterface()
    if interface ~= nil then
        interface:FadeToBlack(seconds)
    end
end

function FadeToWhite(seconds)
    local interface = GetGameInterface()
    if interface ~= nil then
        interface:FadeToWhite(seconds)
    end
end

-- The cell of the object with index `id`; -1 when there is no such object.
function ObjectX(id)
    local object = Room():GetObject(id)
    if object == nil then
        return -1
    end
    return object:GetX()
end

function ObjectY(id)
    local object = Room():GetObject(id)
    if object == nil then
        return -1
    end
    return object:GetY()
end

-- Whether two one-cell objects stand side by side (not diagonally).
function NextTo(a, b)
    local dx = math.abs(ObjectX(a) - ObjectX(b))
    local dy = math.abs(ObjectY(a) - ObjectY(b))
    return ObjectX(a) >= 0 and ObjectX(b) >= 0 and dx + dy == 1
end

-- The name of the room's current dialogue, "" when none.
function CurrentDlg()
    return Room():GetRoomSound():GetCurrentDlg()
end

-- Plays every line of the dialogue `name` in order (the lines name-x1, name-x2, ... where x is the
-- speaker's letter), as the AUTO_DLG macro does for a dialogue named in the script text. The room
-- is asked anew after every wait: an undo may have replaced it meanwhile.
function PlayDialogue(name, death)
    StartDlg(name, nil, death)
    local index = 1
    while CurrentDlg() == name and Room():GetRoomSound():CanSay(index) do
        waitForLine(Room():GetRoomSound():SayAuto(index))
        index = index + 1
        if CurrentDlg() == name then
            Sleep(0.25)
        end
    end
    if CurrentDlg() == name then
        StopDlg()
    end
end

-- The characters: critter type to name and to speaker letter.
CHARACTER_NAMES = {
    [Enums.ct_small_fish] = "Guppy",
    [Enums.ct_big_fish] = "Flounder",
    [Enums.ct_seahorse] = "Colt",
    [Enums.ct_sea_turtle] = "T",
    [Enums.ct_small_crab] = "Virgil",
    [Enums.ct_big_crab] = "King",
    [Enums.ct_snail] = "Shelby",
}

CHARACTER_LETTERS = {
    Guppy = "g", Flounder = "f", Colt = "c", T = "t", Virgil = "v", King = "k", Shelby = "s",
}

-- The character name of the critter with object index `id`, nil for anything else.
function CharacterOf(id)
    local object = Room():GetObject(id)
    if object == nil or not object:IsCritter() then
        return nil
    end
    return CHARACTER_NAMES[object:AsCritter():GetCritType()]
end

-- Whether the character with speaker letter `letter` is in the room and alive.
function CharacterPresent(letter)
    local critter = Room():GetCritterByChar(string.byte(letter))
    return critter ~= nil and critter:IsPlaced() and not critter:IsDead()
end
