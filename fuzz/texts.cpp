// Texts of the game's data that are read by hand: room scripts, campaign maps and the online
// service's answers.
#include <algorithm>
#include <string>
#include <vector>

#include "data/data_stream.h"
#include "fuzz_bodies.h"
#include "menus/campaign/campaign.h"
#include "menus/online/online_service.h"
#include "scripting/preprocessor.h"

namespace fuzz {

int RoomScript(const uint8_t* data, size_t size) {
    int endCounter = 0;
    PreprocessRoomScript(std::string(AsText(data, size)), 0, &endCounter);
    return 0;
}

// Read as the campaign reads its map file: tabs as spaces, the heading line skipped.
int CampaignMap(const uint8_t* data, size_t size) {
    std::string text(AsText(data, size));
    std::replace(text.begin(), text.end(), '\t', ' ');
    CStrDataStream s;
    s.SetText(std::move(text));
    std::string type, key, value;
    s.ReadItem(type, key, value);
    CCampaign campaign("fuzz", nullptr);
    campaign.ParseMap(s);
    return 0;
}

int ServiceAnswers(const uint8_t* data, size_t size) {
    const std::string answer(AsText(data, size));
    ParseLoginAnswer(answer);
    std::vector<SRoomListEntry> list;
    ParseRoomList(answer, list);
    return 0;
}

}  // namespace fuzz
