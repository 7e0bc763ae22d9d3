// The element builder: the built-in elements of an object made from its shape (a dummy, the
// standard look chosen by weight, seaweed), cached in the sprite cache under names that hold
// everything the image depends on.
#pragma once

#include <string>

class CGrElContainer;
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

private:
    int32_t seed = 0;
};

// The plain look of a shape, cell for cell: its filled cells flat with a brighter rim.
void DrawShapeImage(CImage& image, const CRoomObject& object, int cellWidth, int cellHeight);
