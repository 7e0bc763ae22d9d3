// The element builder: the built-in elements of an object made from its shape (a dummy, the
// standard look chosen by weight, seaweed), cached in the sprite cache under names that hold
// everything the image depends on.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CGrElContainer;
class CShape;
class CGrElement;
class CImage;
class CRoomObject;

class CGrElBuilder {
public:
    CGrElBuilder() = default;
    virtual ~CGrElBuilder() = default;
    CGrElBuilder(const CGrElBuilder&) = delete;
    CGrElBuilder& operator=(const CGrElBuilder&) = delete;

    // A new sprite element of the object's plain dummy image; null without a shape.
    CGrElement* BuildDummyElement(CRoomObject* object);
    // The object's standard element: seaweed for neutral objects, a shape image otherwise.
    CGrElement* BuildStdElement(CRoomObject* object);
    // Animated seaweed pieces covering the filled cells, laid out from the object's seed.
    static CGrElContainer* BuildSeaweed(CRoomObject* object);
    // "<prefix>/<weight>/x<dX>/x<dY>/<H(shape)>/<H(beams)>/<seed>/<vr>"; heavy objects keep 30 x 30.
    static std::string MakeObjectSpriteName(const std::string& prefix, CRoomObject* object);
    void SRand(unsigned long newSeed);
    int GetSeed() const { return seed; }

    // Replays a container's construction commands as Lua text, with this builder reachable by the
    // generation scripts (g_ActElemBuilder); the object's seed makes every rebuild draw the same.
    void BuildElements(CRoomObject* object, CGrElContainer* target, const std::vector<std::string>& commands);
    // Starts a generated sprite under its cache name: a cached image is added at once; otherwise a
    // clear shape-sized image is prepared for the scripts to draw into until EndSprite.
    void NewSprite();
    // Caches the drawn image under the pending name and adds its element; nothing without NewSprite.
    void EndSprite();
    // An animated frame folder over a rectangle of room pixels (x, y, w, h); nothing for a missing folder.
    void AddSpriteSet(const std::string& path, int x, int y, int w, int h);
    // The shape the scripts draw for, grown by a cell of margin when asked (walls repeat their edge).
    void SetShapeFromObject(CRoomObject* object, bool grow, bool wrapWalls);
    static void CallBeginProcGen();
    // The container that receives what NewSprite, EndSprite and AddSpriteSet make (not owned).
    void SetTarget(CGrElContainer* target) { container = target; }

    const CShape* GetShape() const { return shape.get(); }
    CRoomObject* GetSourceObject() const { return source; }
    int GetOffsetX() const { return offsetX; }
    int GetOffsetY() const { return offsetY; }
    // The image being drawn between NewSprite and EndSprite; null when none.
    CImage* GetWorkingImage() const { return working.get(); }
    const std::string& GetPendingName() const { return pendingName; }
    int GetSpriteCount() const { return spriteCount; }

private:
    int32_t seed = 0;
    CGrElContainer* container = nullptr;
    std::string cmdText;
    std::string pendingName;
    int32_t spriteCount = 0;
    std::unique_ptr<CShape> shape;
    CRoomObject* source = nullptr;
    int offsetX = 0, offsetY = 0;
    std::unique_ptr<CImage> working;
};

// The builder whose commands are running, for the generation scripts; null outside BuildElements.
extern CGrElBuilder* g_ActElemBuilder;

// Has containers with construction commands rebuild through CGrElBuilder (once the scripts run).
void InstallGeneratedElementsBuilder();

// The plain look of a shape, cell for cell: its filled cells flat with a brighter rim.
void DrawShapeImage(CImage& image, const CRoomObject& object, int cellWidth, int cellHeight);
