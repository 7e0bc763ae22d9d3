/*
 * Compares the active profile's records with the rooms the service listed and queues the ones
 * where the profile is ahead. Each record passes the filters first, then the lookup by name, then
 * ReasonToSend, whose text key both admits the solution and becomes the end of its display line.
 */
#include "menus/online/collect_solutions.h"

#include "data/text_table.h"
#include "menus/campaign/result_text.h"
#include "menus/profile/profile.h"

namespace {
// The reason a solution is sent, as a text key; null when the service's is as good.
const char* ReasonToSend(const CRoomStats& record, const SRoomListEntry* held) {
    // Stars outrank moves. With 2 stars in 40 moves stored here, a service entry of 2 stars in 45
    // moves gives "LESS_MOVES", while one of 3 stars in 50 moves gives null although it took more
    // moves.
    if (!held)
        return "NEWLY_SOLVED";
    if (held->stars < record.bestStars)
        return "STARS_GAINED";
    if (held->stars == record.bestStars && held->moves > record.bestSolveMoves)
        return "LESS_MOVES";
    return nullptr;
}
}  // namespace

void CollectSolutionsToSend(const std::vector<SRoomListEntry>& serviceRooms, std::vector<std::string>& lines,
                            std::vector<SSolutionItem>& items) {
    lines.clear();
    items.clear();
    // The lists are emptied before this test, so without a profile the caller gets empty lists and
    // not old ones.
    if (!g_ActProfile)
        return;
    for (const auto& record : g_ActProfile->GetRecords()) {
        std::string room = record->roomName;
        if (room.find("Bonuses") != std::string::npos)
            continue;
        // The search starts at index 4: "Cave.txt" becomes "Cave", while "Abc.txt" has its match
        // at 3 and stays whole.
        const size_t txt = room.find(".txt", 4);
        if (txt != std::string::npos)
            room.erase(txt, 4);
        if (!record->HasSolution())
            continue;
        const SRoomListEntry* held = nullptr;
        // The match is exact, including case, and the first entry of that name counts.
        for (const SRoomListEntry& entry : serviceRooms)
            if (entry.name == room) {
                held = &entry;
                break;
            }
        const char* reason = ReasonToSend(*record, held);
        if (!reason)
            continue;
        SSolutionItem item{room, std::string()};
        EncryptWithResultPassphrase(*record, item.encryptedSolution);
        // `item` is moved from here, so the lines below use `room`.
        items.push_back(std::move(item));
        const std::string title = g_TextTable ? g_TextTable->GetRoomTitle(room) : std::string();
        lines.push_back(title + " - " + (g_TextTable ? g_TextTable->GetText(reason) : std::string(reason)));
    }
}
