// The solutions of the active profile that the online service does not hold yet, or holds a worse one of.
#pragma once

#include <string>
#include <vector>

#include "menus/online/online_service.h"

// Fills `lines` and `items` in step (line i describes item i): the rooms with a stored solution
// that the service's list lacks, or lists with fewer stars, or with as many stars and more moves.
// Bonus rooms are never sent.
void CollectSolutionsToSend(const std::vector<SRoomListEntry>& serviceRooms, std::vector<std::string>& lines,
                            std::vector<SSolutionItem>& items);
