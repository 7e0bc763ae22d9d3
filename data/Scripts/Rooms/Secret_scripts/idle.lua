-- The idle script, run after every room's own script. It makes the critters chat when the player
-- has been quiet for a while, and lets them remark on stars and on accidents when the room's own
-- script has nothing to say. Its lines are in Texts/Rooms/IdleChitChat.txt and in the characters'
-- Texts/Rooms/Generic<Name>.txt files.

-- Idle dialogues and the speakers each needs.
IDLE_DIALOGUES = {
    { name = "IdleChitChatGF1", needs = "gf" },
    { name = "IdleChitChatGF2", needs = "gf" },
    { name = "IdleChitChatG1", needs = "g" },
    { name = "IdleChitChatF1", needs = "f" },
    { name = "IdleChitChatC1", needs = "c" },
    { name = "IdleChitChatT1", needs = "t" },
    { name = "IdleChitChatVK1", needs = "vk" },
    { name = "IdleChitChatS1", needs = "s" },
    { name = "IdleChitChatGS1", needs = "gs" },
}

function IdleDialogueFits(entry)
    for i = 1, string.len(entry.needs) do
        if not CharacterPresent(string.sub(entry.needs, i, i)) then
            return false
        end
    end
    return true
end

-- A fitting idle dialogue, each one at most once per room; nil when none is left.
function PickIdleDialogue()
    globals.idleSaid = globals.idleSaid or {}
    local fitting = {}
    for i = 1, #IDLE_DIALOGUES do
        local entry = IDLE_DIALOGUES[i]
        if globals.idleSaid[entry.name] == nil and IdleDialogueFits(entry) then
            fitting[#fitting + 1] = entry.name
        end
    end
    if #fitting == 0 then
        return nil
    end
    local name = fitting[math.random(1, #fitting)]
    globals.idleSaid[name] = true
    return name
end

ON_IDLE_CHITCHAT
    if NO_DIALOG then
        local name = PickIdleDialogue()
        if name ~= nil then
            PlayDialogue(name, false)
        end
    end
end

ON_GENERIC_STAR
    local character = CharacterOf(who)
    if character ~= nil and NO_DIALOG then
        globals.starLines = (globals.starLines or 0) + 1
        PlayDialogue("Generic" .. character .. "Star" .. tostring(math.fmod(globals.starLines - 1, 2) + 1), false)
    end
end

-- Someone else in the room comments on the accident (the victim is dead, so never itself).
SPEAKING_ORDER = { "Guppy", "Flounder", "Colt", "T", "Virgil", "King", "Shelby" }

ON_GENERIC_DEATH
    if CharacterOf(victim) ~= nil then
        for i = 1, #SPEAKING_ORDER do
            local name = SPEAKING_ORDER[i]
            if CharacterPresent(CHARACTER_LETTERS[name]) then
                PlayDialogue("Generic" .. name .. "Death", true)
                break
            end
        end
    end
end
