// Costs of the campaign map: carving the image of a 25-mission cluster from the height-map
// brushes (done once per custom cluster, then cached), and drawing a whole map of 8 clusters and
// 120 missions with their pearls, stars, locks and particle trails, as every frame does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "data/data_stream.h"
#include "framework/graphics.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "menus/campaign/campaign.h"
#include "menus/campaign/cluster_relief.h"
#include "menus/profile/profile.h"
// The room tests' weak stand-ins for what the campaign's room play reaches and is not built yet.
#include "menus/campaign_room_doubles.cpp"

namespace fs = std::filesystem;

namespace {

class CBenchHost : public CCampaignHost {
public:
    int GetViewWidth() const override { return 800; }
    int GetViewHeight() const override { return 600; }
    void MarkDirty() override {}
    void SetMode(int) override {}
    void SetCursorKind(int) override {}
    bool IsEditorView() const override { return false; }
    bool HasMainDialog() const override { return true; }
    bool IsBonusAvailable(const std::string&) override { return true; }
    void RefreshBonusCounts(int, int) override {}
    int CountJokers() override { return 3; }
    void ShowMessage(const std::string&, int, CMessageListener*) override {}
    void RequestBonusPage() override {}
    void PlayVideo(const std::string&) override {}
    void SetWindowCaption(const std::string&) override {}
    void SetInterfaceActive(bool) override {}
};

// The game data folder beside the benchmark programs, made the working folder.
struct SGameFolder {
    SGameFolder() : previous(fs::current_path()) {
        fs::current_path(fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "game");
    }
    ~SGameFolder() { fs::current_path(previous); }
    fs::path previous;
};

// A cluster of `missions` rooms: a chain of five with side branches of the rest, keys to the next
// cluster on its third room. The clusters lie on a grid of the screen around the map origin.
std::string ClusterText(int index, int missions, int clusters, int radius) {
    // Screen offsets from the origin turned back into map coordinates (20 degrees, flattened 0.6).
    const float u = float(index % 4) * 200.0f - 300.0f, v = (float(index / 4) * 260.0f - 130.0f) / 0.6f;
    const float c = std::cos(0.34906587f), s = std::sin(0.34906587f);
    const int x = int(c * u + s * v), y = int(s * u - c * v);
    std::string text = "CLUSTER C" + std::to_string(index) + "\n{\nPOS " + std::to_string(x) + " " + std::to_string(y) +
                       "\nRADIUS " + std::to_string(radius) + "\nANGLES 50 70\nCOLOR " +
                       std::to_string(0x40A0FF + index * 997);
    int made = 0;
    const auto room = [&](const std::string& extra) {
        text += "\nROOM m" + std::to_string(index) + "_" + std::to_string(made++) + "\n{\n" + extra + "}";
    };
    const int chain = std::min(5, missions);
    const int perBranch = (missions - chain + chain - 1) / chain;
    for (int i = 0; i < chain; ++i) {
        room(i == 2 && index + 1 < clusters ? "KEY C" + std::to_string(index + 1) + "\n" : "");
        if (made >= missions)
            continue;
        text += "\nBRANCH\n{";
        for (int b = 0; b < perBranch && made < missions; ++b)
            room("");
        text += "\n}";
    }
    return text + "\n}\n";
}

std::unique_ptr<CCampaign> MakeCampaign(CCampaignHost& host, int clusters, int missions, int radius) {
    std::string map;
    for (int i = 0; i < clusters; ++i)
        map += ClusterText(i, missions, clusters, radius);
    auto campaign = std::make_unique<CCampaign>("Bench", &host);
    CStrDataStream s;
    s.SetText(map);
    campaign->ParseMap(s);
    return campaign;
}

void BM_GenerateClusterImage(benchmark::State& state) {
    SGameFolder folder;
    CBenchHost host;
    std::unique_ptr<CCampaign> campaign = MakeCampaign(host, 1, int(state.range(0)), int(state.range(1)));
    campaign->LoadImages();
    if (campaign->clusters.empty()) {
        state.SkipWithError("the map is beyond the bounds");
        return;
    }
    CCampaignCluster& cluster = *campaign->clusters[0];
    std::unique_ptr<CImage> hollow(CImage_GetImageAdopt("Graphics/Campaign/holeHM.png", false));
    std::unique_ptr<CImage> groove(CImage_GetImageAdopt("Graphics/Campaign/wayHM.png", false));
    if (!hollow || !groove) {
        state.SkipWithError("the campaign brushes are missing");
        return;
    }
    std::vector<CMissionNode*> nodes;
    cluster.root->CollectNodes(nodes);
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    cluster.root->GetBounds(minX, minY, maxX, maxY, true);
    const int left = int(minX) - hollow->GetWidth() / 4 - 4, top = int(minY) - hollow->GetHeight() / 4 - 4;
    const int w = hollow->GetWidth() / 2 + int(maxX) - int(minX) + 8;
    const int h = hollow->GetHeight() / 2 + int(maxY) - int(minY) + 8;
    const int centreX = campaign->background ? campaign->background->GetWidth() / 2 : 0;
    const int centreY = campaign->background ? campaign->background->GetHeight() / 2 : 0;
    for (auto _ : state) {
        // The floor under the cluster, as if the map's point (0, 0) lay in the middle of the background.
        std::unique_ptr<CImage> image = CarveRelief(nodes, {hollow.get(), groove.get()}, left, top, w, h,
                                                    campaign->background.get(), left + centreX, top + centreY);
        benchmark::DoNotOptimize(image);
        if (const char* out = std::getenv("QP2_BENCH_CLUSTER_PNG"); out && image)
            Sexy::WritePng(*image->GetMemoryImage(), out);
    }
    state.counters["missions"] = double(nodes.size());
    state.counters["width"] = w;
    state.counters["height"] = h;
}
// 25 missions on rings 28 map pixels apart, on the default 60, and on 340: an image of 1,828 x
// 1,651, near the largest a map may make.
BENCHMARK(BM_GenerateClusterImage)->Args({25, 28})->Args({25, 60})->Args({25, 340})->Unit(benchmark::kMillisecond);

void BM_DrawMap(benchmark::State& state) {
    SGameFolder folder;
    CBenchHost host;
    CProfile profile(nullptr);
    g_ActProfile = &profile;
    std::unique_ptr<CCampaign> campaign = MakeCampaign(host, 8, 15, 28);
    campaign->LoadImages();
    campaign->rootX = 400;
    campaign->rootY = 230;
    campaign->ClampScroll();
    int count = 0;
    std::unique_ptr<CImage> hollow(CImage_GetImageAdopt("Graphics/Campaign/holeHM.png", false));
    std::unique_ptr<CImage> groove(CImage_GetImageAdopt("Graphics/Campaign/wayHM.png", false));
    for (const auto& cluster : campaign->clusters) {
        std::vector<CMissionNode*> nodes;
        cluster->root->CollectNodes(nodes);
        // Half the missions solved with stars, so that pearls, stars and locks all show.
        for (size_t i = 0; i < nodes.size(); ++i) {
            CRoomStats* r = profile.GetRoomStats(nodes[i]->GetRecordName(), true, false);
            r->starsInRoom = int(i % 4);
            if (i % 2 == 0 || i < 3) {
                r->time = 1;
                r->RecordAttempt(true, int(i % 3), int(i % 4), 10, "abc");
            }
            ++count;
        }
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        cluster->root->GetBounds(minX, minY, maxX, maxY, true);
        cluster->imageX = int(minX) - hollow->GetWidth() / 4 - 4;
        cluster->imageY = int(minY) - hollow->GetHeight() / 4 - 4;
        cluster->image = CarveRelief(nodes, {hollow.get(), groove.get()}, cluster->imageX, cluster->imageY,
                                     hollow->GetWidth() / 2 + int(maxX) - int(minX) + 8,
                                     hollow->GetHeight() / 2 + int(maxY) - int(minY) + 8, campaign->background.get(),
                                     cluster->imageX + campaign->rootX, cluster->imageY + campaign->rootY);
    }
    campaign->Refresh();
    CImage screen;
    screen.Create(800, 600);
    CGraphics graphics(nullptr);
    Sexy::Graphics frame(screen.GetMemoryImage());
    graphics.SetGraphics(&frame);
    for (auto _ : state) {
        ++campaign->tick;
        campaign->Draw();
        for (const auto& cluster : campaign->clusters) {
            std::vector<CMissionNode*> nodes;
            cluster->root->CollectNodes(nodes);
            for (CMissionNode* node : nodes)
                node->AdvanceParticles();
        }
    }
    state.counters["missions"] = count;
    if (const char* out = std::getenv("QP2_BENCH_MAP_PNG"))
        Sexy::WritePng(*screen.GetMemoryImage(), out);
    profile.LockStatistics();
    g_ActProfile = nullptr;
}
BENCHMARK(BM_DrawMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
