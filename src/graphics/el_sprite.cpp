/*
 * Draws one still image in the element tree and saves, loads and restores it. The image is named
 * either by fileName, which the sprite cache may load, or by spriteName, for generated images that
 * are only looked up. LoadSprite turns these names into the image pointer, so names and art size
 * are set before it runs. State records can hold generated names that contain a cell size, and the
 * retarget functions rewrite those for the size now in use. ReleaseImage hands the image back to
 * the shared cache.
 */
#include "graphics/el_sprite.h"

#include <cstdio>

#include "data/data_stream.h"
#include "data/enums.h"
#include "data/folders.h"
#include "graphics/cell_view.h"
#include "graphics/graphics.h"
#include "graphics/leaf_items.h"
#include "graphics/load_flags.h"
#include "graphics/sprite.h"

namespace {

// Position just after the n-th slash (1-based), or npos.
size_t AfterSlash(const std::string& text, int n) {
    // Asking for slash 0 gives 0; in "a/bc/d" slash 2 gives 5.
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = text.find('/', pos);
        if (pos == std::string::npos)
            return pos;
        ++pos;
    }
    return pos;
}

// The prefix comes without its closing slash, since the size text starts with one. Two ints of at
// most 11 characters plus the 5 fixed ones fit the 40 bytes.
std::string WithCellSize(const std::string& prefix, const std::string& rest, int cellDX, int cellDY) {
    char size[40];
    std::snprintf(size, sizeof size, "/x%d/x%d/", cellDX, cellDY);
    return prefix + size + rest;
}

// prefix = the text before the `prefixSlashes`-th slash, rest = the text after the `restSlashes`-th.
std::string Reassemble(const std::string& name, int prefixSlashes, int restSlashes, int cellDX, int cellDY) {
    // With counts 1 and 3, "gen/x40/x40/a" for cells of 50 by 60 splits into "gen" and "a" and
    // becomes "gen/x50/x60/a".
    const size_t prefixEnd = AfterSlash(name, prefixSlashes);
    const size_t restStart = AfterSlash(name, restSlashes);
    if (prefixEnd == std::string::npos || restStart == std::string::npos)
        return name;  // not a generated name of the known form
    return WithCellSize(name.substr(0, prefixEnd - 1), name.substr(restStart), cellDX, cellDY);
}

}  // namespace

std::string RetargetSpriteName(const std::string& name, int cellDX, int cellDY) {
    if (name.find("gen") != std::string::npos)
        return Reassemble(name, 1, 3, cellDX, cellDY);
    if (name.find("nrm") != std::string::npos || name.find("dmy") != std::string::npos) {
        // These names have a weight segment before the two sizes, so the sizes start one segment
        // later: "dmy/1/x40/x40/a" keeps "dmy/1".
        const size_t weightStart = AfterSlash(name, 1);
        const size_t weightEnd = AfterSlash(name, 2);
        if (weightStart == std::string::npos || weightEnd == std::string::npos)
            return name;
        // Standard images of heavy objects are always drawn at 30 by 30 pixels; their dummies are
        // drawn at the real cell size like every other.
        const bool heavy = name.substr(weightStart, weightEnd - 1 - weightStart) == std::to_string(int(ow_heavy));
        if (heavy && name.find("nrm") != std::string::npos)
            return name;
        return Reassemble(name, 2, 4, cellDX, cellDY);
    }
    return name;
}

std::string RetargetSpriteSetName(const std::string& name, int cellDX, int cellDY) {
    if (name.find("dng") != std::string::npos)
        return Reassemble(name, 1, 3, cellDX, cellDY);
    return name;
}

// Takes a sprite that is already loaded: nothing is fetched here, and the destructor releases it
// to the cache. fileName stays empty, so WriteState stores the image's own name.
CGrElSprite::CGrElSprite(CSprite* sprite, int artDX, int artDY) : image(sprite), dX(artDX), dY(artDY) {
    if (sprite)
        spriteName = sprite->GetName();
}

CGrElSprite::CGrElSprite(const std::string& file, int artDX, int artDY) : fileName(file), dX(artDX), dY(artDY) {
    SomeTransformChanged();
    LoadSprite();
}

CGrElSprite::CGrElSprite(const std::string& file, const std::string& cacheName, int artDX, int artDY)
    : fileName(file), spriteName(cacheName), dX(artDX), dY(artDY) {
    SomeTransformChanged();
    LoadSprite();
}

CGrElSprite::CGrElSprite(CDataStream& stream) {
    Load(stream);
}

// The copy asks the cache for the image by name instead of copying the pointer, because each
// element releases its own image. If the cache does not find it, the copy has no image.
CGrElSprite::CGrElSprite(const CGrElSprite& other)
    : CGrElement(other),
      fileName(other.fileName),
      spriteName(other.spriteName),
      dX(other.dX),
      dY(other.dY),
      drawAditive(other.drawAditive) {
    if (other.image && g_SpriteCache)
        image = g_SpriteCache->Find(other.image->GetName());
}

CGrElSprite::~CGrElSprite() {
    ReleaseImage();
}

void CGrElSprite::ReleaseImage() {
    if (image && g_SpriteCache)
        g_SpriteCache->Release(image);
    // Cleared even without a cache, so a second call does nothing.
    image = nullptr;
}

void CGrElSprite::Init() {
    ReleaseImage();
    fileName.clear();
    spriteName.clear();
    dX = dY = 0;
    drawAditive = false;
}

void CGrElSprite::LoadSprite() {
    if (g_SkipImageLoading)
        return;
    // A held image survives only if it matches every name that is set; otherwise it is released so
    // that the lookup below runs.
    if (image && ((!fileName.empty() && image->GetName() != fileName) ||
                  (!spriteName.empty() && image->GetName() != spriteName)))
        ReleaseImage();
    if (!image && g_SpriteCache) {
        // Generated images are only found, never loaded here.
        image = !fileName.empty() ? g_SpriteCache->GetOrLoad(fileName, sg_room) : g_SpriteCache->Find(spriteName);
    }
    if (!image)
        g_ImageLoadFailed = true;
}

void CGrElSprite::ChangeSprite(const std::string& name) {
    fileName = spriteName = name;
    GetDXYFromPath(name, dX, dY);
    SomeTransformChanged();
    LoadSprite();
}

bool CGrElSprite::IsCompatible(CGrElement* other) {
    if (!CGrElement::IsCompatible(other))
        return false;
    CGrElSprite* sprite = other->AsGrElSprite();
    return sprite && sprite->fileName == fileName && sprite->dX == dX && sprite->dY == dY;
}

void CGrElSprite::CollectResourceNames(std::string& out) {
    out += fileName;
    out += "*";
}

bool CGrElSprite::UpdateAccTransform(int time) {
    if (!CGrElement::UpdateAccTransform(time))
        return false;
    // Skipped when the base call returns false, so cell scaling is not applied to a transform that
    // was left as it was.
    FoldCellScaling(dX, dY);
    return true;
}

void CGrElSprite::Draw(const CGrTransformAcc& parent, int drawLayer, int time) {
    if (drawLayer != layer)
        return;
    UpdateAccTransform(time);
    if (!image || !g_Graphics)
        return;
    const CGrTransformAcc local = parent * accTransform;
    g_Graphics->SetColor(local.color);
    g_Graphics->SetDrawMode(drawAditive ? Sexy::kDrawModeAdditive : Sexy::kDrawModeNormal);
    g_Graphics->DrawImageMatrix(image, local.matrix, 0, 0);
    // Additive mode must not leak into whatever is drawn next.
    g_Graphics->SetDrawMode(Sexy::kDrawModeNormal);
}

void CGrElSprite::Save(CDataStream& stream, const std::string& key) {
    stream.BeginBlock("CGrElSprite", key);
    CGrElement::SaveContents(stream);
    stream.WriteInheritanceDivider();
    SaveContents(stream);
    stream.EndBlock();
}

void CGrElSprite::SaveContents(CDataStream& stream) {
    stream.WriteComment("saving CGrElSprite contents");
    if (drawAditive)
        stream.WriteBool("drawAditive", true);
    stream.WriteString("fileName", fileName);
}

void CGrElSprite::Load(CDataStream& stream) {
    CGrElement::Load(stream);
    const SLeafItems leaf{"fileName", fileName, dX, dY, drawAditive};
    std::string type, key, text;
    while (stream.ReadItem(type, key, text))
        ReadLeafItem(stream, type, key, text, leaf);
    LoadImages();
}

// The record has no keys, so ReadState must read the same fields in the same order. The image name
// is present only when fileName is empty.
void CGrElSprite::WriteState(CDataStream& stream) {
    CGrElement::WriteState(stream);
    stream.WriteString(fileName);
    if (fileName.empty())
        stream.WriteString(image ? image->GetName() : std::string());
    stream.WriteBool(drawAditive);
}

void CGrElSprite::ReadState(CDataStream& stream) {
    CGrElement::ReadState(stream);
    fileName = stream.ReadString();
    // The generated mark comes back as the base record wrote it: a tree built by code stays
    // rebuildable and unsaved after a state round trip, whatever its images are named.
    if (!fileName.empty()) {
        GetDXYFromPath(fileName, dX, dY);
    } else {
        // A generated name holds the cell size from the time of saving. It is rewritten to the
        // current size before the lookup, since LoadSprite will not load a missing generated image
        // from a file.
        const SCellView view = GetCellView();
        spriteName = RetargetSpriteName(stream.ReadString(), view.dX, view.dY);
        GetDXYFromPath(spriteName, dX, dY);
    }
    drawAditive = stream.ReadBool();
    SomeTransformChanged();
    LoadImages();
}
