/*
 * Turns folders of sprite frames into compositions and draws random runs of them to cover a
 * stretch of edge. AddComp reads a folder's description and keeps it only if its pieces have a
 * positive size. CompsFor filters the kept ones by open sides and remembers each answer.
 * ChooseSequence draws whole runs from such a list through PickComp and keeps the shortest. Piece
 * sizes are worked out anew from the current cell view, so the length to cover must be in the same
 * cell size. The random generator is shared state: an added or dropped draw changes every later
 * result for the same seed.
 */
#include "imaging/builder/sprite_set_comps.h"

#include <algorithm>
#include <array>
#include <istream>
#include <limits>
#include <optional>
#include <sstream>

#include "data/folders.h"
#include "graphics/cell_view.h"
#include "graphics/sprite_set.h"
#include "graphics/transform2d.h"
#include "imaging/builder/shape_com.h"
#include "imaging/scene/random_draw.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

// Description values, in file order.
enum EDescription {
    desc_border,
    desc_left,
    desc_top,
    desc_right,
    desc_bottom,
    desc_left_right,
    desc_top_bottom,
    desc_scale_percent,
    desc_rotation_degrees,
    desc_perp_jitter_percent,
    desc_along_jitter_percent,
    desc_count
};

// The open sides each usage value grants; the narrow ones grant both of their sides too.
constexpr std::array<std::pair<EDescription, uint8_t>, 6> kUsageFlags{{
    {desc_left, os_left},
    {desc_top, os_top},
    {desc_right, os_right},
    {desc_bottom, os_bottom},
    {desc_left_right, os_left_right | os_left | os_right},
    {desc_top_bottom, os_top_bottom | os_top | os_bottom},
}};

constexpr float kPercent = 0.01f;
// Tries of one PickComp for a piece that fits the depth behind the edge.
constexpr int kDepthDraws = 3;
constexpr int kPickPasses = 3;
// From this attempt on PickComp takes whatever it draws.
constexpr int kPickGiveUpAfter = 15;
constexpr int kSequenceAttempts = 20;
// A description is a line of a few numbers.
constexpr size_t kMaxDescriptionBytes = 4096;

// Integers up to the end or the first text that is not one; the rest stay 0.
std::array<int, desc_count> ReadDescription(std::istream& in) {
    // Starts at zero, so a short description is valid: "2 1" gives a border of 2, an open left
    // side and 0 for the rest.
    std::array<int, desc_count> v{};
    for (int& value : v) {
        int read = 0;
        if (!(in >> read))
            break;
        value = read;
    }
    return v;
}

// Takes the pointer by reference to null it, so a second call on the same pointer releases
// nothing.
void ReleaseSet(CSpriteSet*& set) {
    if (set && g_SpriteSetCache)
        g_SpriteSetCache->Release(set, false);
    set = nullptr;
}

}  // namespace

SSpriteSetComp::SSpriteSetComp(const std::string& folder, bool withCompanion) {
    // Without a cache both sets stay null, the trimmed sizes come out as 0 and AddComp refuses the
    // folder.
    if (g_SpriteSetCache) {
        set = g_SpriteSetCache->LoadDirectory(folder);
        if (withCompanion)
            companion = g_SpriteSetCache->LoadDirectory(folder + "_ns");
    }
    GetDXYFromPath(folder, artDX, artDY);
}

SSpriteSetComp::~SSpriteSetComp() {
    ReleaseSet(set);
    ReleaseSet(companion);
}

CImage* SSpriteSetComp::FirstFrame() const {
    return set ? set->GetFrame(0) : nullptr;
}

int SSpriteSetComp::TrimmedArtWidth() const {
    const CImage* f = FirstFrame();
    return f ? f->GetWidth() - 2 * border : 0;
}

int SSpriteSetComp::TrimmedArtHeight() const {
    const CImage* f = FirstFrame();
    return f ? f->GetHeight() - 2 * border : 0;
}

// Both in float32 on purpose: 30 art pixels at 36 / 30 must come out as exactly 36, or a piece
// would reach into the next cell.
float SSpriteSetComp::GetWidth() const {
    // The divisor is known to be positive only for compositions that AddComp has kept.
    const float ratio = float(GetCellView().dX) / float(artDX);
    const float w = float(TrimmedArtWidth()) * ratio;
    return w;
}

float SSpriteSetComp::GetHeight() const {
    const float ratio = float(GetCellView().dY) / float(artDY);
    const float h = float(TrimmedArtHeight()) * ratio;
    return h;
}

float SSpriteSetComp::JitterX(bool horizontal) const {
    const float c = float(GetCellView().dX);
    const float f = horizontal ? alongJitter : perpJitter;
    const double r = RandomUnit();
    // Maps the draw onto a range centred on zero: with a cell of 36 and a factor of 0.25, a draw
    // of 0 gives -9, 0.5 gives 0 and 0.75 gives 4.5.
    return float(2 * c * f * r - c * f);
}

float SSpriteSetComp::JitterY(bool horizontal) const {
    const float c = float(GetCellView().dY);
    // The roles swap against JitterX: on a horizontal edge y runs across the edge, on a vertical
    // one along it.
    const float f = horizontal ? perpJitter : alongJitter;
    const double r = RandomUnit();
    return float(2 * c * f * r - c * f);
}

void CSpriteSetComps::AddComp(const std::string& folder, bool withCompanion) {
    auto comp = std::make_unique<SSpriteSetComp>(folder, withCompanion);
    const std::optional<std::string> text =
        platform::ReadWholeFile(folder + "/description", kMaxDescriptionBytes, platform::ENameOrigin::Content);
    // Every early return destroys comp, and its destructor gives the loaded sets back.
    if (!text)
        return;
    std::istringstream in(*text);
    const std::array<int, desc_count> v = ReadDescription(in);
    comp->border = v[desc_border];
    for (const auto& [index, flags] : kUsageFlags)
        if (v[index] != 0)
            comp->flags |= flags;
    // A value of 20 allows a shrink of 0.2; 95 is cut to 0.9.
    comp->scaleVariation = std::min(float(v[desc_scale_percent]) * kPercent, kMaxScaleVariation);
    comp->maxRotation = float(v[desc_rotation_degrees]) * kDegToRad;
    comp->perpJitter = float(v[desc_perp_jitter_percent]) * kPercent;
    comp->alongJitter = float(v[desc_along_jitter_percent]) * kPercent;
    // A piece of no size could never fill a stretch of edge: such a folder is refused here.
    if (comp->artDX <= 0 || comp->artDY <= 0 || comp->TrimmedArtWidth() <= 0 || comp->TrimmedArtHeight() <= 0)
        return;
    comps.push_back(std::move(comp));
    // Lists built earlier lack the new composition, so they are dropped and rebuilt on demand.
    byKey.clear();
}

const std::vector<SSpriteSetComp*>& CSpriteSetComps::CompsFor(uint8_t key) {
    auto found = byKey.find(key);
    if (found != byKey.end())
        return found->second;
    // The entry is made before the search, so a key that nothing matches is remembered as an empty
    // list. Map entries do not move, so lists handed out for other keys stay valid.
    std::vector<SSpriteSetComp*>& list = byKey[key];
    for (const auto& c : comps)
        if ((key | c->flags) == c->flags)
            list.push_back(c.get());
    return list;
}

void CSpriteSetComps::Clear() {
    comps.clear();
    byKey.clear();
}

int CSpriteSetComps::PickComp(const std::vector<SSpriteSetComp*>& comps, int prev, int attempt, bool horizontal,
                              float maxDepth) {
    const double n = double(comps.size());
    // Of the twenty attempts of ChooseSequence, 0 to 15 apply the shape and repeat preference and
    // 16 to 19 do not. The depth draws are made in both cases.
    const bool giveUp = attempt > kPickGiveUpAfter;
    int idx = 0;
    for (int pass = 0; pass < kPickPasses; ++pass) {
        // A depth of exactly 0 means no limit and costs one draw per pass instead of up to three.
        if (maxDepth == 0) {
            const double r = RandomUnit();
            idx = int(r * n);
        } else {
            // If no draw fits, the last one stands, so the depth is a preference and not a
            // guarantee.
            for (int draw = 0; draw < kDepthDraws; ++draw) {
                const double r = RandomUnit();
                idx = int(r * n);
                const SSpriteSetComp* c = comps[size_t(idx)];
                // How far the piece reaches into the shape from the edge.
                const float depth = horizontal ? c->GetHeight() : c->GetWidth();
                if (depth <= maxDepth)
                    break;
            }
        }
        const SSpriteSetComp* c = comps[size_t(idx)];
        // With a single candidate every piece after the first equals prev, so early attempts use
        // up all passes and still return it.
        if (giveUp || (c->GetWidth() > c->GetHeight() && idx != prev))
            break;
    }
    return idx;
}

void CSpriteSetComps::ChooseSequence(std::vector<SSpriteSetComp*>& outComps, std::vector<float>& outScalesX,
                                     std::vector<float>& outScalesY, float& outTotal,
                                     const std::vector<SSpriteSetComp*>& candidates, float length, bool horizontal,
                                     bool scaling, float maxDepth) {
    // Infinity lets the first attempt win, so even an empty result (no length or no candidates) is
    // stored, with a total of 0.
    float best = std::numeric_limits<float>::infinity();
    std::vector<SSpriteSetComp*> keptComps;
    std::vector<float> keptX, keptY;
    for (int attempt = 0; attempt < kSequenceAttempts; ++attempt) {
        outComps.clear();
        outScalesX.clear();
        outScalesY.clear();
        outTotal = 0;
        // Every piece has a positive size (AddComp refuses others, scales stay above 0), so the
        // stretch is always filled.
        if (length > 0 && !candidates.empty()) {
            int prev = -1;
            // Stops at the first total that reaches length: unscaled pieces of 36 over a length of
            // 100 give 36, 72, 108.
            do {
                const int idx = PickComp(candidates, prev, attempt, horizontal, maxDepth);
                prev = idx;
                SSpriteSetComp* c = candidates[size_t(idx)];
                outComps.push_back(c);
                float size = horizontal ? c->GetWidth() : c->GetHeight();
                if (scaling) {
                    const double r = RandomUnit();
                    const float s = float(1.0 - r * c->scaleVariation);
                    size *= s;
                    outScalesX.push_back(s);
                    outScalesY.push_back(s);
                }
                outTotal += size;
            } while (outTotal < length);
        }
        // Each filled total is at least length, so the smallest one overshoots least; a tie keeps
        // the earlier attempt.
        if (outTotal < best) {
            best = outTotal;
            keptComps = outComps;
            keptX = outScalesX;
            keptY = outScalesY;
        }
    }
    outTotal = best;
    outComps = keptComps;
    if (scaling) {
        outScalesX = keptX;
        outScalesY = keptY;
    } else {
        // Without scaling the loop never fills the scale lists, so they are brought to the length
        // of the piece list here.
        outScalesX.assign(outComps.size(), 1.0f);
        outScalesY.assign(outComps.size(), 1.0f);
    }
}
