/*
 * Loads a campaign's map and images, owns the resulting clusters and answers lookups by name or
 * screen position. LoadMap reads the text through ParseMap and then evaluates progress with
 * Refresh, while LoadImages supplies the background whose size bounds the scroll. ClampScroll
 * derives the map origin that the hit tests add to cluster offsets. Queues, joker placements and
 * the global current node hold plain pointers into the trees, so Unload clears them before it
 * frees their targets.
 */
#include "menus/campaign/campaign.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/data_file.h"
#include "data/packet_manager.h"
#include "data/string_utils.h"
#include "framework/image.h"
#include "graphics/image.h"
#include "menus/campaign/map_limits.h"
#include "platform/paths.h"

namespace {
const char kCustomCampaigns[] = "Custom/Campaigns/";
constexpr float kInitialScrollY = -2048.0f;
}  // namespace

CCampaign::CCampaign(const std::string& campaignName, CCampaignHost* boardHost) : name(campaignName), host(boardHost) {
    g_Campaign = this;
    Enter(false);
}

CCampaign::~CCampaign() {
    // The test reads through the node and its cluster, so it has to run while both are still
    // alive.
    if (g_CurrentMissionNode && g_CurrentMissionNode->cluster && g_CurrentMissionNode->cluster->campaign == this)
        g_CurrentMissionNode = nullptr;
    for (const auto& node : temporaryNodes)
        if (g_CurrentMissionNode == node.get())
            g_CurrentMissionNode = nullptr;
    playQueue.clear();
    replayQueue.clear();
    temporaryNodes.clear();
    Unload();
    if (g_Campaign == this)
        g_Campaign = nullptr;
}

std::string CCampaign::GetFolder() const {
    return kCustomCampaigns + name;
}

std::string CCampaign::GetMapPath() const {
    if (IsDefault())
        return "Rooms/_room_map.txt";
    if (EqualNoCase(name, kMissionsCampaign))
        return std::string();
    return GetFolder() + "/map.txt";
}

void CCampaign::LoadImages() {
    if (!IsDefault())
        background.reset(CImage_GetImageAdopt(GetFolder() + "/ground.jpg", false));
    // Reached by the built-in campaign and by a custom one whose folder has no usable ground.jpg.
    if (!background)
        background.reset(CImage_GetImageAdopt("Graphics/Campaign/SeaFloor.jpg", false));
    backgroundOpaque = background && background->GetMemoryImage() &&
                       Sexy::IsOpaque(*background->GetMemoryImage(), Sexy::Bounds(*background->GetMemoryImage()));
    jokerImage.reset(CImage_GetImageAdopt("Graphics/Campaign/joker.png", false));
    returnImage.reset(CImage_GetImageAdopt("Graphics/Campaign/return.png", false));
    // The bounds depend on the background's size, so this follows the loading.
    ClampScroll();
}

bool CCampaign::LoadMap() {
    const std::string path = GetMapPath();
    mapRefusalPending = false;
    // The missions campaign has no map. It leaves here with the refusal flag still clear, so the
    // player gets no message.
    if (path.empty())
        return false;
    CFileStrDataStream s;
    if (!s.Load(path)) {
        std::fprintf(stderr, "campaign %s: the map %s cannot be read\n", name.c_str(), path.c_str());
        mapRefusalPending = true;
        return false;
    }
    // The file time decides whether generated cluster images are still valid; a packed map has none.
    mapFileTime = 0;
    if (!IsDefault() && !(g_PacketManager && g_PacketManager->FileExists(path)))
        mapFileTime = std::max(0LL, platform::FileTimeNs(path));
    // Lines are trimmed of spaces only: a tab-indented map would not be read.
    std::string text = s.GetText();
    std::replace(text.begin(), text.end(), '\t', ' ');
    s.SetText(std::move(text));
    std::string type, key, value;
    s.ReadItem(type, key, value);  // the heading line
    const bool ok = ParseMap(s);
    mapRefusalPending = !ok;
    // Also runs after a failed parse, because the clusters read before the failure stay and need
    // their progress.
    Refresh();
    return ok;
}

bool CCampaign::ParseMap(CStrDataStream& s) {
    std::string type, key, value;
    int nodes = 0;
    long long pixels = 0;
    while (s.ReadItem(type, key, value)) {
        if (type == "CLUSTER") {
            if (int(clusters.size()) >= kMaxMapClusters) {
                std::fprintf(stderr,
                             "campaign %s: the map is refused at cluster \"%s\": more clusters than a map may hold\n",
                             name.c_str(), key.c_str());
                return false;
            }
            auto cluster = std::make_unique<CCampaignCluster>(this);
            cluster->name = key;
            // Each cluster gets what the earlier ones left of the map's limits: after clusters of
            // 10 and 20 rooms the next may hold kMaxMapNodes - 30. A cluster that fails is
            // destroyed here, as it joins the list only once it has parsed.
            if (!cluster->Parse(s, kMaxMapNodes - nodes, kMaxMapImagePixels - pixels))
                return false;
            nodes += cluster->nodeCount;
            pixels += cluster->imagePixels;
            clusters.push_back(std::move(cluster));
        } else if (type == "ROOT") {
            const int x = s.ParseInt(key), y = s.ParseInt(value);
            // The conversion to float comes first, since std::abs on the smallest int would
            // overflow.
            if (std::abs(float(x)) > kMaxMapCoordinate || std::abs(float(y)) > kMaxMapCoordinate) {
                std::fprintf(stderr, "campaign %s: the map is refused at its root %d %d: out of range\n", name.c_str(),
                             x, y);
                return false;
            }
            rootX = x;
            rootY = y;
        } else {
            return false;
        }
    }
    return true;
}

void CCampaign::Refresh() {
    for (const auto& cluster : clusters)
        cluster->ResetProgress();
    Evaluate();
    tick = 0;
}

void CCampaign::Unload() {
    Enter(false);
    playQueue.clear();
    replayQueue.clear();
    // A node without a cluster is not found by the search of the trees below. This reads the node,
    // so it must come before the temporary nodes are freed.
    if (g_CurrentMissionNode && !g_CurrentMissionNode->cluster)
        g_CurrentMissionNode = nullptr;
    for (const auto& cluster : clusters) {
        std::vector<CMissionNode*> nodes;
        if (cluster->root)
            cluster->root->CollectNodes(nodes);
        if (std::find(nodes.begin(), nodes.end(), g_CurrentMissionNode) != nodes.end())
            g_CurrentMissionNode = nullptr;
    }
    // Temporary nodes point at clusters: they go first.
    for (const auto& node : temporaryNodes)
        if (g_CurrentMissionNode == node.get())
            g_CurrentMissionNode = nullptr;
    temporaryNodes.clear();
    // The placements point at nodes of the clusters, so they go before them.
    jokerPlacements.clear();
    clusters.clear();
    background.reset();
    backgroundOpaque = false;
    jokerImage.reset();
    returnImage.reset();
    FreeCampaignNodeImages();
}

CCampaignCluster* CCampaign::FindCluster(const std::string& clusterName) const {
    // Names match case-blind and the first of two equal names wins. FindNode, in contrast,
    // compares node names exactly.
    for (const auto& cluster : clusters)
        if (EqualNoCase(cluster->name, clusterName))
            return cluster.get();
    return nullptr;
}

CMissionNode* CCampaign::FindNode(const std::string& nodeName) const {
    for (const auto& cluster : clusters) {
        if (!cluster->root)
            continue;
        std::vector<CMissionNode*> nodes;
        cluster->root->CollectNodes(nodes);
        for (CMissionNode* node : nodes)
            if (node->name == nodeName)
                return node;
    }
    return nullptr;
}

CMissionNode* CCampaign::NodeAt(int x, int y) const {
    for (const auto& cluster : clusters) {
        // Clusters that are not visible yet take no hits, even where their nodes have positions.
        if (!cluster->root || !cluster->IsVisible())
            continue;
        if (CMissionNode* hit = cluster->root->HitTest(x, y))
            return hit;
    }
    return nullptr;
}

CCampaignCluster* CCampaign::ClusterAt(int x, int y) const {
    for (const auto& cluster : clusters) {
        // An offset of 0, 0 counts as no image placed. The rectangle below excludes its far edges:
        // a left of 100 and a width of 50 cover 100 to 149, and a missing image has width 0 and
        // matches nothing.
        if (cluster->imageX == 0 && cluster->imageY == 0)
            continue;
        const int left = int(originX) + cluster->imageX;
        const int top = int(originY) + cluster->imageY;
        const int w = cluster->image ? cluster->image->GetWidth() : 0;
        const int h = cluster->image ? cluster->image->GetHeight() : 0;
        if (x >= left && x < left + w && y >= top && y < top + h)
            return cluster.get();
    }
    return nullptr;
}

bool CCampaign::IsOverSymbol(const CCampaignCluster& cluster, int x, int y) const {
    const int sx = cluster.imageX + cluster.symbolX;
    const int sy = cluster.imageY + cluster.symbolY;
    if (sx == 0 && sy == 0)
        return false;
    const int left = int(originX) + sx;
    const int top = int(originY) + sy;
    const int w = cluster.symbol ? cluster.symbol->GetWidth() : 0;
    const int h = cluster.symbol ? cluster.symbol->GetHeight() : 0;
    return x >= left && x < left + w && y >= top && y < top + h;
}

void CCampaign::ClampScroll() {
    const int screenW = host ? host->GetViewWidth() : 0;
    const int screenH = host ? host->GetViewHeight() : 0;
    const int bgW = background ? background->GetWidth() : 0;
    const int bgH = background ? background->GetHeight() : 0;
    // A background at least as large as the view may scroll until its far edge meets the view's:
    // size 2000 on a screen of 800 allows -1200 to 0. A smaller one is centred: size 600 gives
    // 100. The size test also keeps the lower bound of std::clamp from exceeding the upper.
    const auto clampAxis = [](float& scroll, int screen, int size) {
        if (size >= screen)
            scroll = std::clamp(scroll, float(screen - size), 0.0f);
        else
            scroll = float(screen - size) * 0.5f;
    };
    clampAxis(scrollX, screenW, bgW);
    clampAxis(scrollY, screenH, bgH);
    // The scroll is cut to whole pixels just as DrawBackground cuts it, so clusters and background
    // move together without drifting by a pixel.
    originX = float(rootX + int(scrollX));
    originY = float(rootY + int(scrollY));
}

void CCampaign::ResetMapScroll() {
    scrollX = 0;
    // This may lie outside the scroll range until ClampScroll runs: a background 1200 high in a
    // view of 600 turns it into -600, the bottom of the map.
    scrollY = kInitialScrollY;
}
