// Drawing named images and the sprite list into the working image.
#include <algorithm>

#include "graphics/sprite.h"
#include "imaging/builder/img_builder.h"

namespace {

// Draws the cached (or loaded) image stretched over the rectangle and gives it back.
void DrawCached(CImage* work, const std::string& name, const SPos& at, int w, int h) {
    CSprite* sprite = g_SpriteCache->GetOrLoad(name, sg_builder);
    if (!sprite)
        return;
    work->BltStretched(sprite, at.x, at.y, w, h, CColor(255, 255, 255, 255), 0, false);
    g_SpriteCache->Release(sprite);
}

}  // namespace

void CImgBuilder::AddSprites() {
    if (!workingImage || !g_SpriteCache || intParams.size() != 4 * stringsA.size())
        return;
    for (size_t i = 0; i < stringsA.size(); ++i) {
        SPos at;
        RoomToImage(at, SPos(intParams[4 * i], intParams[4 * i + 1]));
        DrawCached(workingImage.get(), stringsA[i], at, intParams[4 * i + 2], intParams[4 * i + 3]);
    }
    g_SpriteCache->PurgeGroup(sg_builder);
}

void CImgBuilder::AddSpritesListUpDown() {
    if (!workingImage || !g_SpriteCache)
        return;
    // Stable: entries with equal bottoms keep the order they were listed in, on every platform.
    std::stable_sort(spriteList.begin(), spriteList.end(),
                     [](const SSpriteListEntry& a, const SSpriteListEntry& b) { return a.y + a.h < b.y + b.h; });
    for (const SSpriteListEntry& e : spriteList) {
        SPos at;
        RoomToImage(at, SPos(e.x, e.y));
        DrawCached(workingImage.get(), e.name, at, e.w, e.h);
    }
    g_SpriteCache->PurgeGroup(sg_builder);
}
