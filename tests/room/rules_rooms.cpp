/*
 * Turns rows of text into a live room and back again, and drives that room with keys and ticks.
 * Play builds the objects, hands the room to g_ActRoom and starts the game; Press and Settle then
 * advance it, and Draw gives rows that a test can compare with its own. The link between text and
 * room is the object id: the walls are 0 and legend entry i is i + 1, so a test must pass the same
 * legend to Play, Draw and the lookups. The fixture resets the globals that the rules share
 * between tests.
 */
#include "rules_rooms.h"

#include <algorithm>

#include "app/settings.h"
#include "doubles.h"
#include "graphics/representation/gr_representation.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/history/session_recorder.h"
#include "room/rules/rules_support.h"

namespace rooms {

SPiece Item(char symbol, int weight) {
    SPiece p{symbol};
    p.weight = weight;
    return p;
}

SPiece Critter(char symbol, int critType, int lookDir, int stickDir) {
    SPiece p{symbol};
    p.weight = ow_swim;
    p.critType = critType;
    p.lookDir = lookDir;
    p.stickDir = stickDir;
    return p;
}

namespace {

// Any kind not named here counts as a fish.
int ClassOf(int critType) {
    switch (critType) {
        case ct_small_crab:
        case ct_big_crab:
            return cc_crab;
        case ct_snail:
            return cc_snail;
        default:
            return cc_fish;
    }
}

}  // namespace

// Needs at least one row, because the width is read from the first. The returned reference is good
// only until the active room is replaced, for instance by the next Play.
CRoom& Play(const std::vector<std::string>& rows, const std::vector<SPiece>& legend, int waterLevel) {
    const int h = int(rows.size()), w = int(rows[0].size());
    auto room = std::make_unique<CRoom>(w, h, 30, 30);
    room->waterLevel = waterLevel;
    auto walls = std::make_unique<CRoomObject>(room.get());
    walls->SetType(rot_wall);
    walls->SetWeight(ow_static);
    walls->CreateShape(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rows[size_t(y)][size_t(x)] == '#')
                walls->GetShape()->SetField(x, y);
    // AddObject takes over the ownership, so a plain pointer is kept for placing the object
    // afterwards.
    CRoomObject* wallsObject = walls.get();
    room->AddObject(std::move(walls));
    room->PlaceObjectXY(wallsObject, 0, 0);

    for (const SPiece& p : legend) {
        // The bounding box starts inside out, so the first matching cell sets all four sides. If
        // x1 is still -1 after the scan, the symbol was not drawn. Cells at (9,5) and (8,6) give
        // x0 = 8, y0 = 5 and a 2 by 2 shape with two fields set.
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (rows[size_t(y)][size_t(x)] == p.symbol) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        std::unique_ptr<CRoomObject> o;
        if (p.critType != ct_undef) {
            auto c = std::make_unique<CCritter>(ECritterType(p.critType), room.get());
            c->SetCritClass(ClassOf(p.critType));
            c->SetLookDir(p.lookDir);
            c->SetStickDir(p.stickDir);
            o = std::move(c);
        } else {
            o = std::make_unique<CRoomObject>(room.get());
            o->SetType(rot_item);
        }
        o->SetWeight(p.weight);
        o->goal = p.goal;
        o->dangerous = p.dangerous;
        if (x1 < 0) {
            // Not drawn: an object kept out of play.
            o->CreateShape(1, 1);
            o->GetShape()->SetField(0, 0);
            // The object is added even though it is not placed; otherwise the ids of all later
            // legend entries would shift by one.
            room->AddObject(std::move(o));
            continue;
        }
        o->CreateShape(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (rows[size_t(y)][size_t(x)] == p.symbol)
                    o->GetShape()->SetField(x - x0, y - y0);
        CRoomObject* placed = o.get();
        room->AddObject(std::move(o));
        room->PlaceObjectXY(placed, x0, y0);
    }
    room->RebuildCritterList();
    room->SetFileName("Rooms/played.txt");
    g_ActRoom = std::move(room);
    // The history works on the active room, so g_ActRoom is set before this. The starting position
    // is stored before game mode begins.
    g_RoomHistory.SetInitial();
    g_ActRoom->EnterGameMode(false, false, false, false);
    return *g_ActRoom;
}

std::vector<std::string> Draw(const CRoom& room, const std::vector<SPiece>& legend) {
    std::vector<std::string> rows(size_t(room.ySize), std::string(size_t(room.xSize), '.'));
    auto symbolOf = [&](const CRoomObject* o) {
        if (o->IsWall())
            return '#';
        // Id 1 is legend entry 0. An object beyond the legend is drawn as '?', so it shows up in a
        // comparison.
        const int i = o->GetId() - 1;
        return i >= 0 && i < int(legend.size()) ? legend[size_t(i)].symbol : '?';
    };
    // Weightless objects are not in the grid and are drawn first, from their shapes. The grid pass
    // below then overwrites them where a solid object covers the same cell.
    for (const auto& o : room.objects) {
        if (!o->IsPlaced() || o->GetWeight() != ow_none)
            continue;
        for (int j = 0; j < o->GetShape()->GetYSize(); ++j)
            for (int i = 0; i < o->GetShape()->GetXSize(); ++i)
                if (o->GetShape()->GetField(i, j) && room.IsInside(o->GetX() + i, o->GetY() + j))
                    rows[size_t(o->GetY() + j)][size_t(o->GetX() + i)] = symbolOf(o.get());
    }
    for (int y = 0; y < room.ySize; ++y)
        for (int x = 0; x < room.xSize; ++x)
            if (const CRoomObject* o = room.GetObjectAt(x, y))
                rows[size_t(y)][size_t(x)] = symbolOf(o);
    return rows;
}

// The first legend entry with the symbol decides; a symbol that is not in the legend gives null.
CRoomObject* ObjectOf(const CRoom& room, const std::vector<SPiece>& legend, char symbol) {
    for (size_t i = 0; i < legend.size(); ++i)
        if (legend[i].symbol == symbol)
            return room.GetObject(int(i) + 1);
    return nullptr;
}

CCritter* CritterOf(const CRoom& room, const std::vector<SPiece>& legend, char symbol) {
    CRoomObject* o = ObjectOf(room, legend, symbol);
    return o ? o->AsCritter() : nullptr;
}

namespace {

bool AtRest(const CRoom& room) {
    if (room.motionKind != as_none)
        return false;
    // An animation whose end time has been reached counts as over, even if its state is still set:
    // an end time of 40 no longer blocks at game time 40.
    for (const auto& o : room.objects)
        if (o->IsPlaced() && o->GetGrRepres()->animState != as_none && o->GetGrRepres()->animEndTime > room.gameTime)
            return false;
    return true;
}

}  // namespace

void Settle(CRoom& room, int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        // One tick runs before the first check, so that a motion due to start now is not missed.
        // When the limit runs out the function returns without any sign of it.
        room.Update();
        if (AtRest(room))
            return;
    }
}

int ArrowKey(int dir) {
    // Indexed by direction, in the order none, left, right, up, down, which is why 39 stands
    // before 38. The direction must be below dir_count.
    static constexpr int kKeys[dir_count] = {0, 37, 39, 38, 40};
    return kKeys[dir];
}

void Press(CRoom& room, int dir) {
    Settle(room);
    const int movesBefore = room.moves;
    const int32_t startedAt = room.motionStart;
    room.KeyDown(ArrowKey(dir), false, false, false);
    // A move changes the move count, while a turn is not counted and shows only in motionStart, so
    // either one ends the wait. A blocked key changes neither and gives up after three ticks.
    for (int i = 0; i < 3 && room.moves == movesBefore && room.motionStart == startedAt; ++i)
        room.Update();
    // The key is released before settling, since a key still held could start further moves.
    room.KeyUp(ArrowKey(dir), false, false, false);
    Settle(room);
}

std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& call : doubles::g_ScriptCalls)
        if (call.rfind("Event:", 0) == 0 || call.rfind("Effect:", 0) == 0)
            out.push_back(call);
    return out;
}

std::vector<std::string> EventsOf(std::initializer_list<int> ids) {
    std::vector<std::string> out;
    for (const auto& call : doubles::g_ScriptCalls) {
        if (call.rfind("Event:", 0) != 0)
            continue;
        // The number starts after the six characters of "Event:" and stoi stops at the first
        // character that is not a digit, so "Event:12 3" gives 12.
        const int id = std::stoi(call.substr(6));
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            out.push_back(call);
    }
    return out;
}

}  // namespace rooms

void RulesTest::SetUp() {
    RoomTest::SetUp();
    settings = std::make_unique<CGameSettings>();
    settings->chatAmount = 0;
    g_RoomServices = SRoomServices{};
    g_ReplayStep = -1;
    g_LastFailedCritter = nullptr;
    rules_doubles::g_AwaitedSounds.clear();
}

void RulesTest::TearDown() {
    doubles::g_EventHook = nullptr;
    DeleteSessionRecorder();
    g_ReplayStep = -1;
    RoomTest::TearDown();
    // The settings go last, so they are still there while the base fixture tears down.
    settings.reset();
}
