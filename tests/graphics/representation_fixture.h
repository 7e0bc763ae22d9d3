// Shared set-up of the representation and critter tests: an active room in game mode whose cell
// size and VR look the tests choose, the two caches, and small art folders written on demand.
#pragma once

#include <memory>
#include <string>

#include "data/enums.h"
#include "graphics_fixture.h"
#include "room/model/critter.h"
#include "room/model/room.h"

class CGrElSpriteSet;
class CGrRepresentation;
class CGrTransform;

namespace reprtest {

class RoomTest : public gfxtest::CacheTest {
protected:
    RoomTest();
    ~RoomTest() override;

    CRoomObject* AddItem(int weight, int x, int y, int w = 1, int h = 1);
    CCritter* AddCritter(ECritterType type, int x, int y);
    void SetCellSize(int size);
    void SetVr(bool on);
    // Writes `count` solid frames "0000.png".. below the working folder.
    void WriteFrames(const std::string& folder, int count, int size = 30);

    CRoom* room = nullptr;
};

// The body sprite set of a critter tree; fails the test when the tree lacks it.
CGrElSpriteSet* Body(CGrRepresentation& repr);
// The animated value of a transform's parameter at a time.
float ParamAt(CGrTransform& transform, int param, int time);
// The saved keyed text of a representation.
std::string KeyedText(CGrRepresentation& repr);
std::string StateText(CGrRepresentation& repr);

}  // namespace reprtest
