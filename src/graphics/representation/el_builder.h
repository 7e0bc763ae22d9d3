// The element builder: the element tree of a room object made from its shape, either by running
// its construction commands (which call the generation scripts, which draw with the image builder)
// or built in (a dummy, the standard look chosen by weight, seaweed). Every image it makes is cached
// in the sprite cache under a name that holds everything the image depends on, so that rebuilds and
// equal objects reuse it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGrElContainer;
class CGrElement;
class CImgBuilder;
class CRoomObject;

class CGrElBuilder {
public:
    CGrElBuilder();
    virtual ~CGrElBuilder();
    CGrElBuilder(const CGrElBuilder&) = delete;
    CGrElBuilder& operator=(const CGrElBuilder&) = delete;

    // A new sprite element of the object's dummy image; null without a shape.
    CGrElement* BuildDummyElement(CRoomObject* object);
    // The object's standard element: seaweed for neutral objects, ice for floating ones, pipes for
    // heavy ones and the dummy image for the rest.
    CGrElement* BuildStdElement(CRoomObject* object);
    // Animated seaweed pieces covering the filled cells, laid out from the generator's state.
    static CGrElContainer* BuildSeaweed(CRoomObject* object);
    // "<prefix>/<weight>/x<dX>/x<dY>/<H(shape)>/<H(beams)>/<seed>/<vr>". Standard pipes ("nrm" of a
    // heavy object) are drawn at their fixed 30-pixel cells and named so; every other image carries
    // the cell size it was drawn at.
    static std::string MakeObjectSpriteName(const std::string& prefix, CRoomObject* object);
    // The seed of the build, and the framework generator reseeded with it.
    void SRand(unsigned long newSeed);
    int GetSeed() const { return seed; }

    // Replays a container's construction commands as Lua text while this builder and its image
    // builder are the active ones (g_ActElemBuilder, g_ActImgBuilder); the object's seed makes every
    // rebuild draw the same.
    void BuildElements(CRoomObject* object, CGrElContainer* target, const std::vector<std::string>& commands);
    // Starts a generated sprite under its cache name: a cached image is added at once; otherwise the
    // image builder gets a shape-sized base image and a working image for the scripts to draw into.
    void NewSprite();
    // Commits the drawing, caches the base image under the pending name and adds its element;
    // nothing without a pending sprite.
    void EndSprite();
    // An animated frame folder over a rectangle of room pixels (x, y, w, h); nothing for a missing folder.
    void AddSpriteSet(const std::string& path, int x, int y, int w, int h);
    // The image builder draws for a copy of the object's shape, grown by a cell of margin when asked
    // (walls repeat their edge cells into it when wrapWalls is set).
    void SetShapeFromObject(CRoomObject* object, bool grow, bool wrapWalls);
    // Has the generation scripts reset their state.
    static void CallBeginProcGen();
    // The container that receives what NewSprite, EndSprite and AddSpriteSet make (not owned).
    void SetTarget(CGrElContainer* target) { container = target; }

    CImgBuilder& GetImgBuilder() { return *imgBuilder; }
    const std::string& GetPendingName() const { return pendingName; }
    const std::string& GetCommandText() const { return cmdText; }
    int GetSpriteCount() const { return spriteCount; }

private:
    std::unique_ptr<CImgBuilder> imgBuilder;
    int32_t seed = 0;
    CGrElContainer* container = nullptr;
    std::string cmdText;
    std::string pendingName;
    int32_t spriteCount = 0;
};

// The builders whose commands are running, for the generation scripts; null outside BuildElements.
extern CGrElBuilder* g_ActElemBuilder;
extern CImgBuilder* g_ActImgBuilder;

// Has containers with construction commands rebuild through CGrElBuilder.
void InstallGeneratedElementsBuilder();
