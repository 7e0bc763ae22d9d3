// A working folder with a custom campaign "Deep" whose map and room files the test writes, the
// active profile "Ann" and a recording room view.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "campaign_host_double.h"
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"
#include "support/temp_dir.h"

class CampaignTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::make_unique<CProfile>(&host);
        g_ActProfile = profile.get();
    }
    void TearDown() override {
        campaign.reset();
        profile->LockStatistics();  // the tests' records stay in memory
        profile.reset();
    }
    static std::string MapText(const std::string& body) { return "float version 0.070103\nMAP test\n" + body; }
    void WriteFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir.path() / path).parent_path());
        std::ofstream(dir.path() / path, std::ios::binary) << text;
    }
    // Room files for the named missions of the campaign.
    void AddRooms(std::initializer_list<const char*> rooms,
                  const std::string& folder = "Custom/Campaigns/Deep/Rooms/") {
        for (const char* room : rooms)
            WriteFile(folder + room + ".txt", "room");
    }
    // A campaign named as given, with the map body, loaded for the active profile "Ann".
    CCampaign& Load(const std::string& body, const std::string& name = "Deep") {
        campaign.reset();
        const std::string mapPath = name == "default" ? "Rooms/_room_map.txt" : "Custom/Campaigns/" + name + "/map.txt";
        WriteFile(mapPath, MapText(body));
        return Reopen(name);
    }
    // The campaign made anew from the map on disk, as in another run.
    CCampaign& Reopen(const std::string& name = "Deep") {
        campaign.reset();
        if (profile->GetName().empty())
            profile->SetActiveProfile("Ann", true);
        campaign = std::make_unique<CCampaign>(name, &host);
        mapLoaded = campaign->LoadMap();
        return *campaign;
    }
    void Solve(const std::string& room, int stars = 0, int roomStars = 0) {
        CRoomStats* r = profile->GetRoomStats(room + ".txt", true, false);
        r->time = 1;
        r->RecordAttempt(true, stars, roomStars, 3, "abc");
    }
    CMissionNode& Node(const std::string& name) {
        CMissionNode* node = campaign->FindNode(name);
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }

    test::TempDir dir;
    test::ScopedWorkingDir cwd{dir.path()};
    CCampaignHostDouble host;
    std::unique_ptr<CProfile> profile;
    std::unique_ptr<CCampaign> campaign;
    bool mapLoaded = false;
};
