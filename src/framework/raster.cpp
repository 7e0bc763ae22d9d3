#include "framework/raster.h"

#include "framework/bilinear.h"
#include "framework/filter_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <vector>

namespace Sexy {

namespace {

// Below this the map squeezes the source to nothing, or its inverse is meaningless.
constexpr double kMinDeterminant = 1e-9;

uint32_t* RowBuffer(size_t n) {
    thread_local std::vector<uint32_t> buffer;
    if (buffer.size() < n)
        buffer.resize(n);
    return buffer.data();
}

// A drawing from an image into itself reads from a copy of the source rectangle.
std::unique_ptr<MemoryImage> CopyOfRect(const Image& src, const Rect& rect) {
    auto copy = std::make_unique<MemoryImage>(rect.mWidth, rect.mHeight);
    for (int j = 0; j < rect.mHeight; ++j)
        std::copy_n(src.GetBits() + size_t(rect.mY + j) * src.GetWidth() + rect.mX, rect.mWidth,
                    copy->GetBits() + size_t(j) * rect.mWidth);
    return copy;
}

// Pixels a draw may pass over: nothing that a copy writes (the whole word is 0), or nothing that
// a filter sees (alpha 0; filters weigh colour by alpha, and give 0x00000000 where all taps are clear).
constexpr uint32_t kAnyBits = 0xFFFFFFFFu, kAlphaBits = 0xFF000000u;

// The smallest rectangle of `within` outside which no pixel has a bit of `mask`. Sprites carry wide
// clear margins (a grown shape, a face drawn over a body-sized frame), which this lets a draw pass
// over. It is found anew for every draw, since pixels may be written in place at any time; rows
// are tested whole and the sides only as far as the margin found so far.
Rect ContentBox(const Image& src, const Rect& within, uint32_t mask) {
    const auto row = [&](int y) { return src.GetBits() + size_t(y) * src.GetWidth() + within.mX; };
    const auto holds = [&](int y) { return SpanHolds(row(y), within.mWidth, mask); };
    int top = within.mY, bottom = within.mY + within.mHeight;
    while (top < bottom && !holds(top))
        ++top;
    if (top == bottom)
        return Rect(within.mX, within.mY, 0, 0);
    while (!holds(bottom - 1))
        --bottom;
    int left = within.mWidth, right = 0;  // [left, right) from within.mX
    for (int y = top; y < bottom; ++y) {
        const uint32_t* r = row(y);
        if (left > 0 && SpanHolds(r, left, mask))
            left = int(std::find_if(r, r + left, [&](uint32_t p) { return (p & mask) != 0; }) - r);
        if (right < within.mWidth && SpanHolds(r + right, within.mWidth - right, mask)) {
            right = within.mWidth;
            while (!(r[right - 1] & mask))
                --right;
        }
    }
    return Rect(within.mX + left, top, right - left, bottom - top);
}

inline int NearestIndex(float pos, int first, int end) {
    return std::clamp(int(std::floor(pos)), first, end - 1);
}

struct Inverse {
    double ux, uy, u0, vx, vy, v0;  // source = (ux X + uy Y + u0, vx X + vy Y + v0) for a destination point
};

bool Invert(const AffineMap& m, Inverse& inv) {
    const double values[] = {m.xx, m.xy, m.x0, m.yx, m.yy, m.y0};
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    const double det = m.xx * m.yy - m.xy * m.yx;
    if (!std::isfinite(det) || std::fabs(det) < kMinDeterminant)
        return false;
    inv.ux = m.yy / det;
    inv.uy = -m.xy / det;
    inv.vx = -m.yx / det;
    inv.vy = m.xx / det;
    inv.u0 = -(inv.ux * m.x0 + inv.uy * m.y0);
    inv.v0 = -(inv.vx * m.x0 + inv.vy * m.y0);
    return true;
}

// Where a destination pixel centre must map to be drawn: the source rectangle, or with clear
// bilinear edges anywhere a tap still reaches it (both ends open).
struct Region {
    float uMin, uMax, vMin, vMax;
    bool open;

    bool Contains(float u, float v) const {
        if (open)
            return u > uMin && u < uMax && v > vMin && v < vMax;
        return u >= uMin && u < uMax && v >= vMin && v < vMax;
    }
};

// The columns of one row whose centres map into the region, as [first, last] within the clip.
// Solved in doubles with a pixel to spare, then trimmed with the same float test the samplers use.
struct RowStep {
    float u0, ux, v0, vx;  // u = u0 + ux X, v = v0 + vx X
};

bool ColumnsOfRow(const RowStep& step, const Region& region, const Rect& clip, int& first, int& last) {
    double lo = clip.mX, hi = clip.mX + clip.mWidth - 1;
    auto limit = [&](double base, double slope, double min, double max) {
        if (std::fabs(slope) < 1e-12)
            return;  // constant along the row: the trim below decides
        double a = (min - base) / slope, b = (max - base) / slope;
        if (a > b)
            std::swap(a, b);
        lo = std::max(lo, std::floor(a) - 1);
        hi = std::min(hi, std::ceil(b) + 1);
    };
    limit(step.u0, step.ux, region.uMin, region.uMax);
    limit(step.v0, step.vx, region.vMin, region.vMax);
    if (lo > hi)
        return false;
    int a = int(lo), b = int(hi);
    auto inside = [&](int x) { return region.Contains(step.u0 + step.ux * float(x), step.v0 + step.vx * float(x)); };
    while (a <= b && !inside(a))
        ++a;
    while (b >= a && !inside(b))
        --b;
    first = a;
    last = b;
    return a <= b;
}

// One row of an axis-aligned draw: n columns, of which [begin, end) were sampled into `row`.
[[gnu::always_inline]] inline void BlendSampledRow(uint32_t* out, const uint32_t* row, int n, int begin, int end,
                                                   const Tint& tint, int drawMode) {
    if (begin > 0)
        BlendClearSpan(out, begin, drawMode);
    BlendSpan(out + begin, row, end - begin, tint, drawMode);
    if (end < n)
        BlendClearSpan(out + end, n - end, drawMode);
}

// A kept draw blended again: the same spans as when its rows were filtered.
void BlendKept(Image& dest, const Rect& clip, const FilteredDraw& draw, const Tint& tint, int drawMode) {
    for (size_t j = 0; j < draw.rowStart.size(); ++j) {
        const int start = draw.rowStart[j];
        if (start == FilteredDraw::kOutside)
            continue;
        uint32_t* out = dest.GetBits() + size_t(clip.mY + int(j)) * dest.GetWidth() + draw.first;
        if (start == FilteredDraw::kClear)
            BlendClearSpan(out, draw.width, drawMode);
        else
            BlendSampledRow(out, draw.pixels.data() + start, draw.width, draw.begin, draw.end, tint, drawMode);
    }
}

void DrawAxisAligned(Image& dest, const Rect& clip, const Image& src, const Rect& s, const Inverse& inv,
                     const Region& region, const Tint& tint, int drawMode, Filter filter, Edges edges) {
    const float ux = float(inv.ux), u0 = float(inv.ux * 0.5 + inv.u0);
    const float vy = float(inv.vy), v0 = float(inv.vy * 0.5 + inv.v0);
    const bool bilinear = filter == Filter::kBilinear;
    // The rows of a filtered draw depend on the source pixels and on these alone.
    FilteredDraw* record = nullptr;
    if (bilinear) {
        const FilteredDrawKey key{&src,
                                  src.GetWidth(),
                                  s,
                                  clip,
                                  std::bit_cast<uint32_t>(ux),
                                  std::bit_cast<uint32_t>(u0),
                                  std::bit_cast<uint32_t>(vy),
                                  std::bit_cast<uint32_t>(v0),
                                  edges == Edges::kRepeat};
        const FilterCache::Lookup found = ThreadFilterCache().Find(key, src);
        if (found.kept) {
            BlendKept(dest, clip, *found.kept, tint, drawMode);
            return;
        }
        record = found.record;
        if (record)
            record->rowStart.assign(size_t(clip.mHeight), FilteredDraw::kOutside);
    }
    // Kept when the draw ends, whichever way.
    struct KeepAtEnd {
        bool recording;
        ~KeepAtEnd() {
            if (recording)
                ThreadFilterCache().Keep();
        }
    } keepAtEnd{record != nullptr};

    // Columns that reach the source, and their taps, are the same on every row.
    const float midV = (region.vMin + region.vMax) * 0.5f;
    const RowStep columns{u0, ux, midV, 0.0f};
    int first, last;
    if (!ColumnsOfRow(columns, region, clip, first, last))
        return;
    // u is monotonic along the row, so the drawn columns are one run; it is extended past
    // the solved ends in case float rounding reaches a pixel beyond them.
    const auto inside = [&](int x) { return region.Contains(u0 + ux * float(x), midV); };
    while (first > clip.mX && inside(first - 1))
        --first;
    while (last < clip.mX + clip.mWidth - 1 && inside(last + 1))
        ++last;
    const int n = last - first + 1;
    const int sx1 = s.mX + s.mWidth, sy1 = s.mY + s.mHeight;
    const size_t count = static_cast<size_t>(n);
    // The tables live on between draws: a room frame makes hundreds of small draws.
    thread_local std::vector<int> left, right;
    thread_local std::vector<uint32_t> leftMask, rightMask;
    thread_local std::vector<float> frac;
    for (auto* table : {&left, &right})
        table->resize(std::max(table->size(), count));
    for (auto* table : {&leftMask, &rightMask})
        table->resize(std::max(table->size(), count));
    frac.resize(std::max(frac.size(), count));
    for (int k = 0; k < n; ++k) {
        const float u = u0 + ux * float(first + k);
        if (filter == Filter::kNearest) {
            left[size_t(k)] = NearestIndex(u, s.mX, sx1);
            continue;
        }
        const float su = u - 0.5f;
        const int i = int(su + 1.0f) - 1;  // su > -1 inside the region
        const auto inside = [&](int c) { return edges == Edges::kRepeat || (c >= s.mX && c < sx1); };
        left[size_t(k)] = std::clamp(i, s.mX, sx1 - 1);
        right[size_t(k)] = std::clamp(i + 1, s.mX, sx1 - 1);
        leftMask[size_t(k)] = inside(i) ? 0xFFFFFFFFu : 0u;
        rightMask[size_t(k)] = inside(i + 1) ? 0xFFFFFFFFu : 0u;
        frac[size_t(k)] = std::clamp(su - float(i), 0.0f, 1.0f);
    }
    // Output pixels whose taps all fall on clear source pixels come out as 0x00000000. They take
    // BlendClearSpan, and only the columns [begin, end) and the rows that reach the source's
    // content are sampled. Taps move monotonically, so those columns are one run.
    const Rect box = ContentBox(src, s, bilinear ? kAlphaBits : kAnyBits);
    const auto inBox = [](int c, int lo, int size) { return c >= lo && c < lo + size; };
    const auto columnReaches = [&](int k) {
        const size_t i = size_t(k);
        if (!bilinear)
            return inBox(left[i], box.mX, box.mWidth);
        return (leftMask[i] && inBox(left[i], box.mX, box.mWidth)) ||
               (rightMask[i] && inBox(right[i], box.mX, box.mWidth));
    };
    int begin = 0, end = n;
    while (begin < end && !columnReaches(begin))
        ++begin;
    while (end > begin && !columnReaches(end - 1))
        --end;
    // Every row of the region reaches a source without margins.
    const auto rowReaches = [&](float v) {
        if (!bilinear)
            return inBox(NearestIndex(v, s.mY, sy1), box.mY, box.mHeight);
        const int upper = AxisAlignedFilter::UpperRow(v);
        for (int r : {upper, upper + 1})
            if ((edges == Edges::kRepeat || (r >= s.mY && r < sy1)) &&
                inBox(std::clamp(r, s.mY, sy1 - 1), box.mY, box.mHeight))
                return true;
        return false;
    };
    const int m = end - begin;
    const size_t b = size_t(begin);
    if (record) {
        record->first = first;
        record->width = n;
        record->begin = begin;
        record->end = end;
        record->pixels.reserve(size_t(m) * size_t(clip.mHeight));
    }

    const SourceWindow window{src.GetBits(), src.GetWidth(), s.mX, s.mY, sx1, sy1, edges == Edges::kRepeat};
    ColumnTaps taps{left.data() + b, right.data() + b, leftMask.data() + b, rightMask.data() + b, frac.data() + b};
    if (bilinear) {
        // Taps move monotonically along the row, so the columns with neighbouring taps are one run.
        const auto neighbours = [&](int k) { return right[b + size_t(k)] == left[b + size_t(k)] + 1; };
        int k = 0;
        while (k < m && !neighbours(k))
            ++k;
        taps.pairedBegin = taps.pairedEnd = k;
        while (taps.pairedEnd < m && neighbours(taps.pairedEnd))
            ++taps.pairedEnd;
    }
    std::optional<AxisAlignedFilter> filtered;
    thread_local std::vector<float> filterScratch;
    if (bilinear && m > 0)
        filtered.emplace(window, taps, m, filterScratch);
    uint32_t* row = RowBuffer(size_t(n));
    const float midU = (region.uMin + region.uMax) * 0.5f;
    for (int y = clip.mY; y < clip.mY + clip.mHeight; ++y) {
        const float v = v0 + vy * float(y);
        if (!region.Contains(midU, v))
            continue;
        uint32_t* out = dest.GetBits() + size_t(y) * dest.GetWidth() + first;
        const size_t j = size_t(y - clip.mY);
        if (m == 0 || (box != s && !rowReaches(v))) {
            BlendClearSpan(out, n, drawMode);
            if (record)
                record->rowStart[j] = FilteredDraw::kClear;
            continue;
        }
        if (bilinear) {
            filtered->Row(v, row);
        } else {
            const uint32_t* r = src.GetBits() + size_t(NearestIndex(v, s.mY, sy1)) * src.GetWidth();
            for (int k = 0; k < m; ++k)
                row[k] = r[left[b + size_t(k)]];
        }
        if (record) {
            record->rowStart[j] = int(record->pixels.size());
            record->pixels.insert(record->pixels.end(), row, row + m);
        }
        BlendSampledRow(out, row, n, begin, end, tint, drawMode);
    }
}

void DrawGeneral(Image& dest, const Rect& clip, const Image& src, const Rect& s, const Inverse& inv,
                 const Region& region, int rowFirst, int rowLast, const Tint& tint, int drawMode, Filter filter,
                 Edges edges) {
    uint32_t* row = RowBuffer(size_t(clip.mWidth));
    const int sx1 = s.mX + s.mWidth, sy1 = s.mY + s.mHeight;
    const SourceWindow window{src.GetBits(), src.GetWidth(), s.mX, s.mY, sx1, sy1, edges == Edges::kRepeat};
    for (int y = rowFirst; y <= rowLast; ++y) {
        const double cy = y + 0.5;
        const RowStep step{float(inv.ux * 0.5 + inv.uy * cy + inv.u0), float(inv.ux),
                           float(inv.vx * 0.5 + inv.vy * cy + inv.v0), float(inv.vx)};
        int first, last;
        if (!ColumnsOfRow(step, region, clip, first, last))
            continue;
        const int n = last - first + 1;
        const float u = step.u0 + step.ux * float(first), v = step.v0 + step.vx * float(first);
        if (filter == Filter::kBilinear) {
            MixAffineRow(window, u, step.ux, v, step.vx, row, n);
        } else {
            for (int k = 0; k < n; ++k) {
                const float x = float(first + k);
                row[k] = src.GetBits()[size_t(NearestIndex(step.v0 + step.vx * x, s.mY, sy1)) * src.GetWidth() +
                                       NearestIndex(step.u0 + step.ux * x, s.mX, sx1)];
            }
        }
        BlendSpan(dest.GetBits() + size_t(y) * dest.GetWidth() + first, row, n, tint, drawMode);
    }
}

}  // namespace

void BlitRect(Image& dest, const Rect& clip, const Image& src, const Rect& srcRect, int x, int y, const Tint& tint,
              int drawMode) {
    const Rect s = srcRect.Intersection(Bounds(src));
    if (s.IsEmpty())
        return;
    const long long dx = (long long)x - srcRect.mX, dy = (long long)y - srcRect.mY;
    if (dx < -(1LL << 30) || dx > (1LL << 30) || dy < -(1LL << 30) || dy > (1LL << 30))
        return;
    const Rect d =
        Rect(int(s.mX + dx), int(s.mY + dy), s.mWidth, s.mHeight).Intersection(clip).Intersection(Bounds(dest));
    if (d.IsEmpty())
        return;
    if (&src == &dest) {
        const Rect from(int(d.mX - dx), int(d.mY - dy), d.mWidth, d.mHeight);
        const auto copy = CopyOfRect(src, from);
        BlitRect(dest, d, *copy, Bounds(*copy), d.mX, d.mY, tint, drawMode);
        return;
    }
    // Outside the content of the source only pixels 0x00000000 are copied.
    const Rect from(int(d.mX - dx), int(d.mY - dy), d.mWidth, d.mHeight);
    const Rect box = ContentBox(src, from, kAnyBits);
    const int lead = box.mX - from.mX, trail = d.mWidth - lead - box.mWidth;
    for (int j = 0; j < d.mHeight; ++j) {
        uint32_t* out = dest.GetBits() + size_t(d.mY + j) * dest.GetWidth() + d.mX;
        const int sy = from.mY + j;
        if (sy < box.mY || sy >= box.mY + box.mHeight) {
            BlendClearSpan(out, d.mWidth, drawMode);
            continue;
        }
        const uint32_t* in = src.GetBits() + size_t(sy) * src.GetWidth() + box.mX;
        if (lead > 0)
            BlendClearSpan(out, lead, drawMode);
        BlendSpan(out + lead, in, box.mWidth, tint, drawMode);
        if (trail > 0)
            BlendClearSpan(out + lead + box.mWidth, trail, drawMode);
    }
}

void DrawMapped(Image& dest, const Rect& clip, const Image& src, const Rect& srcRect, const AffineMap& map,
                const Tint& tint, int drawMode, Filter filter, Edges edges) {
    Inverse inv;
    if (!Invert(map, inv))
        return;
    const Rect s = srcRect.Intersection(Bounds(src));
    const Rect c = clip.Intersection(Bounds(dest));
    if (s.IsEmpty() || c.IsEmpty())
        return;
    if (&src == &dest) {
        const auto copy = CopyOfRect(src, s);
        AffineMap shifted = map;
        shifted.x0 += map.xx * s.mX + map.xy * s.mY;
        shifted.y0 += map.yx * s.mX + map.yy * s.mY;
        DrawMapped(dest, c, *copy, Bounds(*copy), shifted, tint, drawMode, filter, edges);
        return;
    }

    const bool axisAligned = map.xy == 0 && map.yx == 0;
    if (axisAligned && map.xx == 1 && map.yy == 1) {
        // A pure translation: the nearest source pixel of destination centre X + 0.5 is
        // X + floor(0.5 - x0), so the rows go straight to the blend; bilinear sampling gives the
        // same pixels when the offset is whole.
        const bool whole = map.x0 == std::floor(map.x0) && map.y0 == std::floor(map.y0);
        if (filter == Filter::kNearest || whole) {
            const double dx = -std::floor(0.5 - map.x0), dy = -std::floor(0.5 - map.y0);
            if (std::fabs(dx) < (1 << 30) && std::fabs(dy) < (1 << 30))
                BlitRect(dest, c, src, s, s.mX + int(dx), s.mY + int(dy), tint, drawMode);
            return;
        }
    }

    const bool open = filter == Filter::kBilinear && edges == Edges::kClear;
    const float margin = open ? 0.5f : 0.0f;
    const Region region{float(s.mX) - margin, float(s.mX + s.mWidth) + margin, float(s.mY) - margin,
                        float(s.mY + s.mHeight) + margin, open};

    // Rows that the mapped source can reach.
    double top = INFINITY, bottom = -INFINITY;
    for (double u : {double(region.uMin), double(region.uMax)})
        for (double v : {double(region.vMin), double(region.vMax)}) {
            const double y = map.yx * u + map.yy * v + map.y0;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    const double firstRow = std::max<double>(c.mY, std::floor(top - 0.5) - 1);
    const double lastRow = std::min<double>(c.mY + c.mHeight - 1, std::ceil(bottom - 0.5) + 1);
    if (!(firstRow <= lastRow))
        return;

    if (axisAligned) {
        const Rect rows(c.mX, int(firstRow), c.mWidth, int(lastRow - firstRow) + 1);
        DrawAxisAligned(dest, rows, src, s, inv, region, tint, drawMode, filter, edges);
    } else {
        DrawGeneral(dest, c, src, s, inv, region, int(firstRow), int(lastRow), tint, drawMode, filter, edges);
    }
}

}  // namespace Sexy
