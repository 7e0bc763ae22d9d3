// What a room's lines speak of stays in view while they are said: the subtitle band grows up from the
// room's bottom edge, one line of text for each line said, and the things spoken of lie above it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game_data.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/model/shape.h"
#include "rules_rooms.h"
#include "support/temp_dir.h"

namespace {

// The room view's subtitle band: 24 pixels of text and 4 of padding for each one-line subtitle, and 8
// round them all. The cell is the largest the view fits, 36 pixels, which it takes in any window from
// 640 x 480 up; a larger cell only makes the band cover less of the room.
constexpr int kSubtitleHeight = 24 + 4;
constexpr int kBandPadding = 8;
constexpr int kCell = 36;

// The lines of one dialogue in the room's dialogue file: those whose key starts with its name.
int LinesOf(const std::string& dialogueFile, const std::string& dialogue) {
    std::ifstream in(gamedata::DataFolder() / dialogueFile);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(dialogue + "-", 0) == 0)
            ++count;
    return count;
}

struct SSpokenOf {
    const char* room;
    const char* dialogueFile;
    const char* dialogue;
    std::vector<std::string> things;
};

const SSpokenOf kSpokenOf[] = {
    // Shelby on the floor and the pearl on the far side of the wall, of which both dialogues speak.
    {"Rooms/Ubercritter.txt", "Texts/Rooms/Ubercritter.txt", "start", {"Shelby", "pearl"}},
    {"Rooms/Ubercritter.txt", "Texts/Rooms/Ubercritter.txt", "pearl", {"Shelby", "pearl"}},
};

class LinesInView : public RulesTest {};

TEST_F(LinesInView, TheThingsALineSpeaksOfLieAboveItsSubtitles) {
    test::ScopedWorkingDir inData(gamedata::DataFolder());
    for (const SSpokenOf& spoken : kSpokenOf) {
        const int lines = LinesOf(spoken.dialogueFile, spoken.dialogue);
        ASSERT_GT(lines, 0) << spoken.dialogue;
        const int band = lines * kSubtitleHeight + kBandPadding;
        ASSERT_TRUE(LoadRoomFile(spoken.room)) << spoken.room;
        const CRoom& room = *g_ActRoom;
        for (const std::string& name : spoken.things) {
            const CRoomObject* thing = room.GetObject(name);
            ASSERT_TRUE(thing) << spoken.room << ": " << name;
            const int below = room.ySize - (thing->GetY() + thing->GetShape()->GetYSize());
            EXPECT_GE(below * kCell, band) << spoken.room << ": the lines \"" << spoken.dialogue << "\" cover " << name;
        }
    }
}

}  // namespace
