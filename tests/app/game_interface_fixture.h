// A game's room view (not the editor's) with the in-room interface and the main menu, in the
// widget manager of an embedded application, playing a room of the sample game as a single
// mission for the profile "Tester". Input goes in through the widget manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/board.h"
#include "app/board_screen.h"
#include "app/game_interface.h"
#include "app_fixture.h"
#include "framework/widget_manager.h"
#include "graphics/image.h"
#include "menus/campaign/campaign.h"
#include "menus/campaign/campaign_host.h"
#include "menus/profile/profile.h"
#include "room/active_room.h"
#include "room/model/move_replay.h"
#include "room/model/room.h"

namespace test {

// The campaign's view of the room view: mode switches go to it; the rest is not needed here.
class InterfaceCampaignHost : public CCampaignHost {
public:
    int GetViewWidth() const override { return view ? view->GetViewWidth() : 0; }
    int GetViewHeight() const override { return view ? view->GetViewHeight() : 0; }
    void MarkDirty() override {}
    void SetMode(int mode) override {
        if (view)
            view->SetMode(mode);
    }
    void SetCursorKind(int) override {}
    bool IsEditorView() const override { return false; }
    bool HasMainDialog() const override { return false; }
    bool IsBonusAvailable(const std::string&) override { return false; }
    void RefreshBonusCounts(int, int) override {}
    int CountJokers() override { return 0; }
    void ShowMessage(const std::string&, int, CMessageListener*) override {}
    void RequestBonusPage() override {}
    void PlayVideo(const std::string&) override {}
    void SetWindowCaption(const std::string&) override {}
    void SetInterfaceActive(bool active) override {
        if (g_GameInterface)
            g_GameInterface->SetControlsOn(active);
    }

    CBoard* view = nullptr;
};

class GameInterfaceTest : public AppTest {
protected:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    void SetUp() override {
        AppTest::SetUp();
        Start();
        SetProfilesFolder(profiles.path().string());
        manager = app->mWidgetManager.get();
        // The editor's room view steps the room in real time; the game's view takes its place.
        manager->RemoveWidget(board);
        view = std::make_unique<CBoard>(app.get(), false);
        view->Resize(0, 0, kWidth, kHeight);
        manager->AddWidget(view.get());
        manager->SetFocus(view.get());
        view->CreateRoomInterface();
        ui = static_cast<CGameInterface*>(view->GetRoomInterface());
        view->CreateMainMenu();
        view->SetCampaignScreen(std::make_unique<CBoardScreen>());
        host.view = view.get();
        profile = std::make_unique<CProfile>(&host);
        g_ActProfile = profile.get();
        profile->SetActiveProfile("Tester", true);
        campaign = std::make_unique<CCampaign>("missions", &host);
    }

    void TearDown() override {
        campaign.reset();
        if (view)
            manager->RemoveWidget(view.get());
        view.reset();
        profile.reset();
        g_ReplayStep = -1;
        g_ReplaySpeed = 1;
        g_ReplayRunning = true;
        SetProfilesFolder("");
        AppTest::TearDown();
    }

    // Starts the room as the campaign starts a mission, and draws a frame (the interface takes no
    // press before its images are loaded).
    void Play(const std::string& room) {
        ASSERT_TRUE(campaign->QueueSingleRoom(room));
        CMissionNode* node = campaign->playQueue.front();
        campaign->playQueue.pop_front();
        ASSERT_TRUE(campaign->StartMission(node, false));
        ASSERT_EQ(view->GetMode(), sm_room);
        ASSERT_NE(g_ActRoom, nullptr);
        Pass();
        ASSERT_TRUE(ui->AreImagesLoaded());
    }

    // Room view updates without drawing.
    void Updates(int count) {
        for (int i = 0; i < count; ++i)
            view->Update();
    }
    void UntilAnimationsEnd() {
        for (int i = 0; i < 1000 && (ui->GetSaveStepsLeft() || ui->GetLoadStepsLeft() || ui->GetDeleteStepsLeft()); ++i)
            view->Update();
    }

    void Click(int x, int y, int clickCount = 1) {
        manager->MouseMove(x, y);
        manager->MouseDown(x, y, clickCount);
        manager->MouseUp(x, y, clickCount);
    }
    void Key(int key) {
        manager->KeyDown(Sexy::KeyCode(key));
        manager->KeyUp(Sexy::KeyCode(key));
    }
    // Holds an arrow key until the critter has moved, then lets it go and waits for the room to rest.
    void Move(int key) {
        const int before = g_ActRoom->GetNMoves();
        manager->KeyDown(Sexy::KeyCode(key));
        for (int i = 0; i < 200 && g_ActRoom->GetNMoves() == before; ++i)
            view->Update();
        manager->KeyUp(Sexy::KeyCode(key));
        Updates(60);
    }

    // The anchors of the interface's elements, as the player sees them.
    SInterfaceLayout Layout() const { return ui->ComputeLayout(false); }
    Sexy::Point ButtonCentre(int slot) const {
        const SInterfaceLayout l = Layout();
        return {(l.width - 100) / 2 - 36 + 40 * slot - (l.moveReplay ? 20 : 0), l.marginY + 16};
    }
    Sexy::Point IconCentre(int index) const {
        const SInterfaceLayout l = Layout();
        return {l.width - l.marginX - 81 + int(31 * l.iconScale),
                l.marginY + 10 + index * l.iconSpacing + int(33 * l.iconScale)};
    }
    Sexy::Point ReplayCentre(int k) const {
        const SInterfaceLayout l = Layout();
        return {l.width - l.marginX - 73, l.height / 2 + 40 * k};
    }
    Sexy::Point SaveControlCentre() const {
        const SInterfaceLayout l = Layout();
        return {l.width - l.marginX - 112 + ImageWidth("Graphics/Iface/kulicka/kulicka_prazdna.png") / 2,
                l.height - l.marginY - 22};
    }
    // The row's spacing for `count` pearls.
    float PearlSpacing(int count) const {
        const SInterfaceLayout l = Layout();
        return count ? std::min(33.33f, float(l.width - 2 * l.marginX - 190) / float(count)) : 33.33f;
    }
    Sexy::Point PearlCentre(int index, int count) const {
        const SInterfaceLayout l = Layout();
        const int pw = ImageWidth("Graphics/Iface/kulicka/kulicka.png");
        return {int(float(l.marginX + 40 + pw / 2) + float(index) * PearlSpacing(count)), l.height - l.marginY - 22};
    }
    static int ImageWidth(const std::string& file) {
        std::unique_ptr<CImage> image(CImage::GetImageFromPacket(file, true));
        return image ? image->GetWidth() : 0;
    }

    CRoomStats& Record() const { return *profile->GetCurrentRoomStats(); }
    int Saves() const { return Record().GetSavedPositionCount(); }

    // The pixel of the last drawn frame.
    uint32_t Pixel(int x, int y) {
        Sexy::MemoryImage* screen = app->GetScreenImage();
        return screen->GetBits()[size_t(y) * size_t(screen->GetWidth()) + size_t(x)];
    }

    TempDir profiles;
    Sexy::WidgetManager* manager = nullptr;
    std::unique_ptr<CBoard> view;
    CGameInterface* ui = nullptr;
    InterfaceCampaignHost host;
    std::unique_ptr<CProfile> profile;
    std::unique_ptr<CCampaign> campaign;
};

}  // namespace test
