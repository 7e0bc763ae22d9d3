// Cluster images: ready-made for the built-in campaign; generated for a custom campaign from the
// height-map brushes and its background, and cached as PNG files beside its map until it changes.
#include <cstdio>
#include <memory>

#include "data/folders.h"
#include "framework/image.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "menus/campaign/campaign.h"
#include "menus/campaign/cluster_relief.h"
#include "menus/campaign/map_limits.h"
#include "platform/paths.h"

bool g_ClusterGenerationStep = true;

namespace {
const char kHollowBrush[] = "Graphics/Campaign/holeHM.png";
const char kGrooveBrush[] = "Graphics/Campaign/wayHM.png";
const char kReadyMadeFolder[] = "Graphics/Campaign/Clusters/";
// Margin around the carved tree, in map pixels.
constexpr int kMargin = 4;
constexpr int kEmptyClusterSize = 8;

std::unique_ptr<CImage> LoadBrush(const char* file) {
    return std::unique_ptr<CImage>(CImage_GetImageAdopt(file, false));
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// A cached image is valid when it was written after the map's last change.
bool IsCacheValid(const std::string& file, long long mapTime) {
    const long long written = platform::FileTimeNs(file);
    return written >= 0 && written >= mapTime;
}

// The cluster image's top-left corner and size on the map: the tree's bounds widened by half a
// hollow and the margin. The bounds keep their fractions until the result is truncated.
struct SImageBox {
    int x = 0, y = 0, w = 0, h = 0;
};
SImageBox PlaceClusterImage(const CMissionNode& root, const CImage& hollow) {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    root.GetBounds(minX, minY, maxX, maxY, true);
    const int halfW = hollow.GetWidth() / 2;
    const int halfH = hollow.GetHeight() / 2;
    return {int(minX - float(halfW / 2) - kMargin), int(minY - float(halfH / 2) - kMargin),
            int(float(halfW) - minX + maxX + 2 * kMargin), int(float(halfH) - minY + maxY + 2 * kMargin)};
}

// The map's bounds keep the tree small; a brush from a packet can still make the image too big.
// Such a cluster gets the empty image of one without rooms, once, and the log says why.
bool FitsTheBounds(const SImageBox& box, const std::string& cluster) {
    if (box.w <= kMaxClusterImageSide && box.h <= kMaxClusterImageSide)
        return true;
    std::fprintf(stderr, "campaign: the image of cluster \"%s\" would be %d x %d pixels and is not made\n",
                 cluster.c_str(), box.w, box.h);
    return false;
}

std::unique_ptr<CImage> EmptyImage() {
    auto image = std::make_unique<CImage>();
    image->Create(kEmptyClusterSize, kEmptyClusterSize);
    return image;
}

void SaveImage(CImage& image, const std::string& file) {
    if (!file.empty() && image.GetMemoryImage())
        Sexy::WritePng(*image.GetMemoryImage(), file);
}
}  // namespace

std::string CCampaignCluster::GetImageFile(bool first) const {
    const std::string suffix = first ? "_first.png" : ".png";
    if (campaign->IsDefault())
        return kReadyMadeFolder + name + suffix;
    // A downloaded map names its clusters: a name that leaves the campaign's folder gets no file.
    if (!IsPlainFileName(name))
        return std::string();
    return campaign->GetFolder() + "/" + name + suffix;
}

bool CCampaignCluster::LoadImage() {
    std::unique_ptr<CImage> hollow = LoadBrush(kHollowBrush);
    if (!hollow || !root)
        return false;
    const SImageBox box = PlaceClusterImage(*root, *hollow);
    imageX = box.x;
    imageY = box.y;
    const std::string file = GetImageFile(false);
    if (file.empty() || (!campaign->IsDefault() && !IsCacheValid(file, campaign->mapFileTime)))
        return false;
    image.reset(CImage_GetImageAdopt(file, false));
    return image != nullptr;
}

void CCampaignCluster::GenerateImage() {
    if (campaign->IsDefault())
        return;
    MakeDirs(campaign->GetFolder());
    if (!root) {
        image = EmptyImage();
        return;
    }
    std::unique_ptr<CImage> hollow = LoadBrush(kHollowBrush);
    if (!hollow)
        return;
    const SImageBox box = PlaceClusterImage(*root, *hollow);
    imageX = box.x;
    imageY = box.y;
    if (!FitsTheBounds(box, name)) {
        image = EmptyImage();
        return;
    }
    std::unique_ptr<CImage> groove = LoadBrush(kGrooveBrush);
    if (!groove)
        return;
    std::vector<CMissionNode*> nodes;
    root->CollectNodes(nodes);
    image = CarveRelief(nodes, {hollow.get(), groove.get()}, imageX, imageY, box.w, box.h, campaign->background.get(),
                        imageX + campaign->rootX, imageY + campaign->rootY);
    if (image)
        SaveImage(*image, GetImageFile(false));
}

void CMissionNode::EnsureFirstImage() {
    std::unique_ptr<CImage> hollow = LoadBrush(kHollowBrush);
    if (!hollow || !cluster)
        return;
    const int sx = int(MapToScreenX(mapX, mapY));
    const int sy = int(MapToScreenY(mapX, mapY));
    firstImageX = sx - hollow->GetWidth() / 4 - kMargin;
    firstImageY = sy - hollow->GetHeight() / 4 - kMargin;
    CCampaign& campaign = *cluster->campaign;
    const std::string file = cluster->GetImageFile(true);
    if (campaign.IsDefault()) {
        firstImage.reset(CImage_GetImageAdopt(file, false));
        return;
    }
    MakeDirs(campaign.GetFolder());
    if (!file.empty() && IsCacheValid(file, campaign.mapFileTime)) {
        firstImage.reset(CImage_GetImageAdopt(file, false));
        if (firstImage)
            return;
    }
    const int w = hollow->GetWidth() / 2 + 2 * kMargin;
    const int h = hollow->GetHeight() / 2 + 2 * kMargin;
    if (!FitsTheBounds({firstImageX, firstImageY, w, h}, cluster->name)) {
        firstImage = EmptyImage();
        return;
    }
    firstImage = CarveRelief({this}, {hollow.get(), nullptr}, firstImageX, firstImageY, w, h, campaign.background.get(),
                             firstImageX + campaign.rootX, firstImageY + campaign.rootY);
    if (firstImage)
        SaveImage(*firstImage, file);
}

void CCampaignCluster::DrawGeneratingMessage() {
    CGraphics* g = g_Graphics;
    CCampaignHost* host = campaign->GetHost();
    if (!g || !host)
        return;
    CTextStyle* style = g->GetTextStyle(ts_normal);
    const std::string line1 = "Generating \"" + name + "\", please stand by";
    const std::string line2 = "this can take a minute or two";
    const int w = std::max(style->GetTextWidth(line1), style->GetTextWidth(line2));
    const int screenW = host->GetViewWidth();
    const int screenH = host->GetViewHeight();
    const int boxX = (screenW - (w + 20)) / 2;
    const int boxY = (screenH - 60) / 2;
    g->SetDrawMode(0);
    g->SetColor(CColor(0, 0, 0, 128));
    g->FillRect(boxX, boxY, w + 20, 60);
    g->SetTextStyleColor(ts_normal, CColor(255, 255, 255, 255));
    g->SetColor(CColor(255, 255, 255, 255));
    g->DrawString(line1, style, screenW / 2, screenH / 2 - 24, ta_center);
    g->DrawString(line2, style, screenW / 2, screenH / 2, ta_center);
    g->DrawRect(boxX + 2, boxY + 2, w + 16, 56);
}
