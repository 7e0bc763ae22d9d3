// Scattered sprites: frames of sprite sets placed at random over the filled cells, and covers laid
// over the lower half of each listed sprite. Both only fill the sprite list; AddSpritesListUpDown
// draws it. The frames they pick are put into the sprite cache (group 2) under their file names so
// that the drawing finds them.
#include <memory>
#include <optional>

#include "data/folders.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "imaging/builder/img_builder.h"
#include "imaging/scene/random_draw.h"
#include "room/model/shape.h"

namespace {

// Failed tries in a row after which scattering gives up with the coverage reached.
constexpr int kMaxFailures = 500;
// Names drawn for one placement before a name already listed is taken anyway.
constexpr int kNameTries = 5;
constexpr int kPlaceTries = 10;

int RandomBelow(size_t n) {
    const double r = RandomUnit();
    return int(r * double(n));
}

// The sets of a list of folders, each loaded when first needed and all given back at the end.
class CLazySets {
public:
    explicit CLazySets(const std::vector<std::string>& folders) : dirs(folders), sets(folders.size()) {}
    ~CLazySets() {
        for (const std::optional<CSpriteSet*>& s : sets)
            if (s && *s && g_SpriteSetCache)
                g_SpriteSetCache->Release(*s, false);
    }
    CLazySets(const CLazySets&) = delete;
    CLazySets& operator=(const CLazySets&) = delete;

    // Null when the folder holds no frames.
    CSpriteSet* Get(size_t k) {
        if (!sets[k])
            sets[k] = g_SpriteSetCache ? g_SpriteSetCache->LoadDirectory(dirs[k]) : nullptr;
        return *sets[k];
    }

private:
    const std::vector<std::string>& dirs;
    std::vector<std::optional<CSpriteSet*>> sets;
};

// Caches a copy of the frame (an empty sprite without one) under name, held there until group 2 is
// purged.
CSprite* CacheFrame(const std::string& name, const CImage* frame) {
    auto sprite = frame ? std::make_unique<CSprite>(*frame) : std::make_unique<CSprite>();
    CSprite* raw = sprite.get();
    g_SpriteCache->Add(std::move(sprite), sg_builder, name);
    g_SpriteCache->Release(raw);
    return raw;
}

int FilledCells(const CShape& s) {
    int n = 0;
    for (int y = 0; y < s.GetYSize(); ++y)
        for (int x = 0; x < s.GetXSize(); ++x)
            n += s.GetField(x, y) != 0;
    return n;
}

}  // namespace

void CImgBuilder::RndSpritesToList(float coverage) {
    if (!workingImage || stringsA.empty() || !shape || !g_SpriteCache || !(coverage > 0))
        return;
    const int cells = FilledCells(*shape);
    int32_t adx = 20, ady = 20;
    GetDXYFromPath(stringsA[0], adx, ady);
    if (cells == 0 || adx <= 0 || ady <= 0)
        return;
    const int dX = GetDX(), dY = GetDY();
    auto listed = [this](const std::string& name) {
        for (const SSpriteListEntry& e : spriteList)
            if (e.name == name)
                return true;
        return false;
    };
    CLazySets sets(stringsA);
    int covered = 0, failures = 0;
    float share = 0;
    while (share < coverage && failures < kMaxFailures) {
        size_t k = 0;
        int f = 0;
        std::string name;
        for (int tries = 0; tries < kNameTries; ++tries) {
            k = size_t(RandomBelow(stringsA.size()));
            CSpriteSet* set = sets.Get(k);
            f = RandomBelow(size_t(set ? set->GetFramesCount() : 0));
            name = FormatFrameFileName(stringsA[k], f, "png");
            if (!listed(name))
                break;
            ++failures;
        }
        // An empty folder, or a frame smaller than one art cell, cannot be placed: a failed try.
        const CImage* frame = sets.Get(k) ? sets.Get(k)->GetFrame(f) : nullptr;
        const int wc = frame ? frame->GetWidth() / adx : 0;
        const int hc = frame ? frame->GetHeight() / ady : 0;
        if (wc <= 0 || hc <= 0) {
            ++failures;
            continue;
        }
        bool placed = false;
        int x = 0, y = 0;
        for (int tries = 0; tries < kPlaceTries && !placed; ++tries) {
            x = RandomBelow(size_t(shape->GetXSize()));
            y = RandomBelow(size_t(shape->GetYSize()));
            placed = shape->IsRectFilled(x, y, wc, hc);
            if (!placed)
                ++failures;
        }
        if (!placed)
            continue;
        covered += wc * hc;
        failures = 0;
        share = float(covered) / float(cells);
        SPos at;
        ImageToRoom(at, SPos(x * dX, y * dY));
        AddSpriteToList(name, at.x, at.y, wc * dX, hc * dY);
        CacheFrame(name, frame);
    }
}

void CImgBuilder::CoverListBottoms() {
    if (!workingImage || stringsB.empty() || !g_SpriteCache)
        return;
    int32_t adx = 20, ady = 20;
    GetDXYFromPath(stringsB[0], adx, ady);
    if (adx <= 0 || ady <= 0)
        return;
    const int dX = GetDX(), dY = GetDY();
    CLazySets sets(stringsB);
    // Covers appended here are not covered again.
    const size_t count = spriteList.size();
    for (size_t i = 0; i < count; ++i) {
        const SSpriteListEntry e = spriteList[i];
        const size_t k = size_t(RandomBelow(stringsB.size()));
        CSpriteSet* set = sets.Get(k);
        if (!set)
            continue;
        const int f = RandomBelow(size_t(set->GetFramesCount()));
        const std::string name = FormatFrameFileName(stringsB[k], f, "png");
        const CSprite* sprite = CacheFrame(name, set->GetFrame(f));
        const int w = int(float(sprite->GetWidth()) / float(adx) * float(dX) + 0.5f);
        const int h = int(float(sprite->GetHeight()) / float(ady) * float(dY) + 0.5f);
        // Shifted left by a random part of half the width difference; starting between the entry's
        // middle and a quarter of its height below it.
        const double rx = RandomUnit();
        const int x = e.x - int(double(int((w - e.w) * 0.5)) * rx);
        const double ry = RandomUnit();
        const int y = e.y + int(e.h * 0.5) - int(double(int(e.h * -0.25)) * ry);
        AddSpriteToList(name, x, y, w, h);
    }
}
