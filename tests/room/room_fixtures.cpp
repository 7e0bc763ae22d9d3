/*
 * Builds rooms for the tests, turns them into text and back, and writes placeholder pictures for
 * their artwork. AddItem and AddCritter put single objects into a room, and MakeFullRoom uses them
 * for a room with many kinds of content. RoomText and RoomFromText are counterparts, so a room can
 * be compared by its text after a round trip. RoomTest surrounds each test with the doubles that
 * the room model calls, so rooms should be built and released between its SetUp and TearDown.
 */
#include "room_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "data/data_stream.h"
#include "framework/image.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/representation/gr_representation.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/model/selection.h"

namespace fixtures {

// The room takes ownership, and the returned pointer only observes the critter. The room's critter
// list is not rebuilt here: callers that need it call RebuildCritterList after their last critter.
CCritter* AddCritter(CRoom& room, ECritterType type, ECritterClass critClass, int x, int y) {
    auto critter = std::make_unique<CCritter>(type, &room);
    critter->SetCritClass(critClass);
    critter->ShapeLocked(critClass != cc_snake);  // as the editor creates them
    critter->CreateShape(1, 1);
    critter->GetShape()->SetField(0, 0);
    // Taken before the move, which leaves the unique_ptr empty.
    CCritter* observed = critter.get();
    room.AddObject(std::move(critter));
    room.PlaceObjectXY(observed, x, y);
    return observed;
}

// The item is a solid w by h block. It gets its shape before it is placed, and the returned
// pointer stays valid only while the room keeps the item.
CRoomObject* AddItem(CRoom& room, int weight, int x, int y, int w, int h) {
    auto item = std::make_unique<CRoomObject>(&room);
    item->SetType(rot_item);
    item->SetWeight(weight);
    item->CreateShape(w, h);
    item->GetShape()->FillRect(0, 0, w, h);
    CRoomObject* observed = item.get();
    room.AddObject(std::move(item));
    room.PlaceObjectXY(observed, x, y);
    return observed;
}

// The order of creation is part of the contract, because tests refer to objects by index: the
// walls are 0, the items 1 to 7 and the critters start at 8. Adding something in between shifts
// those numbers and the expected script calls.
std::unique_ptr<CRoom> MakeFullRoom() {
    auto room = std::make_unique<CRoom>(21, 16, 30, 30);
    room->CreateWalls(true, false);
    room->scriptName = "Rooms/full.lua";
    room->musicFileName = "Music/deep.ogg";
    room->waterLevel = 3;
    room->maxMoves = 120;
    room->SetGoal(rgt_get_out);

    CRoomObject* heavy = AddItem(*room, ow_heavy, 2, 10, 2, 2);
    heavy->SetName("anchor");
    heavy->material = ma_custom;
    heavy->customMaterial = "chain";
    heavy->AddBeam(bt_normal, 1, 0, dir_right);
    heavy->AddBeam(bt_normal, 0, 1, dir_down);
    AddItem(*room, ow_normal, 5, 10)->dangerous = true;
    AddItem(*room, ow_neutral, 6, 10)->goal = true;
    AddItem(*room, ow_floating, 7, 10)->randSeed = 12345;
    AddItem(*room, ow_swim, 8, 10)->SetScriptFileName("Scripts/Objects/swimmer.lua");
    AddItem(*room, ow_static, 9, 10);
    AddItem(*room, ow_none, 10, 10)->SetName("star");

    AddCritter(*room, ct_small_fish, cc_fish, 2, 2)->SetName("small");
    AddCritter(*room, ct_big_fish, cc_fish, 4, 2);
    AddCritter(*room, ct_seahorse, cc_fish, 6, 2);
    AddCritter(*room, ct_fish_swarm, cc_fish, 8, 2);
    AddCritter(*room, ct_sea_turtle, cc_fish, 10, 2);
    AddCritter(*room, ct_small_crab, cc_crab, 12, 2)->SetLookDir(dir_right);
    AddCritter(*room, ct_big_crab, cc_crab, 14, 2);
    AddCritter(*room, ct_snake, cc_snake, 16, 2);
    AddCritter(*room, ct_snail, cc_snail, 2, 6)->SetStickDir(dir_up);
    AddCritter(*room, ct_snail, cc_snail, 4, 6);
    AddCritter(*room, ct_seagull, cc_seagull, 6, 6)->SetDead(true);
    // The list is rebuilt once all critters exist, so that the lookup by index on the next line
    // finds them.
    room->RebuildCritterList();
    room->activeCritter = room->GetCritterByIndex(1);

    auto goal = std::make_unique<CSelection>("goal", CColor(255, 0, 0, 128));
    goal->AddPointTo(0, SPosF(1, 1));
    // Values such as 4.5 and 3.25 are exact in binary, so no rounding can disturb the text
    // comparisons.
    goal->AddPointTo(1, SPosF(4.5f, 1));
    goal->AddPointTo(2, SPosF(4.5f, 3.25f));
    goal->closed = true;
    room->AddSelection(std::move(goal));
    auto mask = std::make_unique<CSelection>("Mask", CColor(0, 0, 0, 255));
    mask->showFill = true;
    mask->showBorder = false;
    room->AddSelection(std::move(mask));
    // As the editor holds a room: its beams follow the objects.
    room->UpdateBeams(false);
    return room;
}

namespace {

// Writes an opaque grey 30x30 PNG, creating the folders on its path as needed.
void WritePicture(const std::string& path) {
    constexpr int kSize = 30;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Sexy::MemoryImage image(kSize, kSize);
    std::fill_n(image.GetBits(), kSize * kSize, 0xFF808080u);
    EXPECT_TRUE(Sexy::WritePng(image, path)) << path;
}

// Walks the element tree down to its sprites and writes one picture for a sprite and one per frame
// for a set. Empty container slots and sprites without a file name are skipped.
void WriteArtOf(CGrElement& element) {
    if (CGrElContainer* container = element.AsGrElContainer()) {
        for (int i = 0; i < container->GetElemsCount(); ++i)
            if (CGrElement* child = container->GetElement(i))
                WriteArtOf(*child);
    } else if (CGrElSprite* sprite = element.AsGrElSprite()) {
        if (!sprite->GetFileName().empty())
            WritePicture(sprite->GetFileName() + ".png");
    } else if (CGrElSpriteSet* set = element.AsGrElSpriteSet()) {
        std::string folder = set->GetPath();
        int first = set->GetFrom(), last = set->GetTo(), step = set->GetStep();
        // A set the builder chose from a folder is named by its ident "folder: first-last (step)".
        const std::string& ident = set->GetSetName();
        // The ident is used only when the set has no path of its own. From "a/b: 2-6 (2)" come the
        // folder a/b and the frames 2, 4 and 6. Unless all three numbers parse, nothing is
        // written.
        if (const size_t colon = ident.find(": "); folder.empty() && colon != std::string::npos) {
            folder = ident.substr(0, colon);
            if (std::sscanf(ident.c_str() + colon + 2, "%d-%d (%d)", &first, &last, &step) != 3)
                return;
        }
        // A step of 0 would keep the loop below from ever ending.
        if (folder.empty() || step <= 0)
            return;
        for (int frame = first; frame <= last; frame += step) {
            // Sixteen characters hold even the largest int: a slash, ten digits, ".png" and the
            // closing zero.
            char name[16];
            std::snprintf(name, sizeof name, "/%04d.png", frame);
            WritePicture(folder + name);
        }
    }
}

}  // namespace

void WriteArtOf(CRoom& room) {
    for (int i = 0; i < room.GetObjectsCount(); ++i)
        if (CGrRepresentation* repr = room.GetObject(i)->GetGrRepres(); repr && repr->grElem)
            WriteArtOf(*repr->grElem);
}

// The stream keeps its default version here, whereas StateText sets the data file's version.
std::string RoomText(CRoom& room) {
    CStrDataStream s;
    room.SaveToStream(s, "actRoom");
    return s.GetText();
}

std::unique_ptr<CRoom> RoomFromText(const std::string& text) {
    CStrDataStream s;
    s.SetText(text);
    std::string type, key, value;
    // The room's constructor reads only the content, so its opening line is consumed first. The
    // result is ignored: empty text still gives a room, which callers must test with HasValidSize.
    s.ReadItem(type, key, value);
    return std::make_unique<CRoom>(s);
}

std::string StateText(CRoom& room, int objectFlag) {
    CStrDataStream s;
    s.version = g_DataFileVersion;
    room.SaveState(s, objectFlag);
    return s.GetText();
}

}  // namespace fixtures

void RoomTest::SetUp() {
    doubles::Install();
}

// Rooms go first, both the active one and those in the history, because Uninstall then takes away
// the script host and the sprite caches they work with.
void RoomTest::TearDown() {
    g_ActRoom.reset();
    g_RoomHistory.Shutdown();
    doubles::Uninstall();
}
