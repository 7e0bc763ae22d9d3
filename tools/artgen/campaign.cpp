/*
 * Draws the sea floor under the campaign map and, for each cluster of rooms, a relief picture cut
 * into that floor. A map file is parsed into one tree of nodes per cluster, and the trees are laid
 * out on rings and projected to screen positions, which place the carvings. The floor job gathers
 * the lines between rooms first, so that stones stay off them, because the carvings are made from
 * a floor without stones. Screen positions have to be shifted by the map's root offset to become
 * floor positions.
 */
#include "campaign.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "noise.h"
#include "output.h"
#include "paint.h"

namespace artgen {
namespace {

// ---- the map file ----

struct Node {
    std::string name;
    std::vector<std::unique_ptr<Node>> children;
    Node* parent = nullptr;
    // depth is the ring, 0 at the centre; slot is the signed place on it, 0 being the middle of
    // the tree. Layout fills both, and Positions turns them into screenX and screenY.
    int depth = 0, slot = 0;
    double screenX = 0, screenY = 0;
};

struct Cluster {
    std::string name;
    std::unique_ptr<Node> root;
    // radius is the distance from ring to ring. inner and outer are in degrees: the half width of
    // the fan grows from inner at the centre towards outer.
    double x = 0, y = 0, radius = 0, inner = 0, outer = 0;
};

struct Map {
    std::vector<Cluster> clusters;
    int rootX = 0, rootY = 0;
};

struct Item {
    std::string keyword, first, rest;
    bool endOfBlock = false;
};

// Lines as the game's data reader gives them: trimmed, blank and "/" lines skipped, "{" skipped, "}" or a
// line starting with "=" ending a block.
class Reader {
public:
    explicit Reader(std::istream& in) : mIn(in) {}

    // Returns false at the end of the input. "ROOM a b c" gives the keyword ROOM, first a and rest
    // " b c" with its leading space. An opening brace is not reported, so callers read a block
    // straight after the line that introduces it.
    bool Next(Item& item) {
        for (std::string line; std::getline(mIn, line);) {
            size_t a = line.find_first_not_of(" \t\r\n");
            if (a == std::string::npos)
                continue;
            line = line.substr(a, line.find_last_not_of(" \t\r\n") - a + 1);
            if (line[0] == '/' || line == "{")
                continue;
            item = {};
            if (line == "}" || line[0] == '=') {
                item.endOfBlock = true;
                return true;
            }
            std::istringstream words(line);
            words >> item.keyword >> item.first;
            std::getline(words, item.rest);
            return true;
        }
        return false;
    }

private:
    std::istream& mIn;
};

// Skips what a room holds up to the end of its block; an unknown keyword makes the whole parse
// fail. The end of the file closes an open block too.
bool ParseRoomBlock(Reader& reader) {
    for (Item item; reader.Next(item);) {
        if (item.endOfBlock)
            return true;
        if (item.keyword != "KEY" && item.keyword != "INTRO")
            return false;
    }
    return true;
}

// Rooms in one block form a chain, each hanging below the one before it, and a branch starts at
// the current room without moving it. ROOM A, ROOM B, BRANCH with ROOM C, then ROOM D gives A the
// child B, and B the children C and D. With a null current the next room becomes the cluster's
// root.
bool ParseClusterBlock(Reader& reader, Cluster& cluster, Node* current) {
    for (Item item; reader.Next(item);) {
        if (item.endOfBlock)
            return true;
        std::istringstream args(item.first + " " + item.rest);
        if (item.keyword == "ROOM") {
            auto node = std::make_unique<Node>();
            node->name = item.first;
            // Taken before the move, which leaves node empty but the object where it is.
            Node* added = node.get();
            if (!current) {
                cluster.root = std::move(node);
            } else {
                node->parent = current;
                current->children.push_back(std::move(node));
            }
            if (!ParseRoomBlock(reader))
                return false;
            current = added;
        } else if (item.keyword == "BRANCH") {
            if (!ParseClusterBlock(reader, cluster, current))
                return false;
        } else if (item.keyword == "POS") {
            args >> cluster.x >> cluster.y;
        } else if (item.keyword == "RADIUS") {
            args >> cluster.radius;
        } else if (item.keyword == "ANGLES") {
            args >> cluster.inner >> cluster.outer;
        } else if (item.keyword != "COLOR" && item.keyword != "SYMBOL") {
            return false;
        }
    }
    return true;
}

bool ParseMap(const std::filesystem::path& file, Map& map) {
    std::ifstream in(file);
    if (!in)
        return false;
    Reader reader(in);
    Item item;
    if (!reader.Next(item) || !reader.Next(item))  // the version, then a heading
        return false;
    while (reader.Next(item)) {
        // A closing brace or another heading ends the clusters; what follows is not read.
        if (item.endOfBlock)
            break;
        if (item.keyword == "CLUSTER") {
            Cluster cluster;
            cluster.name = item.first;
            if (!ParseClusterBlock(reader, cluster, nullptr))
                return false;
            map.clusters.push_back(std::move(cluster));
        } else if (item.keyword == "ROOT") {
            std::istringstream args(item.first + " " + item.rest);
            args >> map.rootX >> map.rootY;
        } else {
            return false;
        }
    }
    return true;
}

// ---- layout: rings round the cluster's centre, seen at a slant ----

int Width(const Node& n) {
    // The share of leaves every child is given, the same for all so that siblings are evenly
    // spaced. A leaf beside a node with two leaves gives max(1, 1 * 2) = 2. A node without
    // children returns 0, which is why its parent counts it as 1.
    int w = 0;
    for (const auto& c : n.children)
        w = std::max(w, c->children.empty() ? 1 : Width(*c) * static_cast<int>(c->children.size()));
    return w;
}

// Counts levels, not steps: a lone node gives 1, so Positions can divide by it.
int Depth(const Node& n) {
    int d = 0;
    for (const auto& c : n.children)
        d = std::max(d, Depth(*c));
    return 1 + d;
}

void Layout(Node& n, int depth, int slot) {
    n.depth = depth;
    n.slot = slot;
    if (n.children.empty())
        return;
    int w = Width(n), span = w * static_cast<int>(n.children.size());
    // Centres the children on their parent, each in the middle of a share 2 * w slots wide. Three
    // children with w = 2 below slot 0 have a span of 6 and land on -4, 0 and 4.
    int childSlot = slot - span + w;
    for (auto& c : n.children) {
        Layout(*c, depth + 1, childSlot);
        childSlot += 2 * w;
    }
}

void Positions(Node& n, const Cluster& cluster, int W, int D) {
    constexpr double kDeg = 0.017453292519943295, kSlant = 0.3490658700466156;
    double base = 0;
    if (cluster.y > 0) {
        // Direction of the cluster seen from the map's origin, as the game measures it: 0 towards +y,
        // 90 towards +x (only clusters below the origin turn their trees).
        base = std::atan2(cluster.x, cluster.y) / kDeg;
    }
    // The ring sets how wide the tree fans out, the slot where in the fan the node sits. Slots
    // stay between -W and W, so with inner 30, outer 90 and D = 3 a node on ring 1 lies within 50
    // degrees of base. The root has slot 0 and radius 0 and sits on the cluster's own position.
    double angle = base + ((cluster.outer - cluster.inner) * n.depth / D + cluster.inner) * n.slot / W;
    double r = n.depth * cluster.radius;
    double mx = cluster.x + std::sin(angle * kDeg) * r, my = cluster.y + std::cos(angle * kDeg) * r;
    // Turns the map by 20 degrees, flips y so that it grows downwards, and squeezes the height to
    // 0.6 for the slanted view.
    n.screenX = std::sin(kSlant) * my + std::cos(kSlant) * mx;
    n.screenY = (std::sin(kSlant) * mx - std::cos(kSlant) * my) * 0.6;
    for (auto& c : n.children)
        Positions(*c, cluster, W, D);
}

template <typename F>
void PreOrder(const Node& n, F f) {
    f(n);
    for (const auto& c : n.children)
        PreOrder(*c, f);
}

// ---- carving: straight-alpha pixels, as the game composes its own cluster images ----

struct Pixels {
    int w = 0, h = 0;
    std::vector<uint32_t> p;  // 0xAARRGGBB, straight alpha
    Pixels(int width, int height, uint32_t fill) : w(width), h(height), p(static_cast<size_t>(width) * height, fill) {}
    uint32_t& At(int x, int y) { return p[static_cast<size_t>(y) * w + x]; }
    uint32_t Get(int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h ? p[static_cast<size_t>(y) * w + x] : 0xFF000000u;
    }
};

uint32_t Channel(uint32_t c, int shift) {
    return (c >> shift) & 0xFF;
}

Pixels FromSurface(const Surface& s) {
    s.Flush();
    Pixels out(s.Width(), s.Height(), 0);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            uint32_t v = s.Row(y)[x], a = v >> 24;
            // Cairo stores colours multiplied by alpha; this undoes it, so 64 at alpha 128 becomes
            // 64 * 255 / 128 = 127. Alpha 0 has no colour to recover and gives 0.
            auto un = [&](int shift) { return a ? std::min(255u, Channel(v, shift) * 255 / a) : 0u; };
            out.At(x, y) = a << 24 | un(16) << 16 | un(8) << 8 | un(0);
        }
    return out;
}

Surface ToSurface(const Pixels& px) {
    Surface s(px.w, px.h);
    s.Flush();
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x) {
            uint32_t v = px.Get(x, y), a = v >> 24;
            auto pre = [&](int shift) { return Channel(v, shift) * a / 255; };
            s.Row(y)[x] = a << 24 | pre(16) << 16 | pre(8) << 8 | pre(0);
        }
    s.MarkDirty();
    return s;
}

// Darker red wins; on equal red the stamp wins.
void ComposeMinRed(Pixels& dst, const Pixels& src, int x0, int y0) {
    // Keeping the darker value instead of adding up lets overlapping stamps join at one depth: 127
    // over 165 stays 127, however many are laid there. Parts of a stamp outside the picture are
    // dropped.
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i) {
            int x = x0 + i, y = y0 + j;
            if (x < 0 || y < 0 || x >= dst.w || y >= dst.h)
                continue;
            if (Channel(dst.At(x, y), 16) >= Channel(src.Get(i, j), 16))
                dst.At(x, y) = src.Get(i, j);
        }
}

// 1 2 1 / 2 4 2 / 1 2 1 on every channel; the border keeps its pixels.
void Blur(Pixels& px) {
    // Reads from a copy, because pixels already blurred would otherwise leak into the next ones.
    // The weights add up to 16, so an even area keeps its value.
    Pixels copy = px;
    for (int y = 1; y < px.h - 1; ++y)
        for (int x = 1; x < px.w - 1; ++x) {
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                static constexpr int kWeight[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
                uint32_t sum = 0;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i)
                        sum += Channel(copy.Get(x + i, y + j), shift) * kWeight[j + 1][i + 1];
                out |= (sum / 16) << shift;
            }
            px.At(x, y) = out;
        }
}

Pixels StretchFrom(const Pixels& src, double sx, double sy, double sw, double sh, int w, int h) {
    Pixels out(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Picks one source pixel at the target pixel's centre, with no averaging. Halving 200
            // to 100 reads 2 * (x + 0.5), so x = 0 takes column 1 and x = 1 takes column 3.
            int u = static_cast<int>(sx + (x + 0.5) * sw / w), v = static_cast<int>(sy + (y + 0.5) * sh / h);
            out.At(x, y) = src.Get(std::clamp(u, 0, src.w - 1), std::clamp(v, 0, src.h - 1));
        }
    return out;
}

// The floor under a relief of hollows and grooves, lit from one side, clear where nothing is carved.
Surface Carve(const std::vector<std::pair<int, int>>& hollows, const std::vector<std::pair<int, int>>& grooves,
              int imageX, int imageY, int W, int H, const Pixels& hollow, const Pixels& groove, const Pixels& floor,
              const Map& map) {
    // Everything is worked out at twice the final size and halved at the end; the stamp positions
    // come in doubled already. White is untouched floor, and less red is deeper.
    Pixels height(2 * W, 2 * H, 0xFFFFFFFFu);
    for (auto [x, y] : hollows)
        ComposeMinRed(height, hollow, x - hollow.w / 2, y - hollow.h / 2);
    for (auto [x, y] : grooves)
        ComposeMinRed(height, groove, x - groove.w / 2, y - groove.h / 2);
    for (int k = 0; k < 10; ++k)
        Blur(height);
    // The carving shows as far as it is deep, so each hollow fades out round, and nothing of it may
    // reach the picture's border: a cut-off fade would draw the picture's rectangle on the map.
    constexpr double kOpacityPerDepth = 12, kBorderClear = 6, kBorderFade = 10;
    const auto borderFade = [&](int x, int y) {
        // Counted in doubled pixels: up to 6 from the edge nothing shows, 11 gives (11 - 6) / 10 =
        // 0.5, and from 16 on the carving is full.
        const int nearest = std::min({x, y, 2 * W - 1 - x, 2 * H - 1 - y});
        return std::clamp((nearest - kBorderClear) / kBorderFade, 0.0, 1.0);
    };
    Pixels shading(2 * W, 2 * H, 0);
    for (int y = 1; y <= 2 * H - 2; ++y)
        for (int x = 1; x <= 2 * W - 2; ++x) {
            double h = Channel(height.Get(x, y), 16), n = Channel(height.Get(x - 1, y + 1), 16);
            // Compares each point with its lower left neighbour: ground that falls that way comes
            // out bright, ground that rises that way dark, and depth darkens by itself. Untouched
            // floor gives the middle grey 128 with alpha 0. A depth of 5 has alpha 60, and from 22
            // on it is opaque.
            double v = std::clamp((h - n) * 8 + 128 - (255 - h) * 0.4, 0.0, 255.0);
            double a = std::clamp((255 - h) * kOpacityPerDepth, 0.0, 255.0);
            uint32_t iv = static_cast<uint32_t>(v), ia = static_cast<uint32_t>(a);
            shading.At(x, y) = ia << 24 | iv << 16 | iv << 8 | iv;
        }
    for (int k = 0; k < 10; ++k)
        Blur(shading);
    // Cuts the floor out at the place the picture covers, so that the ripples run on across its
    // edge.
    Pixels copy = StretchFrom(floor, imageX + map.rootX, imageY + map.rootY, W, H, 2 * W, 2 * H);
    for (int y = 0; y < copy.h; ++y)
        for (int x = 0; x < copy.w; ++x) {
            uint32_t p = copy.At(x, y), s = shading.Get(x, y);
            auto mul = [&](int shift) { return Channel(p, shift) * Channel(s, shift) / 255; };
            // The factor makes up for the middle grey: a floor channel of 100 becomes 100 * 128 /
            // 255 = 50 and then 112, a little lighter than the floor.
            auto lit = [&](int shift) { return std::min(255u, static_cast<uint32_t>(mul(shift) * 2.25)); };
            const auto opacity = static_cast<uint32_t>(mul(24) * borderFade(x, y));
            copy.At(x, y) = opacity << 24 | lit(16) << 16 | lit(8) << 8 | lit(0);
        }
    return ToSurface(StretchFrom(copy, 0, 0, copy.w, copy.h, W, H));
}

}  // namespace

namespace {

// The height-map brushes that carve a custom campaign's clusters (red channel: white floor, dark hollow).
Surface HeightBrush(int size, double depth) {
    Surface image(size, size);
    {
        Context context = image.Context();
        cairo_t* cr = context.get();
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // The stops run from 1 - depth at the centre to white at the rim: for depth 0.5 they are
        // 0.5, 0.675 and 1. Beyond the circle the last stop goes on, so the corners stay white and
        // a stamp leaves no square outline.
        cairo_pattern_t* hollow =
            cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, size / 2.0);
        double d = 1 - depth;
        cairo_pattern_add_color_stop_rgb(hollow, 0, d, d, d);
        cairo_pattern_add_color_stop_rgb(hollow, 0.6, d + depth * 0.35, d + depth * 0.35, d + depth * 0.35);
        cairo_pattern_add_color_stop_rgb(hollow, 1, 1, 1, 1);
        cairo_set_source(cr, hollow);
        cairo_paint(cr);
        cairo_pattern_destroy(hollow);
    }
    return image;
}

// A carved hollow fades out about 22 pixels from its mission; a stone whose edge comes nearer than this
// would show through the fading rim, cut off where the carving hides it.
constexpr double kStoneClearance = 26;

double DistanceToPath(double x, double y, const FloorPath& path) {
    const double dx = path.x1 - path.x0, dy = path.y1 - path.y0, length2 = dx * dx + dy * dy;
    // How far along the path the nearest point lies, held to the ends. From (0, 0) to (10, 0), the
    // point (13, 4) gives 1.3, cut to 1, and so a distance of 5. A path of no length counts as a
    // point.
    const double t = length2 > 0 ? std::clamp(((x - path.x0) * dx + (y - path.y0) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (path.x0 + t * dx), y - (path.y0 + t * dy));
}

bool LiesOnAPath(double x, double y, double radius, const std::vector<FloorPath>& paths) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const FloorPath& p) { return DistanceToPath(x, y, p) < radius + kStoneClearance; });
}

}  // namespace

Surface SeaFloorImage(bool stones, const std::vector<FloorPath>& keepClear) {
    // The sea floor the campaign map lies on: sand ripples, stones and weed, lit from above-left.
    Surface floor(1600, 1200);
    floor.Flush();
    for (int y = 0; y < floor.Height(); ++y) {
        uint32_t* row = floor.Row(y);
        for (int x = 0; x < floor.Width(); ++x) {
            double u = x / 400.0, v = y / 400.0;
            // Taking the fractional part repeats the noise every 400 pixels. The noise also shifts
            // the phase of the sine below, which bends the ripples out of straight lines.
            double n = TileFbm(u - std::floor(u), v - std::floor(v), 4, 5, 71);
            double ripple = 0.5 + 0.5 * std::sin(x * 0.06 + y * 0.02 + 6 * n);
            double l = 0.55 + 0.3 * n + 0.12 * ripple - 0.15 * (static_cast<double>(y) / floor.Height());
            auto c = [&](double base) { return static_cast<uint32_t>(std::clamp(base * l, 0.0, 1.0) * 255); };
            row[x] = 0xFF000000u | c(0.62) << 16 | c(0.66) << 8 | c(0.56);
        }
    }
    floor.MarkDirty();
    {
        Context context = floor.Context();
        cairo_t* cr = context.get();
        Pen pen(cr, Look::Painted);
        for (int k = 0; stones && k < 160; ++k) {
            // Place and size are keyed by the stone's number, so leaving one out does not move the
            // others.
            double x = Hash(k, 1, 9) * 1600, y = Hash(k, 2, 9) * 1200, r = 4 + 10 * Hash(k, 3, 9);
            if (LiesOnAPath(x, y, r * 1.3, keepClear))
                continue;
            Ellipse(cr, x, y, r * 1.3, r);
            pen.Solid(Mix(Hex(0x6E7A78), Hex(0x9A8A68), Hash(k, 4, 9)), 1.0);
        }
        // A blue-green wash: the water over the floor.
        cairo_set_source_rgba(cr, 0.05, 0.35, 0.42, 0.35);
        cairo_paint(cr);
    }
    return floor;
}

Surface HollowBrush() {
    return HeightBrush(64, 0.5);
}

Surface GrooveBrush() {
    return HeightBrush(20, 0.35);
}

namespace {

// Lays out every cluster's tree on the screen as the game does; false when the file cannot be read.
bool LoadMap(const std::filesystem::path& mapFile, Map& map) {
    if (!ParseMap(mapFile, map))
        return false;
    for (Cluster& cluster : map.clusters) {
        if (!cluster.root)
            continue;
        Node& root = *cluster.root;
        Layout(root, 0, 0);
        // A root alone would give 0 here, and Positions divides by W. Layout has to run first, as
        // it sets the depth and slot that Positions reads.
        int W = root.children.empty() ? 1 : Width(root) * static_cast<int>(root.children.size());
        Positions(root, cluster, W, Depth(root));
    }
    return true;
}

}  // namespace

// Appends to the list without clearing it, so repeated calls gather the paths of several maps.
bool CarvedPaths(const std::filesystem::path& mapFile, std::vector<FloorPath>& paths) {
    Map map;
    if (!LoadMap(mapFile, map))
        return false;
    // The floor lies at the map's root offset from the screen positions the layout gives.
    for (const Cluster& cluster : map.clusters) {
        if (!cluster.root)
            continue;
        PreOrder(*cluster.root, [&](const Node& n) {
            const double x = static_cast<int>(n.screenX) + map.rootX, y = static_cast<int>(n.screenY) + map.rootY;
            // A root has no parent and becomes a path of no length, which still keeps stones away
            // from its hollow.
            const Node& to = n.parent ? *n.parent : n;
            paths.push_back({x, y, static_cast<int>(to.screenX) + static_cast<double>(map.rootX),
                             static_cast<int>(to.screenY) + static_cast<double>(map.rootY)});
        });
    }
    return true;
}

// Writes two pictures for each cluster that has rooms: the whole tree, and the root's hollow
// alone. An unreadable map gives false before anything is written.
bool WriteClusterImages(Output& out, const std::filesystem::path& mapFile, const std::string& folder) {
    Map map;
    if (!LoadMap(mapFile, map))
        return false;
    const Pixels hollow = FromSurface(HollowBrush()), groove = FromSurface(GrooveBrush());
    const Pixels floor = FromSurface(SeaFloorImage(false));
    for (Cluster& cluster : map.clusters) {
        if (!cluster.root)
            continue;
        Node& root = *cluster.root;

        int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
        PreOrder(root, [&](const Node& n) {
            int x = static_cast<int>(n.screenX), y = static_cast<int>(n.screenY);
            minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
        });
        // The picture reaches 64 / 4 + 4 = 20 pixels beyond the outermost rooms: for rooms from x
        // = 100 to 300 it starts at 80 and is 32 + 200 + 8 = 240 wide. That holds a hollow at its
        // final size of 32 with 4 to spare.
        const int imageX = minX - (hollow.w / 2) / 2 - 4, imageY = minY - (hollow.h / 2) / 2 - 4;
        const int width = hollow.w / 2 - minX + maxX + 8, height = hollow.h / 2 - minY + maxY + 8;
        std::vector<std::pair<int, int>> hollows, grooves;
        PreOrder(root, [&](const Node& n) {
            int nx = 2 * (static_cast<int>(n.screenX) - imageX), ny = 2 * (static_cast<int>(n.screenY) - imageY);
            hollows.push_back({nx, ny});
            if (!n.parent)
                return;
            int px = 2 * (static_cast<int>(n.parent->screenX) - imageX);
            int py = 2 * (static_cast<int>(n.parent->screenY) - imageY);
            // One stamp per step along the longer axis leaves no gap in the groove: an offset of
            // (6, -3) gives len 6 and 7 stamps. Rooms on the same spot have len 0 and get none,
            // which also avoids dividing by zero.
            int len = std::max(std::abs(nx - px), std::abs(ny - py));
            for (int k = 0; len > 0 && k <= len; ++k) {
                double t = static_cast<double>(k) / len;
                grooves.push_back({nx + static_cast<int>((px - nx) * t), ny + static_cast<int>((py - ny) * t)});
            }
        });
        const std::string base = folder + cluster.name;
        out.SavePng(base + ".png", Carve(hollows, grooves, imageX, imageY, width, height, hollow, groove, floor, map));

        const int firstX = static_cast<int>(root.screenX) - hollow.w / 4 - 4;
        const int firstY = static_cast<int>(root.screenY) - hollow.h / 4 - 4;
        const int fw = hollow.w / 2 + 8, fh = hollow.h / 2 + 8;
        std::vector<std::pair<int, int>> single = {
            {2 * (static_cast<int>(root.screenX) - firstX), 2 * (static_cast<int>(root.screenY) - firstY)}};
        out.SavePng(base + "_first.png", Carve(single, {}, firstX, firstY, fw, fh, hollow, groove, floor, map));
    }
    return true;
}

namespace {

struct CampaignMap {
    std::filesystem::path file;
    std::string folder;  // where its cluster images go
};

// The built-in campaign's map and those of the custom campaigns that have no floor of their own.
std::vector<CampaignMap> MapsOnTheSeaFloor(const std::filesystem::path& source) {
    std::vector<CampaignMap> maps;
    if (std::filesystem::exists(source / "Rooms/_room_map.txt"))
        maps.push_back({source / "Rooms/_room_map.txt", "Graphics/Campaign/Clusters/"});
    // With the error code, a missing folder of custom campaigns adds no maps instead of throwing.
    std::error_code error;
    const std::filesystem::path custom = source / "Custom/Campaigns";
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(custom, error))
        if (entry.is_directory() && std::filesystem::exists(entry.path() / "map.txt") &&
            !std::filesystem::exists(entry.path() / "ground.jpg"))
            folders.push_back(entry.path());
    // Directory entries come in no fixed order; sorting keeps the jobs in the same order from run
    // to run.
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders)
        maps.push_back({folder / "map.txt", "Custom/Campaigns/" + folder.filename().string() + "/"});
    return maps;
}

}  // namespace

void AddCampaignJobs(std::vector<Job>& jobs, const std::filesystem::path& source) {
    // Without a source folder only the floor is made, with no paths to keep clear.
    const std::vector<CampaignMap> maps = source.empty() ? std::vector<CampaignMap>() : MapsOnTheSeaFloor(source);
    // The maps are captured by value, since a job may run after this function's locals are gone.
    jobs.push_back({"campaign floor", [maps](Output& out) {
                        std::vector<FloorPath> paths;
                        for (const CampaignMap& map : maps)
                            if (!CarvedPaths(map.file, paths))
                                throw std::runtime_error("cannot read the campaign map " + map.file.string());
                        out.SaveJpeg("Graphics/Campaign/SeaFloor.jpg", SeaFloorImage(true, paths));
                    }});
    for (const CampaignMap& map : maps)
        jobs.push_back({"campaign clusters of " + map.file.string(), [map](Output& out) {
                            if (!WriteClusterImages(out, map.file, map.folder))
                                throw std::runtime_error("cannot read the campaign map " + map.file.string());
                        }});
}

}  // namespace artgen
