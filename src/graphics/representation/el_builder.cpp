/*
 * Builds the graphic elements of room objects, either directly (dummies, standard looks, seaweed)
 * or by running script commands. Sprites are looked up in the cache under a name made from their
 * inputs, and only a miss makes the image builder draw. For commands, BuildElements publishes this
 * builder and its image builder in two globals, sets shape and seed, and runs each command while
 * NewSprite, EndSprite and AddSpriteSet add children to the target container. The random generator
 * is shared, so seeding must come before the draws that depend on it.
 */
#include "graphics/representation/el_builder.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "data/enums.h"
#include "data/folders.h"
#include "data/packet_manager.h"
#include "data/string_utils.h"
#include "framework/random.h"
#include "graphics/cell_view.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/generation_scripts.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "graphics/transform.h"
#include "imaging/builder/img_builder.h"
#include "lua_utils/script_utils.h"
#include "platform/paths.h"
#include "room/active_room.h"
#include "room/model/beam_emitor.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/model/shape.h"
#include "scripting/script_host.h"

namespace {

constexpr int kHeavyArtCell = 30;
constexpr int kSeaweedFrames = 12;
// The margin of a grown shape, in cells: room for fluffy edges and composed sprites to reach out.
constexpr int kGrowMargin = 1;

// A value in [0, 1) from one draw of the framework generator.
double Unit() {
    // Keeps the top 20 bits of a 31-bit draw: the largest, 2^31 - 1, becomes 2^20 - 1 and so stays
    // just below 1. Index calculations rely on never reaching 1.
    return double(Sexy::Random() >> 11) * 0x1p-20;
}

CGrElSprite* SpriteElement(CSprite* sprite, int dx, int dy) {
    return sprite ? new CGrElSprite(sprite, dx, dy) : nullptr;
}

// Without a cache every lookup is a miss, and the callers go on to draw.
CSprite* FindCached(const std::string& name) {
    return g_SpriteCache ? g_SpriteCache->Find(name) : nullptr;
}

// One seaweed plant. The kind is its span in cells and also part of its folder name; x and y are
// pixel offsets of its centre from the centre of the shape.
struct SSeaweedPiece {
    const char* kind;
    float x, y;
};

// Needs an object with a shape. What is drawn differently must be named differently, or one object
// would show another's cached sprite; a new input to the drawing therefore belongs in this name
// too.
std::string ObjectSpriteName(const std::string& prefix, const CRoomObject* object, int dx, int dy) {
    const SCellView cell = GetCellView();
    std::string beams;
    GetBeamsIdent(beams, object->beams);
    const uint32_t beamHash = beams.empty() ? 0 : StringHash(beams);
    return FormatString("%s/%d/x%d/x%d/%u/%u/%d/%d", prefix.c_str(), object->GetWeight(), dx, dy,
                        StringHash(object->GetShape()->GetIdent()), beamHash, object->randSeed, cell.vReality ? 1 : 0);
}

}  // namespace

// Both are borrowed pointers, set only while BuildElements runs and put back when it ends.
CGrElBuilder* g_ActElemBuilder = nullptr;
CImgBuilder* g_ActImgBuilder = nullptr;

CGrElBuilder::CGrElBuilder() : imgBuilder(std::make_unique<CImgBuilder>()) {}

CGrElBuilder::~CGrElBuilder() {
    // Nothing may reach a builder that is gone.
    if (g_ActElemBuilder == this) {
        g_ActElemBuilder = nullptr;
        g_ActImgBuilder = nullptr;
    }
}

// Heavy objects are named for art cells of 30 whatever the current cell size, so their sprites are
// shared between cell sizes. BuildStdElement must give its element the same size.
std::string CGrElBuilder::MakeObjectSpriteName(const std::string& prefix, CRoomObject* object) {
    const SCellView cell = GetCellView();
    const bool heavy = object->GetWeight() == ow_heavy;
    return ObjectSpriteName(prefix, object, heavy ? kHeavyArtCell : cell.dX, heavy ? kHeavyArtCell : cell.dY);
}

void CGrElBuilder::SRand(unsigned long newSeed) {
    // The seed is kept as well because NewSprite puts it into the sprite name.
    seed = int32_t(uint32_t(newSeed));
    Sexy::SeedRandom(uint32_t(newSeed));
}

CGrElement* CGrElBuilder::BuildDummyElement(CRoomObject* object) {
    if (!object || !object->GetShape())
        return nullptr;
    const SCellView cell = GetCellView();
    // Dummies are drawn at the real cell size, heavy objects included, and named for it.
    const std::string name = ObjectSpriteName("dmy", object, cell.dX, cell.dY);
    CSprite* sprite = FindCached(name);
    if (!sprite) {
        SetShapeFromObject(object, true, false);
        imgBuilder->CreateShapeSizedImage();
        imgBuilder->DrawDummyImage();
        sprite = imgBuilder->MakeSprite(name);
    }
    return SpriteElement(sprite, cell.dX, cell.dY);
}

// Seeds first, so that one object gets the same look on every build. Neutral objects become a
// container of seaweed; others become one sprite, drawn only when the cache lacks it.
CGrElement* CGrElBuilder::BuildStdElement(CRoomObject* object) {
    if (!object || !object->GetShape())
        return nullptr;
    SRand(uint32_t(object->randSeed));
    if (object->GetWeight() == ow_neutral)
        return BuildSeaweed(object);
    const SCellView cell = GetCellView();
    const bool heavy = object->GetWeight() == ow_heavy;
    const int dx = heavy ? kHeavyArtCell : cell.dX;
    const int dy = heavy ? kHeavyArtCell : cell.dY;
    const std::string name = MakeObjectSpriteName("nrm", object);
    if (CSprite* cached = FindCached(name))
        return SpriteElement(cached, dx, dy);
    SetShapeFromObject(object, true, false);
    switch (object->GetWeight()) {
        case ow_floating:
            imgBuilder->BuildIceImage();
            break;
        case ow_heavy:
            imgBuilder->HeavyObject(true);
            break;
        // Weights without art of their own get the dummy drawing, but under the "nrm" name.
        default:
            imgBuilder->CreateShapeSizedImage();
            imgBuilder->DrawDummyImage();
            break;
    }
    return SpriteElement(imgBuilder->MakeSprite(name), dx, dy);
}

// Covers the shape with overlapping plants in two steps: first it lists the pieces, then it turns
// them into animated sprite sets in random order. The caller must have seeded the generator.
CGrElContainer* CGrElBuilder::BuildSeaweed(CRoomObject* object) {
    const CShape& shape = *object->GetShape();
    const SCellView cell = GetCellView();
    const int W = shape.GetXSize(), H = shape.GetYSize();
    const float dX = float(cell.dX), dY = float(cell.dY);
    auto filled = [&](int x, int y) { return shape.GetField(x, y) != 0; };
    std::vector<SSeaweedPiece> pieces;
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            if (!filled(x, y))
                continue;
            // Cell position relative to the shape's centre: in a shape 2 cells wide, column 0 has
            // left = -1 and column 1 has left = 0.
            const float left = float(x) - float(W) / 2, top = float(y) - float(H) / 2;
            bool startedVertical = false;
            // A plant goes across every pair of filled neighbours, and looking only down and right
            // counts each pair once. A full 2 x 2 block gives two 1x2, two 2x1 and, from the test
            // below, one 1x1 over the middle point. A cell without filled neighbours gets a single
            // 1x1.
            if (filled(x, y + 1)) {
                pieces.push_back({"1x2", (0.5f + left) * dX, (1.0f + top) * dY});
                startedVertical = true;
            }
            if (filled(x + 1, y))
                pieces.push_back({"2x1", (1.0f + left) * dX, (0.5f + top) * dY});
            else if (!startedVertical && !filled(x - 1, y) && !filled(x, y - 1))
                pieces.push_back({"1x1", (0.5f + left) * dX, (0.5f + top) * dY});
            if (filled(x + 1, y) && filled(x, y + 1) && filled(x + 1, y + 1))
                pieces.push_back({"1x1", (1.0f + left) * dX, (1.0f + top) * dY});
        }
    }
    auto container = std::make_unique<CGrElContainer>();
    const bool water = g_ActRoom && g_ActRoom->GetWaterLevel() >= 0;
    while (!pieces.empty()) {
        // Each piece takes five draws in a fixed order: index, variant, r1, r2, r3. Adding,
        // dropping or reordering a draw changes the look of every seaweed for its existing seed.
        const size_t index = size_t(Unit() * double(pieces.size()));
        // The product lies in (-3, 0] and the cast cuts towards zero, giving 0, -1 or -2 and so
        // variant 1, 2 or 3.
        const int variant = 1 - int(Unit() * -3.0);
        const SSeaweedPiece piece = pieces[index];
        const std::string folder = FormatString(
            cell.vReality ? "Graphics/objects/x30/VR-seaweed/%s-0%d" : "Graphics/objects/x30/seaweed/%s-0%d",
            piece.kind, variant);
        int32_t artDX = 30, artDY = 30;
        GetDXYFromPath(folder, artDX, artDY);
        CSpriteSet* set = g_SpriteSetCache ? g_SpriteSetCache->GetOrLoad(folder, 0, kSeaweedFrames - 1, 1) : nullptr;
        auto element = std::make_unique<CGrElSpriteSet>(set, artDX, artDY);
        const int r1 = int(100 * Unit());
        const int r2 = int(-100 * Unit());
        const int r3 = int(1000 * Unit());
        // r2 is zero or negative, so the first number ranges from 100 to 298. With r3 between 0
        // and 999, neighbouring plants do not sway in step.
        element->SetAnimation(true, float(100 + r1 - r2), r3);
        element->AppendTransform(new CGrTrTranslation(piece.x, piece.y));
        if (cell.vReality)
            element->DrawAditive(true);
        if (water)
            element->AppendTransform(new CGrTrColorMultiply(1, 1, 1, 1));
        container->AddElement(element.release());
        // Fills the gap with the last piece, so removal is cheap; the order of the list does not
        // matter, as the next index is random anyway.
        pieces[index] = pieces.back();
        pieces.pop_back();
    }
    return container.release();
}

namespace {

// Lays the commands' children into the container with a builder of their own.
void BuildGeneratedElements(CRoomObject* object, CGrElContainer* target, std::vector<std::string> commands) {
    // The separate builder has its own shape, command text and sprite count, so a nested build
    // cannot disturb the outer one.
    CGrElBuilder builder;
    builder.BuildElements(object, target, commands);
}

}  // namespace

// Registers the function above as the callback for generated elements, which keeps the calling
// code free of this class.
void InstallGeneratedElementsBuilder() {
    SetGeneratedElementsBuilder(BuildGeneratedElements);
}

// Hands the image builder a private copy of the shape, so growing it leaves the object untouched.
// A 3 x 2 shape grows to 5 x 4 with its cells moved by (1, 1), and the image offset is then one
// cell each way. Without an object or shape only the source changes and the previous shape stays.
void CGrElBuilder::SetShapeFromObject(CRoomObject* object, bool grow, bool wrapWalls) {
    imgBuilder->SetSourceObject(object);
    if (!object || !object->GetShape())
        return;
    auto shape = std::make_unique<CShape>(*object->GetShape());
    const int margin = grow ? kGrowMargin : 0;
    if (grow)
        shape->Resize(shape->GetXSize() + 2 * margin, shape->GetYSize() + 2 * margin, margin, margin,
                      wrapWalls && object->IsWall());
    imgBuilder->SetShape(std::move(shape));
    // The offset is that of the shape just set, so that a builder reused for another object
    // places it right.
    const SCellView cell = GetCellView();
    imgBuilder->SetImageOffset(margin * cell.dX, margin * cell.dY);
}

void CGrElBuilder::CallBeginProcGen() {
    if (g_ScriptHost)
        g_ScriptHost->CallScriptFunction("beginProcGen", {}, nullptr);
}

void CGrElBuilder::BuildElements(CRoomObject* object, CGrElContainer* target,
                                 const std::vector<std::string>& commands) {
    // A build started from inside another one gives the outer builders back when it ends.
    CGrElBuilder* const outerElem = g_ActElemBuilder;
    CImgBuilder* const outerImg = g_ActImgBuilder;
    g_ActElemBuilder = this;
    g_ActImgBuilder = imgBuilder.get();
    container = target;
    SetShapeFromObject(object, true, true);
    CallBeginProcGen();
    // Seeding follows the script call, so random draws made in beginProcGen do not shift the
    // sequence that the commands see.
    if (object)
        SRand(uint32_t(object->randSeed));
    cmdText.clear();
    for (const std::string& command : commands) {
        // The text grows before the command runs, so a sprite's name depends on its own command
        // and all those before it, but not on later ones.
        cmdText += command;
        EvalScript(command);
    }
    container = nullptr;
    g_ActElemBuilder = outerElem;
    g_ActImgBuilder = outerImg;
}

// Starts a sprite for the script. On a cache hit it is added at once and pendingName stays empty,
// which makes the matching EndSprite do nothing. On a miss the name is kept and fresh images are
// set up for drawing.
void CGrElBuilder::NewSprite() {
    ++spriteCount;
    pendingName.clear();
    const CRoomObject* source = imgBuilder->GetSourceObject();
    // A builder that was given no shape has nothing to draw for.
    if (!source || !source->GetShape() || !imgBuilder->GetShape())
        return;
    const SCellView cell = GetCellView();
    std::string name = FormatString("gen/x%d/x%d/%d/%u/%u/%d", cell.dX, cell.dY, spriteCount,
                                    StringHash(source->GetShape()->GetIdent()), StringHash(cmdText), seed);
    if (!source->beams.empty()) {
        std::string beams;
        GetBeamsIdent(beams, source->beams);
        name += FormatString("/%u", StringHash(beams));
    }
    if (const uint32_t blends = imgBuilder->HashSelBlends())
        name += FormatString("/%d", int32_t(blends));
    if (const uint32_t comps = imgBuilder->HashSelComps())
        name += FormatString("/%d", int32_t(comps));
    if (CSprite* cached = FindCached(name)) {
        // Drawing that the script does before its EndSprite is not used.
        if (container)
            container->AddElement(new CGrElSprite(cached, cell.dX, cell.dY));
        else
            g_SpriteCache->Release(cached);
        return;
    }
    pendingName = std::move(name);
    imgBuilder->CreateShapeSizedImage();
    imgBuilder->CreateWorkingImage();
}

void CGrElBuilder::EndSprite() {
    if (pendingName.empty())
        return;
    // The working image has to be merged before MakeSprite turns the result into a sprite under
    // the pending name.
    imgBuilder->CommitWorkingImage();
    CSprite* sprite = imgBuilder->MakeSprite(pendingName);
    pendingName.clear();
    if (!sprite)
        return;
    const SCellView cell = GetCellView();
    if (container)
        container->AddElement(new CGrElSprite(sprite, cell.dX, cell.dY));
    else
        g_SpriteCache->Release(sprite);
}

// Places a sprite set from a folder over the pixel rectangle (x, y, w, h) of the room. The element
// is positioned from the centre of the source object, so the rectangle is converted to an offset
// between the two centres.
void CGrElBuilder::AddSpriteSet(const std::string& path, int x, int y, int w, int h) {
    CSpriteSet* set = g_SpriteSetCache ? g_SpriteSetCache->LoadDirectory(path) : nullptr;
    if (!set)
        return;
    if (!container) {
        g_SpriteSetCache->Release(set, false);
        return;
    }
    // The art size is 30 unless the path names another.
    int32_t artDX = kHeavyArtCell, artDY = kHeavyArtCell;
    GetDXYFromPath(path, artDX, artDY);
    const SCellView cell = GetCellView();
    const CRoomObject* source = imgBuilder->GetSourceObject();
    const int cx = source ? source->GetX() : 0, cy = source ? source->GetY() : 0;
    const float W = source && source->GetShape() ? float(source->GetShape()->GetXSize()) : 1.0f;
    const float H = source && source->GetShape() ? float(source->GetShape()->GetYSize()) : 1.0f;
    // With cells of 20, a one-cell object in column 2 and a rectangle at x = 40 of width 20, this
    // is 0 - 10 + 10 = 0: the centres coincide. A rectangle 40 wide gives 10 and a horizontal
    // scale of 2.
    const float centreX = float(x - cx * cell.dX) - W * 0.5f * float(cell.dX) + float(w) * 0.5f;
    const float centreY = float(y - cy * cell.dY) - H * 0.5f * float(cell.dY) + float(h) * 0.5f;
    auto element = std::make_unique<CGrElSpriteSet>(set, artDX, artDY);
    element->AppendTransform(new CGrTrScaling(float(w) / float(cell.dX), float(h) / float(cell.dY)));
    element->AppendTransform(new CGrTrTranslation(centreX, centreY));
    container->AddElement(element.release());
}

// Loads the generation scripts from the packets or, failing that, from disk. As soon as the
// packets list any file in the folder, the disk folder is not read, so the two sources never mix.
void LoadGenerationScripts() {
    if (!g_ScriptHost)
        return;
    constexpr const char* kFolder = "Scripts/Generations";
    std::vector<std::string> names;
    if (g_PacketManager && g_PacketManager->ListFiles(kFolder, names) && !names.empty()) {
        // The order of loading decides which definition of a name wins: the same as on disk.
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return platform::NaturalLess(a, b); });
        for (const std::string& name : names)
            if (name.find(".lua") != std::string::npos)
                g_ScriptHost->LoadScript(std::string(kFolder) + "/" + name, false);
        return;
    }
    for (const std::string& name : platform::ListDirectory(kFolder, "*.lua")) {
        const size_t lua = name.find(".lua");
        // The name must end with its first ".lua", so a name such as "a.lua.bak" is passed over.
        if (lua != std::string::npos && lua + 4 == name.size())
            g_ScriptHost->LoadScript(std::string(kFolder) + "/" + name, false);
    }
}
