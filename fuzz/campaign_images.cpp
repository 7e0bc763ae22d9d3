// Campaign maps through the image build: the input is a custom campaign's map file, loaded the way
// the menu loads it, and every cluster gets its image and its first mission's image as the map
// screen makes them: loaded from the cache when one is valid, carved from the brushes otherwise.
// A second opening reads the images back from the cache.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "fuzz_bodies.h"
#include "menus/campaign/campaign.h"
#include "platform/files.h"
#include "platform/temp_folder.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCampaign = "fuzz";
constexpr const char* kCampaignFolder = "Custom/Campaigns/fuzz";
// Carving an image of the largest size the map's bounds allow takes about a second: an input has
// this many carved.
constexpr size_t kMaxCarvedClusters = 3;

// A working folder of its own with the game's graphics (the brushes and the sea floor) linked in;
// entered for one input and left again, since other targets work elsewhere. Every input starts
// without the images an earlier one cached.
class SCampaignFolder {
public:
    SCampaignFolder() : previous(fs::current_path()) {
        const fs::path folder = platform::PrivateTempFolder() / "fuzz_campaign";
        fs::create_directories(folder);
        std::error_code error;
        const fs::path graphics = fs::path(QP2_FUZZ_GAME_DIR) / "Graphics";
        if (fs::is_directory(graphics) && !fs::exists(folder / "Graphics"))
            fs::create_directory_symlink(graphics, folder / "Graphics", error);
        fs::current_path(folder);
        fs::remove_all(kCampaignFolder, error);
        fs::create_directories(kCampaignFolder);
    }
    ~SCampaignFolder() {
        std::error_code error;
        fs::current_path(previous, error);
    }
    SCampaignFolder(const SCampaignFolder&) = delete;
    SCampaignFolder& operator=(const SCampaignFolder&) = delete;

private:
    fs::path previous;
};

}  // namespace

int CampaignImages(const uint8_t* data, size_t size) {
    SCampaignFolder folder;
    if (!platform::SaveFileAtomically(std::string(kCampaignFolder) + "/map.txt", AsText(data, size)))
        return 0;
    {
        CCampaign campaign(kCampaign, nullptr);
        campaign.LoadImages();
        campaign.LoadMap();
        size_t carved = 0;
        for (const auto& cluster : campaign.clusters) {
            if (!cluster->LoadImage()) {
                if (carved++ == kMaxCarvedClusters)
                    break;
                cluster->GenerateImage();
            }
            if (cluster->root)
                cluster->root->EnsureFirstImage();
        }
    }
    CCampaign again(kCampaign, nullptr);
    again.LoadImages();
    again.LoadMap();
    for (const auto& cluster : again.clusters)
        cluster->LoadImage();
    return 0;
}

}  // namespace fuzz
