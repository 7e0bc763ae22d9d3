// The map grammar, the layout of a cluster's tree on rings and slots, and the node queries that
// only need the map.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/data_stream.h"
#include "data/geometry.h"
#include "data/packet_manager.h"
#include "graphics/image.h"
#include "menus/campaign/campaign.h"
#include "menus/campaign/map_limits.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {
constexpr float kNodeDegToRad = 0.017453292f;
// The map's turn on the screen: 20 degrees.
constexpr double kViewTurn = 0.3490658700466156;
// Squashes screen y only, so a ring of missions shows as a flat ellipse instead of a circle.
constexpr float kViewFlattening = 0.6f;
constexpr float kHitRadius = 15.0f;
const char kSymbolFolder[] = "Graphics/Campaign/symbols/";
// A symbol offset is packed as (y + 1000) * 65536 + x + 1000.
constexpr int kSymbolBias = 1000;
constexpr int kSymbolPack = 65536;

// A "ROOM" must be followed by its own block, else its end would close the enclosing one.
bool BlockFollows(const CStrDataStream& s) {
    // Looks ahead without consuming anything. The brace must stand alone on its line or end the
    // text, so "{x" does not count as a block.
    const std::string_view rest = s.UnreadText();
    return rest.size() >= 1 && rest[0] == '{' && (rest.size() == 1 || rest[1] == '\n' || rest[1] == '\r');
}
bool IsWithin(float value, float limit) {
    return std::abs(value) <= limit;  // false for NaN too
}

// A product of slot counts that stops just past the bound, so that it cannot overflow.
int SlotProduct(int width, size_t count) {
    // The cap is one above the limit, so a tree that is too wide still fails the later "greater
    // than" test in Parse. A capped result can be fed in again as the width, because the
    // multiplication is done in long long.
    return int(
        std::min<long long>(static_cast<long long>(width) * static_cast<long long>(count), kMaxLayoutSlots + 1LL));
}

// The next item of a block; a block that the file ends inside gives the type "" once.
bool ReadInBlock(CStrDataStream& s, std::string& type, std::string& key, std::string& value) {
    // Both block parsers treat the empty type as an unknown one and return false, so an unclosed
    // block fails instead of passing as complete.
    if (s.AtEnd()) {
        type.clear();
        return true;
    }
    return s.ReadItem(type, key, value);
}
}  // namespace

// Turns a map point into a pixel offset from the campaign's origin, before scrolling is added. The
// point (100, 0) lands about 94 pixels to the right and, through MapToScreenY, about 21 down.
float MapToScreenX(float x, float y) {
    return float(std::sin(kViewTurn) * y + std::cos(kViewTurn) * x);
}

// Map y grows upwards and screen y downwards, hence the minus: (0, 100) gives about -56, which is
// above the origin.
float MapToScreenY(float x, float y) {
    return float((std::sin(kViewTurn) * x - std::cos(kViewTurn) * y) * kViewFlattening);
}

CMissionNode::CMissionNode(std::string nodeName, CCampaignCluster* owner, CMissionNode* parentNode)
    : name(std::move(nodeName)), cluster(owner), parent(parentNode) {}

CMissionNode::~CMissionNode() = default;

// Reads the inside of one room's block up to its end. Only KEY and INTRO are allowed here; child
// rooms come from the cluster's parser, not from inside this block.
bool CMissionNode::ParseBlock(CStrDataStream& s) {
    std::string type, key, value;
    while (ReadInBlock(s, type, key, value)) {
        if (type == "KEY")
            keys.push_back(key);
        else if (type == "INTRO")
            intros.push_back(key);
        else
            return false;
    }
    return true;
}

CCampaignCluster::CCampaignCluster(CCampaign* owner) : campaign(owner) {}

CCampaignCluster::~CCampaignCluster() = default;

// The result is false in every case, so a caller can report the reason and fail in one return
// statement.
bool CCampaignCluster::Refuse(const char* why) const {
    std::fprintf(stderr, "campaign %s: the map is refused at cluster \"%s\": %s\n",
                 campaign ? campaign->GetName().c_str() : "", name.c_str(), why);
    return false;
}

// Reads the block, then checks and lays out in a fixed order: numbers first, then slots, then
// positions, then image size. Each step relies on the values that the one before it has computed
// or accepted. On failure the cluster keeps what was read so far.
bool CCampaignCluster::Parse(CStrDataStream& s, int nodeLimit, long long pixelLimit) {
    nodeCount = 0;
    imagePixels = 0;
    if (!ParseBlock(s, nullptr, nodeLimit, 0))
        return false;
    // This must precede ComputePositions, which turns these values into coordinates that are later
    // cast to int. The angles need only be finite, since they go through sine and cosine.
    if (!IsWithin(posX, kMaxMapCoordinate) || !IsWithin(posY, kMaxMapCoordinate) ||
        !IsWithin(radius, kMaxClusterRadius) || !std::isfinite(innerAngle) || !std::isfinite(outerAngle))
        return Refuse("a position, radius or angle out of range");
    Layout();
    if (root && root->GetTreeWidth() > kMaxLayoutSlots)
        return Refuse("a ring of too many slots");
    ComputePositions();
    if (root) {
        // The bounds are screen offsets without scrolling. Each side is tested before the area is
        // formed, so the product is built from two limited numbers.
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        root->GetBounds(minX, minY, maxX, maxY, true);
        if (maxX - minX > float(kMaxClusterImageSide) || maxY - minY > float(kMaxClusterImageSide))
            return Refuse("missions spread wider than a cluster image may be");
        imagePixels = static_cast<long long>(maxX - minX + kImageAllowance) *
                      static_cast<long long>(maxY - minY + kImageAllowance);
        if (imagePixels > pixelLimit)
            return Refuse("the cluster images of the map would be too large together");
    }
    return true;
}

// Rooms in one block form a chain, each the child of the one before. A BRANCH recurses with its
// own copy of the current room, so the chain afterwards goes on from the fork: A, BRANCH { B, C },
// D makes B and D children of A, and C a child of B. POS, RADIUS and the other cluster items are
// accepted at any nesting, and the last one read wins.
bool CCampaignCluster::ParseBlock(CStrDataStream& s, CMissionNode* current, int nodeLimit, int nesting) {
    std::string type, key, value;
    while (ReadInBlock(s, type, key, value)) {
        if (type == "ROOM") {
            // The count is a member, so rooms in all nested branches add to the same total; Parse
            // resets it.
            if (++nodeCount > nodeLimit)
                return Refuse("more missions than a map may hold");
            CMissionNode* node = nullptr;
            if (!current) {
                // A second chain without a room to fork from would replace the root.
                if (root)
                    return false;
                root = std::make_unique<CMissionNode>(key, this, nullptr);
                node = root.get();
            } else {
                // The parent owns the child. Raw pointers to nodes stay valid when this vector
                // grows, because only the unique_ptr elements move.
                current->children.push_back(std::make_unique<CMissionNode>(key, this, current));
                node = current->children.back().get();
            }
            if (!BlockFollows(s) || !node->ParseBlock(s))
                return false;
            current = node;
        } else if (type == "BRANCH") {
            if (nesting >= kMaxBranchNesting)
                return Refuse("branches nested too deeply");
            // A branch forks at a room: there is none before the first "ROOM".
            if (!current || !BlockFollows(s) || !ParseBlock(s, current, nodeLimit, nesting + 1))
                return false;
        } else if (type == "POS") {
            posX = s.ParseFloat(key);
            posY = s.ParseFloat(value);
        } else if (type == "RADIUS") {
            radius = s.ParseFloat(key);
        } else if (type == "ANGLES") {
            innerAngle = s.ParseFloat(key);
            outerAngle = s.ParseFloat(value);
        } else if (type == "COLOR") {
            // Forces the alpha byte to opaque whatever the file gives: 0x00336699 becomes
            // 0xFF336699.
            color = CColor(uint32_t(s.ParseInt(key)) | 0xFF000000u);
        } else if (type == "SYMBOL") {
            const std::string file = campaign && campaign->IsDefault() ? kSymbolFolder + key : key;
            symbol.reset(CImage_GetImageAdopt(file, false));
            const int packed = s.ParseInt(value);
            // Undoes the packing: 64881660 is 990 * 65536 + 1020, which gives x = 20 and y = -10.
            // The bias lets small negative offsets be stored in a positive number.
            symbolX = packed % kSymbolPack - kSymbolBias;
            symbolY = packed / kSymbolPack - kSymbolBias;
        } else {
            return false;
        }
    }
    return true;
}

// Slots that each child is given: the need of the widest one, with a leaf needing 1. For a leaf
// child beside a child with three leaves this is 3. A node without children returns 0.
int CMissionNode::GetWidth() const {
    int width = 0;
    for (const auto& child : children)
        width = std::max(width, child->children.empty() ? 1 : SlotProduct(child->GetWidth(), child->children.size()));
    return width;
}

// All children get an equal share, so the example of GetWidth needs 3 * 2 = 6 slots. The result is
// at least 1, which lets ComputePositions divide by it.
int CMissionNode::GetTreeWidth() const {
    return children.empty() ? 1 : SlotProduct(GetWidth(), children.size());
}

// Counts the node itself, so a leaf is 1. From the root it is one more than the deepest ring
// number, so it is never zero as a divisor.
int CMissionNode::GetDepth() const {
    int deepest = 0;
    for (const auto& child : children)
        deepest = std::max(deepest, child->GetDepth());
    return 1 + deepest;
}

// Slots are counted in half steps around 0 so that children can be centred under their parent.
// Three leaves below slot 0 get -2, 0 and 2; two children of width 3 get -3 and 3.
void CMissionNode::Layout(int nodeDepth, int nodeSlot) {
    depth = nodeDepth;
    slot = nodeSlot;
    if (children.empty())
        return;
    const int w = GetWidth();
    const int span = w * int(children.size());
    int childSlot = nodeSlot - span + w;
    for (const auto& child : children) {
        child->Layout(nodeDepth + 1, childSlot);
        childSlot += 2 * w;
    }
}

// The root is on ring 0, so ringCount is the number of the outermost ring: a chain of three rooms
// gives 2.
void CCampaignCluster::Layout() {
    ringCount = 0;
    if (!root)
        return;
    root->Layout(0, 0);
    std::vector<CMissionNode*> nodes;
    root->CollectNodes(nodes);
    for (const CMissionNode* node : nodes)
        ringCount = std::max(ringCount, node->depth);
}

// Needs the depths and slots from Layout. It changes neither, so it can be repeated, as Enter
// does.
void CCampaignCluster::ComputePositions() {
    if (!root)
        return;
    root->ComputePositions(root->GetTreeWidth(), root->GetDepth());
}

void CMissionNode::ComputePositions(int treeWidth, int treeDepth) {
    const CCampaignCluster& c = *cluster;
    // Clusters with a positive y fan out along a direction taken from their own position; the
    // others use 0, which points along positive map y.
    const float base = c.posY > 0 ? GetVectorAngleDeg(c.posX, -c.posY) : 0.0f;
    // The fan's half-angle goes from innerAngle towards outerAngle with depth. With angles 60 and
    // 120, depth 1 of 3 gives 80, and slot 3 of 6 then turns the node 40 degrees from the base.
    angle = base + ((c.outerAngle - c.innerAngle) * float(depth) / float(treeDepth) + c.innerAngle) * float(slot) /
                       float(treeWidth);
    // The root has radius 0 and so sits exactly on the cluster's position.
    const float r = float(depth) * c.radius;
    mapX = c.posX + std::sin(angle * kNodeDegToRad) * r;
    mapY = c.posY + std::cos(angle * kNodeDegToRad) * r;
    for (const auto& child : children)
        child->ComputePositions(treeWidth, treeDepth);
}

int CMissionNode::GetScreenX() const {
    const CCampaign* campaign = cluster ? cluster->campaign : nullptr;
    // Origin and offset are truncated separately, so the spacing between nodes does not change by
    // a pixel as the map scrolls by fractions.
    return (campaign ? int(campaign->originX) : 0) + int(MapToScreenX(mapX, mapY));
}

int CMissionNode::GetScreenY() const {
    const CCampaign* campaign = cluster ? cluster->campaign : nullptr;
    return (campaign ? int(campaign->originY) : 0) + int(MapToScreenY(mapX, mapY));
}

void CMissionNode::GetBounds(float& minX, float& minY, float& maxX, float& maxY, bool first) const {
    const float x = MapToScreenX(mapX, mapY);
    const float y = MapToScreenY(mapX, mapY);
    // The starting node replaces whatever the caller passed in. Otherwise initial zeros would
    // stretch the box to the map's origin.
    if (first) {
        minX = maxX = x;
        minY = maxY = y;
    } else {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    for (const auto& child : children)
        child->GetBounds(minX, minY, maxX, maxY, false);
}

// Appends without clearing, each parent before its children.
void CMissionNode::CollectNodes(std::vector<CMissionNode*>& out) {
    out.push_back(this);
    for (const auto& child : children)
        child->CollectNodes(out);
}

// Descendants are asked first, so where circles overlap a child wins over its parent. The distance
// must be below the radius: an offset of (9, 12) is exactly 15 and misses.
CMissionNode* CMissionNode::HitTest(int x, int y) {
    for (const auto& child : children)
        if (CMissionNode* hit = child->HitTest(x, y))
            return hit;
    const float dx = float(x - GetScreenX());
    const float dy = float(y - GetScreenY());
    return std::sqrt(dx * dx + dy * dy) < kHitRadius ? this : nullptr;
}

// A name marked as a full path is returned untouched. Room "a" becomes "Rooms/a.txt" in the
// default campaign and the same below the campaign's folder in others. A refused name gives an
// empty string.
std::string CMissionNode::GetRoomPath() const {
    if (fullPath)
        return name;
    // The map names its rooms inside the Rooms folder: a name that leaves it names no file.
    if (!platform::IsNameInsideGameFolders(name))
        return std::string();
    const CCampaign* campaign = cluster ? cluster->campaign : g_Campaign;
    if (!campaign || campaign->IsDefault())
        return "Rooms/" + name + ".txt";
    return campaign->GetFolder() + "/Rooms/" + name + ".txt";
}

std::string CMissionNode::GetRecordName() const {
    return fullPath ? name : name + ".txt";
}

// Updates roomExists for the whole subtree and returns false if a room that is open and not yet
// passed has disappeared since the last check. The loss is reported once, because the flag is then
// already false.
bool CMissionNode::CheckRoomFiles() {
    bool stable = true;
    const std::string path = GetRoomPath();
    const bool found = (g_PacketManager && g_PacketManager->FileExists(path)) || platform::FileExists(path);
    if (!found && roomExists && !IsPassed() && IsAccessible())
        stable = false;
    roomExists = found;
    // The call stands before && on purpose: with the operands swapped, one missing room would stop
    // the checks of the remaining children.
    for (const auto& child : children)
        stable = child->CheckRoomFiles() && stable;
    return stable;
}
