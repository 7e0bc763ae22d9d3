// One thing in a room: a wall, an item or (as CCritter) a creature the player moves.
//
// An object owns its shape and its representation and keeps a pointer back to its room. Its index
// is always its position in the room's object list: the room keeps that invariant, and the rules'
// holder lists (restsOn) name objects by it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/enums.h"
#include "data/pos.h"
#include "room/model/beam_emitor.h"
#include "room/model/shape.h"

class CCritter;
class CDataStream;
class CGrRepresentation;
class CRoom;

// The two directions of the rules' holding relations.
enum EHoldSide { hold_up = 0, hold_down = 1 };

class CRoomObject {
public:
    explicit CRoomObject(CRoom* room);
    CRoomObject(CDataStream& s, CRoom* room);
    CRoomObject(const CRoomObject& other, CRoom* room);
    virtual ~CRoomObject();
    CRoomObject(const CRoomObject&) = delete;
    CRoomObject& operator=(const CRoomObject&) = delete;

    virtual bool IsLiveCritter() const { return false; }
    virtual int GetCritType() const { return ct_undef; }
    virtual int GetCritClass() const { return cc_undef; }
    virtual CCritter* AsCritter() { return nullptr; }
    virtual bool CanLeaveWater() const { return true; }
    virtual bool IsNotFishOrSnake() const { return true; }
    virtual void SaveState(CDataStream& s, int flag);
    virtual void LoadState(CDataStream& s);
    virtual void Load(CDataStream& s);
    virtual void SaveToStream(CDataStream& s, const std::string& name);
    virtual bool ExportBinary(std::ostream& out);
    virtual void Save(CDataStream& s);

    // Bound to scripts: the fields go back to their defaults, the shape is released, the object
    // leaves its room's grid and gets a fresh representation (an object always has one).
    void Init();

    int GetId() const { return index; }
    void SetId(int id) { index = id; }
    void CreateShape(int w, int h);
    CShape* GetShape() const { return shape.get(); }
    void SetType(int t) { type = t; }
    int GetType() const { return type; }
    void SetWeight(int w) { weight = w; }
    int GetWeight() const { return weight; }
    bool IsCritter() const { return type == rot_critter; }
    bool IsWall() const { return type == rot_wall; }
    bool IsColliding() const { return weight != ow_none; }
    const std::string& GetName() const { return name; }
    void SetName(const std::string& n) { name = n; }
    void SetScriptFileName(const std::string& n) { scriptFileName = n; }
    const std::string& GetScriptFileName() const { return scriptFileName; }
    void SetPlaced(bool p) { placed = p; }
    bool IsPlaced() const { return placed; }
    void SetPos(const SPos& p) { pos = p; }
    void SetXY(int x, int y) { pos = SPos(x, y); }
    void SetX(int x) { pos.x = x; }
    void SetY(int y) { pos.y = y; }
    void ShiftPos(int dx, int dy) { pos = SPos(pos.x + dx, pos.y + dy); }
    const SPos& GetPos() const { return pos; }
    int GetX() const { return pos.x; }
    int GetY() const { return pos.y; }
    void SetSelected(bool s) { selected = s; }
    bool IsSelected() const { return selected; }
    void SetTestedXY(int x, int y) {
        testedPos = SPos(x, y);
        testing = true;
    }
    void ResetTestedPos() { testing = false; }
    bool TestingPos() const { return testing; }
    const SPos& GetTestedXY() const { return testedPos; }
    void PositionLocked(bool l) { lockedPosition = l; }
    bool IsPositionLocked() const { return lockedPosition; }
    void ShapeLocked(bool l) { lockedShape = l; }
    bool IsShapeLocked() const { return lockedShape; }
    void StorePos() { storedPos = pos; }
    void RestorePos() { pos = storedPos; }
    bool IsFreelyFloating() const { return floatGroup >= 0; }
    CGrRepresentation* GetGrRepres() const { return grRepres.get(); }
    void NewGrRepres();
    CRoom* GetRoom() const { return room; }

    // Order chains: commands that scripts queue to move an object over time.
    void SetOrderChain(const std::string& chain) { orderChain = chain; }
    void AddToOrderChain(const std::string& chain) { orderChain += chain; }
    // One tick of the order chain, run by the room only while player control is disabled.
    void RunOrderChain(int time);
    void EndAnimStateIfDue(int time);
    // Makes the object's name a script global holding its index and runs its own script.
    void InitScript();

    // Emitters, by their position in the list.
    int AddBeam(int beamType, int x, int y, int dir);
    void RemoveBeam(int i);
    int FindBeam(int x, int y, int dir) const;
    // The index must name an emitter (see GetBeamsCount).
    SBeamEmitor& GetBeam(int i) { return beams[size_t(i)]; }
    int GetBeamsCount() const { return int(beams.size()); }
    void SelectBeam(int i);
    void DeselectBeams();
    void SetBeamDir(int i, int dir);
    void ShiftBeams(int dx, int dy);
    void RemoveBeamsAt(int x, int y);

    int32_t index = 0;
    CRoom* room = nullptr;
    std::unique_ptr<CShape> shape;
    int32_t type = rot_undef;
    int32_t weight = ow_undef;
    bool dangerous = false;
    std::string name;
    std::string scriptFileName;
    bool goal = false;
    int32_t randSeed = 0;
    int32_t material = ma_default;
    std::string customMaterial;
    bool placed = false;
    SPos pos;
    bool selected = false;
    SPos testedPos;
    bool testing = false;
    bool lockedPosition = false;
    bool lockedShape = false;
    std::unique_ptr<CGrRepresentation> grRepres;
    SPos storedPos;
    int32_t speechSound = -1;
    int32_t moveSound = -1;
    int32_t moveSoundKind = 0;
    std::vector<SBeamEmitor> beams;
    std::string orderChain;
    int32_t orderDigit = 1;
    int32_t orderWait = 0;

    // Working fields of the rules (pushing, falling, floating), indexed by EHoldSide where paired.
    // restsOn[side]: the indices of the objects that hold this one from that side, ascending. A
    // list, not a flag per object of the room, so that a fall costs what holds, not objects squared.
    // restsOnViaCrabs[side] names only the critters among them: the crush test asks about critters
    // alone, following the lists through crabs.
    std::array<std::vector<int32_t>, 2> restsOn;
    std::array<std::vector<int32_t>, 2> restsOnViaCrabs;
    std::array<int32_t, 2> holdForce{};
    std::array<int32_t, 2> holdForceFalling{};
    int32_t pullDir = dir_none;
    int32_t pullForce = 0;
    int32_t floatGroup = -1;
    bool moveMark = false;
    bool falling = false;

protected:
    // The defaults of the field table, with neither shape nor representation.
    void SetDefaults();
    // Reads one keyed item of the object's own part; false when the item is not the object's.
    void ReadItems(CDataStream& s);
};

// A direction as stored; values outside the EDirection range count as dir_none.
int ValidDirection(int dir);

// A copy of the object for another room: a critter stays a critter.
std::unique_ptr<CRoomObject> CloneObject(const CRoomObject& object, CRoom* room);

// The part of a script file name after the last "/" or "\" and before the last ".".
std::string GetFileBaseName(const std::string& path);
// True for names that can become a script global: identifiers, or identifiers joined by dots.
bool IsScriptGlobalPath(const std::string& name);
