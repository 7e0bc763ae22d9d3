-- Heavy Going: Guppy tries the anchor, Flounder knows better.
ON_ROOM_BEGIN
    SLEEP 1
    AUTO_DLG start
end

-- Guppy bumps against the anchor from above: a hint, at most twice.
ON_CRIT_FAIL Guppy
    sw = 1
    BR 1
        REG_BR
        if NO_DIALOG then
            AUTO_DLG stuck
        end
    end
end

ON_CRITTER_EXIT anchor
    if NO_DIALOG then
        AUTO_DLG gone
    end
end
