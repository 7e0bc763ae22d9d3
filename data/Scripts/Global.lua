-- The first base script, run in every fresh script state before any room script.
--
-- It defines the names that the room-script macros expand to: event and timer registration,
-- disabling handlers, sleeping and surviving an undo, the shared `globals` table and the two
-- functions that save the script state with the room.
--
-- Rules every script of the game keeps, so that its state can be saved at any moment:
--   * `globals` holds plain values only (numbers, strings, booleans and tables of them);
--   * no bound game object and no pairs/ipairs loop is kept in a local across a Sleep or a wait.

-- State shared by all handlers of a room. The macro language keeps its branch counters here.
globals = {}
globals.brArray = {}
globals.br_time = 0

-- The branch selector of the BR macros; room scripts set it before a branch block.
sw = 0

-- The active room, or nil outside a room.
function Room()
    return GetActRoom()
end

-- Runs the global function `name` whenever the game event number `n` is raised. The number is
-- passed as text: the event manager takes a number for a periodic registration instead.
function OnEvent(n, name)
    lut.g_event_manager():register_func(tostring(n), name)
end

-- Runs the global function `name` every `period` seconds of room time.
function OnTimer(period, name)
    lut.g_event_manager():register_func(period, name)
end

-- Ends the registration that called the running handler (its id is the handler's first argument).
function Disable(id)
    lut.g_event_manager():unregister(id)
end

-- Ends the registration for good: it stays off even when an undo brings back an older state.
function GlobalDisable(id)
    lut.g_event_manager():add_to_ignored(id)
end

-- Suspends the running handler for `seconds` of room time.
function Sleep(seconds)
    coroutine.yield("sleep", seconds)
end

-- Room ticks per second (a tick is 10 ms).
TICKS_PER_SECOND = 100

-- Lets the next wait of the running handler survive an undo for `seconds` from now, and returns
-- that moment as an absolute room tick (StartDlg takes it as the end of a persistent dialogue).
function Survive(id, seconds)
    local until_tick = Room():GetTime() + math.floor(seconds * TICKS_PER_SECOND)
    lut.g_event_manager():set_survive_time(id, until_tick)
    return until_tick
end

-- Lua text for one plain value; tables are written with their keys in sorted order so that
-- equal states give equal texts. Values of other kinds (functions, game objects) are dropped.
local function serialize(value, indent)
    local kind = type(value)
    if kind == "number" then
        if value ~= value or value == math.huge or value == -math.huge then
            return "0"
        end
        return string.format("%.17g", value)
    elseif kind == "string" then
        return string.format("%q", value)
    elseif kind == "boolean" then
        return value and "true" or "false"
    elseif kind == "table" then
        local keys = {}
        for k in pairs(value) do
            local kk = type(k)
            if kk == "number" or kk == "string" then
                keys[#keys + 1] = k
            end
        end
        table.sort(keys, function(a, b)
            if type(a) == type(b) then
                return a < b
            end
            return type(a) == "number"
        end)
        local parts = {}
        for _, k in ipairs(keys) do
            local text = serialize(value[k], indent .. " ")
            if text ~= nil then
                local key = type(k) == "number" and ("[" .. serialize(k, "") .. "]") or ("[" .. string.format("%q", k) .. "]")
                parts[#parts + 1] = indent .. " " .. key .. " = " .. text
            end
        end
        if #parts == 0 then
            return "{}"
        end
        return "{\n" .. table.concat(parts, ",\n") .. "\n" .. indent .. "}"
    end
    return nil
end

-- The global state as Lua text that restores it when run.
function saveGlobals()
    return "globals = " .. serialize(globals, "") .. "\n"
end

-- The room script's state as Lua text that restores it when run. It always carries
-- __had_begin__: undo and loading raise no OnStart again, and the timers and named timers of the
-- macro language do nothing until it is set.
function save()
    local text = saveGlobals() .. "sw = " .. serialize(sw, "") .. "\n"
    if __had_begin__ then
        text = text .. "__had_begin__ = true\n"
    end
    return text
end
