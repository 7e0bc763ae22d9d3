#include "graphics/sprite_set.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/paths.h"

bool g_SmoothAnimations = false;
CSpriteSetCache* g_SpriteSetCache = nullptr;

namespace {
// Probed in this order; the first under which the first frame exists is used for the whole set.
constexpr const char* kFrameExtensions[] = {"png", "jpg"};
}  // namespace

std::string FormatSpriteSetIdent(const std::string& folder, int first, int last, int step) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, ": %d-%d (%d)", first, last, step);
    return folder + numbers;
}

std::string FormatFrameFileName(const std::string& folder, int number, const std::string& extension) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return folder + "/" + digits + "." + extension;
}

CSpriteSet::~CSpriteSet() = default;

void CSpriteSet::Load(const std::string& folder, int first, int last, int step) {
    ident = FormatSpriteSetIdent(folder, first, last, step);
    if (step < 1)
        return;  // the loop would not advance
    const char* extension = nullptr;
    for (const char* candidate : kFrameExtensions) {
        std::unique_ptr<CImage> probe(CImage_GetImageAdopt(FormatFrameFileName(folder, first, candidate), true));
        if (probe) {
            extension = candidate;
            break;
        }
    }
    if (!extension)
        return;
    for (int64_t number = first; number <= last; number += step) {
        std::unique_ptr<CImage> frame(CImage_GetImageAdopt(FormatFrameFileName(folder, int(number), extension), true));
        if (!frame)
            continue;  // later frames move down one index
        frame->GetBits();
        frame->BitsChanged();
        frames.push_back(std::move(frame));
    }
}

void CSpriteSet::AddFrame(std::unique_ptr<CImage> frame) {
    if (frame)
        frames.push_back(std::move(frame));
}

CImage* CSpriteSet::GetFrame(int index) const {
    if (index < 0 || index >= GetFramesCount())
        return nullptr;
    return frames[size_t(index)].get();
}

CImage* CSpriteSet::NearestFrame(float t) const {
    const int n = GetFramesCount();
    // The remainder keeps the dividend's sign, so positions at or below -1.5 name no frame.
    return GetFrame(int(std::trunc(t + 0.5f)) % n);
}

CImage* CSpriteSet::GetBlendedFrame(float t, float limit) {
    const int n = GetFramesCount();
    if (n == 0 || !std::isfinite(t))
        return nullptr;
    if (n == 1)
        return frames[0].get();
    const float cap = g_SmoothAnimations ? kSmoothBlendCap : 0.0f;
    const float threshold = cap < limit ? cap : limit;
    // Positions far outside the int range cannot name a frame.
    if (std::fabs(t) > float(1 << 30))
        return nullptr;
    if (t >= float(n))
        t -= float((int64_t(std::trunc(t)) / n) * n);
    const int i = int(std::trunc(t));
    const float d = std::fabs(float(i) + 0.5f - t);
    if (d > threshold)
        return NearestFrame(t);

    CImage* a = GetFrame(i);
    CImage* b = GetFrame((i + 1) % n);
    CImage* first = frames[0].get();
    const int w = first->GetWidth(), h = first->GetHeight();
    auto sameSize = [w, h](const CImage* image) { return image->GetWidth() == w && image->GetHeight() == h; };
    // Frames of another size cannot be blended pixel by pixel: show the nearest one instead.
    if (!a || !b || !sameSize(a) || !sameSize(b) || w <= 0 || h <= 0)
        return NearestFrame(t);
    if (!blendFrame) {
        blendFrame = std::make_unique<CImage>();
        blendFrame->Create(w, h);
    }
    const float f = t - float(i);
    // The weights add up to 254 or 255 and the sum is divided by 256: the fade never quite reaches
    // full intensity, as the stored art expects.
    const uint32_t wA = uint32_t(double(1 - f) * 255.0);
    const uint32_t wB = uint32_t(double(f) * 255.0);
    const uint32_t* pa = a->GetBits();
    const uint32_t* pb = b->GetBits();
    uint32_t* out = blendFrame->GetBits();
    const size_t count = size_t(w) * size_t(h);
    // Two channels a multiply: as wA + wB <= 255, every lane stays below 65536, so the lanes never
    // carry into each other and the result equals the per-channel (A wA + B wB) >> 8.
    constexpr uint32_t kLanes = 0x00FF00FFu;
    for (size_t p = 0; p < count; ++p) {
        const uint32_t redBlue = ((pa[p] & kLanes) * wA + (pb[p] & kLanes) * wB) >> 8;
        const uint32_t alphaGreen = ((pa[p] >> 8) & kLanes) * wA + ((pb[p] >> 8) & kLanes) * wB;
        out[p] = (redBlue & kLanes) | (alphaGreen & ~kLanes);
    }
    blendFrame->BitsChanged();
    return blendFrame.get();
}

CSpriteSetCache::~CSpriteSetCache() {
    if (g_SpriteSetCache == this)
        g_SpriteSetCache = nullptr;
}

CSpriteSet* CSpriteSetCache::Find(const std::string& ident) {
    for (const auto& set : sets) {
        if (set->CompareIdent(ident)) {
            set->Reg();
            return set.get();
        }
    }
    return nullptr;
}

CSpriteSet* CSpriteSetCache::GetOrLoad(const std::string& folder, int first, int last, int step) {
    if (CSpriteSet* cached = Find(FormatSpriteSetIdent(folder, first, last, step)))
        return cached;
    auto set = std::make_unique<CSpriteSet>();
    set->Load(folder, first, last, step);
    set->Reg();
    sets.push_back(std::move(set));
    return sets.back().get();
}

CSpriteSet* CSpriteSetCache::Add(CSpriteSet* set) {
    if (!set)
        return nullptr;
    std::unique_ptr<CSpriteSet> owned(set);
    for (const auto& cached : sets) {
        if (cached.get() == set) {
            // Already ours: count it, never own it twice.
            (void)owned.release();
            cached->Reg();
            return set;
        }
    }
    for (const auto& cached : sets) {
        if (cached->CompareIdent(set->GetIdent())) {
            cached->Reg();
            return cached.get();  // `owned` deletes the duplicate
        }
    }
    set->Reg();
    sets.push_back(std::move(owned));
    return set;
}

void CSpriteSetCache::Release(CSpriteSet* set, bool deleteWhenUnused) {
    if (!set)
        return;
    set->UnReg();
    if (set->GetRegCount() > 0 || !deleteWhenUnused)
        return;
    std::erase_if(sets, [set](const std::unique_ptr<CSpriteSet>& s) { return s.get() == set; });
}

void CSpriteSetCache::PurgeUnused() {
    std::erase_if(sets, [](const std::unique_ptr<CSpriteSet>& s) { return s->GetRegCount() == 0; });
}

void CSpriteSetCache::Clear() {
    sets.clear();
}

CSpriteSet* CSpriteSetCache::LoadDirectory(const std::string& folder) {
    for (const char* extension : kFrameExtensions) {
        const size_t count = platform::ListDirectory(folder, std::string("*.") + extension).size();
        if (count > 0)
            return GetOrLoad(folder, 0, int(count) - 1, 1);
    }
    return nullptr;
}

CSpriteSet* CSpriteSetCache::GetAt(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return sets[size_t(index)].get();
}
