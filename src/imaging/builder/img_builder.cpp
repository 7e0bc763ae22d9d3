/*
 * Keeps the settings of an image build and carries the image through its stages.
 * CreateWorkingImage starts a working image of the base's size, EnsureMask adds a mask to it, and
 * the mask and bevel steps change both. CommitWorkingImage turns the mask into alpha, draws the
 * result onto the base image and ends the stage, after which MakeSprite can copy the base into the
 * sprite cache. Names of selections are resolved through the room of the source object, so without
 * one they are ignored.
 */
#include "imaging/builder/img_builder.h"

#include <algorithm>
#include <cmath>

#include "data/string_utils.h"
#include "graphics/cell_view.h"
#include "graphics/sprite.h"
#include "imaging/builder/sprite_set_comps.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/model/selection.h"
#include "room/model/shape.h"

namespace {

constexpr size_t kOffsets = 8;
constexpr size_t kDirections = 4;

// A zero vector has no direction and is returned as it is.
std::array<float, 3> Normalised(float x, float y, float z) {
    const float len = std::sqrt(x * x + y * y + z * z);
    if (len == 0)
        return {x, y, z};
    return {x / len, y / len, z / len};
}

// Hashes the joined vertex texts, so the order of the selections counts. An empty list gives 0
// without hashing.
uint32_t HashSelections(const std::vector<const CSelection*>& selections) {
    if (selections.empty())
        return 0;
    std::string text;
    for (const CSelection* s : selections) {
        std::string vertices;
        s->GetVerticesText(vertices);
        text += vertices;
    }
    return StringHash(text);
}

}  // namespace

CImgBuilder::CImgBuilder() = default;
CImgBuilder::~CImgBuilder() = default;

int CImgBuilder::GetDX() const {
    return GetCellView().dX;
}

int CImgBuilder::GetDY() const {
    return GetCellView().dY;
}

void CImgBuilder::SetTiling(int x, int y, ETilingBehavior b) {
    SetTilingOffset(x, y);
    tilingBehavior = b;
}

void CImgBuilder::SetTilingOffset(int x, int y) {
    tilingOffsetX = x;
    tilingOffsetY = y;
}

// Resets rather than clamps: a value not strictly within half a cell width of 0 becomes 0, and so
// does NaN. With cells 32 wide 15.5 stays and 16 becomes 0. Both values are measured against the
// width.
void CImgBuilder::ClampOffsetPair(float& a, float& b) const {
    const float half = float(GetDX()) / 2;
    for (float* v : {&a, &b})
        if (!(*v > -half && *v < half))
            *v = 0;
}

void CImgBuilder::SetOffset(float o0, float o1, float o2, float o3, float o4, float o5, float o6, float o7) {
    std::array<float, 8> v{o0, o1, o2, o3, o4, o5, o6, o7};
    for (size_t i = 0; i < kOffsets; i += 2)
        ClampOffsetPair(v[i], v[i + 1]);
    offsets = v;
}

// Here i and j are positions in the list of eight offsets; if either is out of range, neither is
// stored.
void CImgBuilder::SetOffsetDir(int i, int j, float a, float b) {
    if (i < 0 || j < 0 || size_t(i) >= kOffsets || size_t(j) >= kOffsets)
        return;
    ClampOffsetPair(a, b);
    offsets[size_t(i)] = a;
    offsets[size_t(j)] = b;
}

bool CImgBuilder::UsingOffset() const {
    return std::any_of(offsets.begin(), offsets.end(), [](float o) { return o != 0; });
}

void CImgBuilder::SetFluffyness(float s0, float a0, float s1, float a1, float s2, float a2, float s3, float a3) {
    SetFluffynessDir(0, s0, a0);
    SetFluffynessDir(1, s1, a1);
    SetFluffynessDir(2, s2, a2);
    SetFluffynessDir(3, s3, a3);
}

void CImgBuilder::SetFluffynessDir(int i, float size, float amount) {
    if (i < 0 || size_t(i) >= kDirections)
        return;
    // The negated tests also catch NaN. A size that is not positive becomes 1, and the amount must
    // stay below half the size: with size 8, 3.9 is kept and 4 becomes 0. The size is settled
    // first because the second test depends on it.
    if (!(size > 0))
        size = 1.0f;
    if (!(amount < size / 2))
        amount = 0;
    fluffySize[size_t(i)] = size;
    fluffyAmount[size_t(i)] = amount;
}

void CImgBuilder::SetBevelingDists(float n0, float f0, float n1, float f1, float n2, float f2, float n3, float f3) {
    bevelNear = {n0, n1, n2, n3};
    bevelFar = {f0, f1, f2, f3};
}

void CImgBuilder::SetBevelingDistDir(int i, float nearDist, float farDist) {
    if (i < 0 || size_t(i) >= kDirections)
        return;
    bevelNear[size_t(i)] = nearDist;
    bevelFar[size_t(i)] = farDist;
}

void CImgBuilder::SetBevelingLight(float diffuse, float front, float ambient) {
    lightWeights = {diffuse, front, ambient};
}

void CImgBuilder::SetBevelingToLight(float x, float y, float z) {
    // Bevel uses the dot products with this vector as cosines, so it is stored at unit length.
    toLight = Normalised(x, y, z);
}

void CImgBuilder::SetBevelingToFront(float x, float y, float z) {
    toFront = Normalised(x, y, z);
}

void CImgBuilder::ClearStringParams() {
    stringsA.clear();
    stringsB.clear();
}

void CImgBuilder::RegStringParam(int list, const std::string& s) {
    (list != 0 ? stringsB : stringsA).push_back(s);
}

// Integers have one list only; a value for another list is dropped.
void CImgBuilder::RegIntParam(int list, int value) {
    if (list == 0)
        intParams.push_back(value);
}

void CImgBuilder::AddSpriteToList(const std::string& name, int x, int y, int w, int h) {
    spriteList.push_back(SSpriteListEntry{name, x, y, w, h});
}

// Null without a source object, without a room or for an unknown name. The callers store the raw
// pointer, so the selection must live as long as their lists are used.
CSelection* CImgBuilder::FindSelection(const std::string& name) const {
    CRoom* room = sourceObject ? sourceObject->GetRoom() : nullptr;
    if (!room)
        return nullptr;
    const int index = room->GetSelectionIndByName(name);
    return index >= 0 ? room->GetSelection(index) : nullptr;
}

void CImgBuilder::AddSelComp(const std::string& name) {
    if (CSelection* s = FindSelection(name))
        selComps.push_back(s);
}

void CImgBuilder::AddSelBlend(const std::string& name, int width, bool keepInside) {
    if (CSelection* s = FindSelection(name))
        selBlends.push_back(SSelBlend{s, width, keepInside});
}

uint32_t CImgBuilder::HashSelComps() const {
    return HashSelections(std::vector<const CSelection*>(selComps.begin(), selComps.end()));
}

uint32_t CImgBuilder::HashSelBlends() const {
    std::vector<const CSelection*> selections;
    for (const SSelBlend& b : selBlends)
        selections.push_back(b.selection);
    return HashSelections(selections);
}

// Discards a working image not yet committed, and the old mask with it, so that EnsureMask builds
// one of the new size. The returned pointer is valid until the image is replaced or committed.
CImage* CImgBuilder::CreateWorkingImage() {
    mask.clear();
    workingImage = std::make_unique<CImage>();
    workingImage->Create(baseImage.GetWidth(), baseImage.GetHeight());
    return workingImage.get();
}

// An existing mask is kept, so `fill` counts only for the first call after the mask was cleared.
void CImgBuilder::EnsureMask(int fill) {
    if (!workingImage || !mask.empty())
        return;
    mask.assign(size_t(WorkW()) * size_t(WorkH()), fill);
    maskAdjusted = false;
}

void CImgBuilder::CommitWorkingImage() {
    if (!workingImage)
        return;
    // Must come first, while the working image and its mask still exist.
    ApplySelectionBlends();
    uint32_t* bits = workingImage->GetBits();
    if (!mask.empty() && bits) {
        const size_t n = mask.size();
        for (size_t i = 0; i < n; ++i) {
            const int m = std::max(mask[i], 0);
            // Mask values count double and are capped: 128 and above keep the alpha whole, 64
            // keeps about half, and 0 or less makes the pixel transparent. An alpha of 200 under a
            // mask of 64 becomes 100. The doubling is done in 64 bits so that a large mask value
            // cannot overflow.
            const float k = float(std::min(2 * int64_t(m), int64_t(255)));
            const uint32_t alpha = bits[i] >> 24;
            const uint32_t kept = uint32_t(k * 0.003921569f * float(alpha));
            bits[i] = (bits[i] & 0x00FFFFFFu) | (kept << 24);
        }
        workingImage->BitsChanged();
        mask.clear();
    }
    // The outlines belong to the working image that ends here; left in place, they would be
    // applied to the next one.
    perimeters.clear();
    baseImage.Blt(workingImage.get(), 0, 0, CColor(255, 255, 255, 255), 0);
    workingImage.reset();
}

void CImgBuilder::SetShape(std::unique_ptr<CShape> newShape) {
    shape = std::move(newShape);
}

void CImgBuilder::CreateShapeSizedImage() {
    if (shape)
        baseImage.Create(shape->GetXSize() * GetDX(), shape->GetYSize() * GetDY());
}

// Refreshes the kept copy of the base image, then gives the cache a sprite of its own. Without a
// cache the new sprite is destroyed and null returned, but the copy has already been updated.
CSprite* CImgBuilder::MakeSprite(const std::string& name) {
    if (!baseCopy)
        baseCopy = std::make_unique<CImage>(baseImage);
    else
        baseCopy->Blt(&baseImage, 0, 0, CColor(255, 255, 255, 255), 0);
    auto sprite = std::make_unique<CSprite>(baseImage);
    CSprite* raw = sprite.get();
    if (!g_SpriteCache)
        return nullptr;  // nowhere to keep it
    // The cache takes ownership through release(), so the caller must not delete the returned
    // pointer.
    if (!name.empty())
        g_SpriteCache->Add(sprite.release(), sg_room, name);
    else
        g_SpriteCache->AddAnonymous(sprite.release(), sg_room);
    return raw;
}

// With the object at cell column 3, cells 32 wide and an image offset of 10, image x 5 becomes 96
// - 10 + 5 = 91. Without a source object the cell is (0, 0).
void CImgBuilder::ImageToRoom(SPos& out, const SPos& in) const {
    const int ox = sourceObject ? sourceObject->GetX() : 0, oy = sourceObject ? sourceObject->GetY() : 0;
    out.x = ox * GetDX() - imageOffsetX + in.x;
    out.y = oy * GetDY() - imageOffsetY + in.y;
}

// The inverse of ImageToRoom: the same numbers take 91 back to 10 - 96 + 91 = 5. In both, a change
// to one sign needs the matching change in the other.
void CImgBuilder::RoomToImage(SPos& out, const SPos& in) const {
    const int ox = sourceObject ? sourceObject->GetX() : 0, oy = sourceObject ? sourceObject->GetY() : 0;
    out.x = imageOffsetX - ox * GetDX() + in.x;
    out.y = imageOffsetY - oy * GetDY() + in.y;
}
