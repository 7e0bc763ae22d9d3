/*
 * Sets up and takes down one active room per test and offers helpers to fill it, write art and
 * read representations back as text or numbers. The constructor makes the room global and installs
 * a function that reports its cell size and the VR flag, so a change by SetCellSize() or SetVr()
 * shows at the next query. Objects belong to the room, and the pointers handed to tests last only
 * as long as it does.
 */
#include "representation_fixture.h"

#include <filesystem>

#include "data/data_stream.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/transform.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"

namespace reprtest {

namespace {
// Kept outside the fixture because the provider below is a plain function with no access to a test
// object.
bool g_vr = false;
SCellView ActiveRoomCells() {
    SCellView view;
    // Without a room or its representation the view keeps its default cell size.
    if (g_ActRoom && g_ActRoom->GetGrRepres()) {
        view.dX = g_ActRoom->GetGrRepres()->dX;
        view.dY = g_ActRoom->GetGrRepres()->dY;
    }
    view.vReality = g_vr;
    return view;
}
}  // namespace

RoomTest::RoomTest() {
    g_ActRoom = std::make_unique<CRoom>(21, 16, 30, 30);
    room = g_ActRoom.get();
    room->gameMode = true;
    g_vr = false;
    SetCellViewProvider(ActiveRoomCells);
}

RoomTest::~RoomTest() {
    // reset() empties the global pointer before it destroys the room, so a cell query made
    // meanwhile takes the default branch of the provider, which is still installed.
    g_ActRoom.reset();
    SetCellViewProvider(nullptr);
    g_vr = false;
}

CRoomObject* RoomTest::AddItem(int weight, int x, int y, int w, int h) {
    auto item = std::make_unique<CRoomObject>(room);
    item->SetType(rot_item);
    item->SetWeight(weight);
    item->CreateShape(w, h);
    item->GetShape()->FillRect(0, 0, w, h);
    CRoomObject* observed = item.get();
    room->AddObject(std::move(item));
    room->PlaceObjectXY(observed, x, y);
    return observed;
}

CCritter* RoomTest::AddCritter(ECritterType type, int x, int y) {
    // Indexed by the value of ECritterType, so the entries must follow the order of that enum and
    // `type` must lie between 0 and 10.
    static constexpr int kClasses[] = {cc_undef, cc_fish, cc_fish,  cc_fish,  cc_fish,   cc_fish,
                                       cc_crab,  cc_crab, cc_snake, cc_snail, cc_seagull};
    auto critter = std::make_unique<CCritter>(type, room);
    critter->SetCritClass(kClasses[type]);
    critter->CreateShape(1, 1);
    critter->GetShape()->SetField(0, 0);
    CCritter* observed = critter.get();
    room->AddObject(std::move(critter));
    room->PlaceObjectXY(observed, x, y);
    room->RebuildCritterList();
    return observed;
}

void RoomTest::SetCellSize(int size) {
    room->GetGrRepres()->dX = room->GetGrRepres()->dY = size;
}

void RoomTest::SetVr(bool on) {
    g_vr = on;
}

void RoomTest::WriteFrames(const std::string& folder, int count, int size) {
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "/%04d.png", i);
        // The frame number tints the blue byte, making frames distinguishable: frame 3 gets
        // 0xFF000018. Up to frame 31 the value stays within that byte.
        gfxtest::WriteSolidPng(folder + name, size, size, 0xFF000000u | uint32_t(i * 8));
    }
}

CGrElSpriteSet* Body(CGrRepresentation& repr) {
    CGrElSpriteSet* body = repr.BodySet();
    EXPECT_NE(body, nullptr);
    return body;
}

float ParamAt(CGrTransform& transform, int param, int time) {
    // This leaves the transform at `time`; it is not set back afterwards.
    transform.AnimSetTime(time);
    return transform.GetParam(param).PeekValue();
}

std::string KeyedText(CGrRepresentation& repr) {
    CStrDataStream s;
    repr.Save(s, "grRepres");
    return s.GetText();
}

std::string StateText(CGrRepresentation& repr) {
    CStrDataStream s;
    repr.WriteState(s, 0);
    return s.GetText();
}

}  // namespace reprtest
