#include "app/app.h"

#include <curl/curl.h>

#include <cstdlib>

#include "app/board.h"
#include "app/board_screen.h"
#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "data/packet_manager.h"
#include "data/packet_tools.h"
#include "data/text_table.h"
#include "framework/widget_manager.h"
#include "graphics/graphics.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "menus/profile/profile.h"
#include "platform/never_destroyed.h"
#include "room/active_room.h"
#include "room/history/room_history.h"
#include "room/model/room.h"
#include "room/rules/rules_support.h"
#include "scripting/script_host.h"

CQuelpin2App* g_App = nullptr;

namespace {

constexpr const char* kStringTable = "Texts/StringTable.txt";
constexpr const char* kRoomTable = "Texts/RoomTable.txt";

// The services are process-wide: the application creates each one and is its only owner, and
// deletes them in the order of its shutdown.
struct SOwnedServices {
    std::unique_ptr<CPacketManager> packetManager;
    std::unique_ptr<CPacketTools> packetTools;
    std::unique_ptr<CTextTable> textTable;
    std::unique_ptr<CGameSettings> settings;
    std::unique_ptr<CSpriteSetCache> spriteSetCache;
    std::unique_ptr<CSpriteCache> spriteCache;
    std::unique_ptr<CGraphics> graphics;
    std::unique_ptr<CSoundSystem> soundSystem;
};
platform::NeverDestroyed<SOwnedServices> g_Services;
std::unique_ptr<CPacketManager>& g_OwnedPacketManager = g_Services.value.packetManager;
std::unique_ptr<CPacketTools>& g_OwnedPacketTools = g_Services.value.packetTools;
std::unique_ptr<CTextTable>& g_OwnedTextTable = g_Services.value.textTable;
std::unique_ptr<CGameSettings>& g_OwnedSettings = g_Services.value.settings;
std::unique_ptr<CSpriteSetCache>& g_OwnedSpriteSetCache = g_Services.value.spriteSetCache;
std::unique_ptr<CSpriteCache>& g_OwnedSpriteCache = g_Services.value.spriteCache;
std::unique_ptr<CGraphics>& g_OwnedGraphics = g_Services.value.graphics;
std::unique_ptr<CSoundSystem>& g_OwnedSoundSystem = g_Services.value.soundSystem;

void StopSoundThreadAtExit() {
    if (g_OwnedSoundSystem)
        g_OwnedSoundSystem->StopStreamThread();
}

}  // namespace

CQuelpin2App::CQuelpin2App(int hostWindow, int hostValue) {
    embedded = hostWindow != 0 || hostValue != 0;
    settingsKeptUnsaved = embedded;

    curl_global_init(CURL_GLOBAL_ALL);

    g_OwnedPacketManager = std::make_unique<CPacketManager>();
    g_OwnedPacketTools = std::make_unique<CPacketTools>();
    g_PacketTools->LoadStandardPackets();

    g_OwnedTextTable = std::make_unique<CTextTable>();
    g_TextTable->LoadStringTable(kStringTable);
    g_TextTable->LoadRoomTable(kRoomTable);

    g_OwnedSettings = std::make_unique<CGameSettings>();
    g_Settings->Load();

    mWidth = g_Settings->wndXRes;
    mHeight = g_Settings->wndYRes;
    mPreferredX = g_Settings->wndXPos;
    mPreferredY = g_Settings->wndYPos;
    mIsWindowed = !g_Settings->fullscreen;
    // A host's own window is always a window; so is the window of an embedded start without one.
    if (embedded)
        mIsWindowed = true;
    mHostWindow = uint64_t(uint32_t(hostWindow));
    mTitle = kTitle;
    // The menus' pages are laid out for a view of at least this size; a host sizes its window itself.
    if (!embedded) {
        mMinWidth = kMinViewWidth;
        mMinHeight = kMinViewHeight;
    }

    g_App = this;

    g_OwnedSpriteSetCache = std::make_unique<CSpriteSetCache>();
    g_SpriteSetCache = g_OwnedSpriteSetCache.get();
    g_OwnedSpriteCache = std::make_unique<CSpriteCache>();
    g_SpriteCache = g_OwnedSpriteCache.get();

    CreateScriptHost();
}

CQuelpin2App::~CQuelpin2App() {
    if (g_BoardServices.saveProfileStats)
        g_BoardServices.saveProfileStats();

    if (board) {
        if (mWidgetManager)
            mWidgetManager->RemoveWidget(board.get());
        board.reset();
    }
    // The active room and the history's copies hold sprites, sounds and script references: they go
    // before the caches, the sound system and the script host.
    // The global is null before the room goes: the room's sound player raises script events as it dies.
    std::unique_ptr<CRoom> room = std::move(g_ActRoom);
    room.reset();
    g_RoomHistory.Shutdown();

    if (g_SpriteSetCache)
        g_SpriteSetCache->Clear();
    g_OwnedSpriteSetCache.reset();
    g_SpriteSetCache = nullptr;
    if (g_SpriteCache)
        g_SpriteCache->Clear();
    g_OwnedSpriteCache.reset();
    g_SpriteCache = nullptr;

    g_OwnedGraphics.reset();
    g_OwnedSoundSystem.reset();
    g_SoundSystem = nullptr;

    if (g_Settings) {
        g_Settings->wndXPos = mPreferredX;
        g_Settings->wndYPos = mPreferredY;
        g_Settings->fullscreen = !mIsWindowed;
        // A profile that only views, or whose statistics are locked, is not offered at the next start.
        const CProfile* profile = g_ActProfile;
        g_Settings->lastProfile =
            profile && !profile->IsViewingOnly() && !profile->IsStatisticsLocked() ? profile->GetName() : std::string();
    }
    if (g_BoardServices.releaseProfile)
        g_BoardServices.releaseProfile();
    if (g_Settings && !settingsKeptUnsaved)
        g_Settings->Save();
    g_OwnedSettings.reset();

    g_OwnedTextTable.reset();
    DestroyScriptHost();
    g_OwnedPacketTools.reset();
    g_OwnedPacketManager.reset();

    curl_global_cleanup();
    if (g_App == this)
        g_App = nullptr;
}

void CQuelpin2App::CreateRoomView(bool editorFlag) {
    board = std::make_unique<CBoard>(this, editorFlag);
    board->Resize(0, 0, mWidth, mHeight);
    g_OwnedGraphics = std::make_unique<CGraphics>(board.get());
    g_OwnedSoundSystem = std::make_unique<CSoundSystem>();
    // A process that ends without the shutdown keeps the sound system, but its thread must not
    // run on while the sound library is torn down.
    static const bool stopsAtExit = std::atexit(StopSoundThreadAtExit) == 0;
    (void)stopsAtExit;
    if (g_SoundSystem && g_Settings) {
        g_SoundSystem->SetCategoryVolume(kSoundCategoryEffects, g_Settings->sfxVolume);
        g_SoundSystem->SetCategoryVolume(kSoundCategorySpeech, g_Settings->speechVolume);
        g_SoundSystem->SetCategoryVolume(kSoundCategoryMusic, g_Settings->musicVolume);
    }
}

void CQuelpin2App::InitStandalone() {
    Init();
    // Nothing else applies the stored gamma correction: the options page only changes it.
    if (g_Settings)
        SetGammaOffset(g_Settings->gammaCor);
    CreateRoomView(false);
}

void CQuelpin2App::InitEditorHost() {
    Init();
    CreateRoomView(true);
    mWidgetManager->AddWidget(board.get());
    mWidgetManager->SetFocus(board.get());
    board->SetMode(sm_room);
}

void CQuelpin2App::StartApp() {
    Start(!embedded);
    // The framework's own loop has ended: the standalone run is over.
    if (!embedded)
        FinishRun();
}

bool CQuelpin2App::UpdateApp() {
    if (!embedded)
        return false;
    return SexyAppBase::UpdateApp();
}

void CQuelpin2App::FinishRun() {
    if (embedded)
        SexyAppBase::FinishRun();
}

void CQuelpin2App::GotFocus() {
    if (board)
        board->SetInactive(false);
}

void CQuelpin2App::LostFocus() {
    if (board)
        board->SetInactive(true);
}

void CQuelpin2App::WindowResized(int width, int height) {
    if (board) {
        board->Resize(0, 0, width, height);
        board->MarkDirty();
    }
}

void CQuelpin2App::SetWindowCaption(const std::string& text) {
    SetTitle(text.empty() ? std::string(kTitle) : std::string(kTitle) + " - " + text);
}

std::unique_ptr<CQuelpin2App> StartHostedApp(int hostWindow, int hostValue) {
    auto app = std::make_unique<CQuelpin2App>(hostWindow, hostValue);
    app->InitEditorHost();
    app->StartApp();
    if (!app->IsEmbedded()) {
        // The standalone loop has run to its end.
        app.reset();
        return nullptr;
    }
    app->UpdateApp();
    return app;
}

void PerformAppMainLoopPass(CQuelpin2App& app) {
    if (CBoard* board = app.GetBoard())
        board->MarkDirty();
    app.UpdateApp();
    app.DrawScreen();
}

void CloseHostedApp(std::unique_ptr<CQuelpin2App> app) {
    if (!app)
        return;
    app->Shutdown();
    app->FinishRun();
    app.reset();
}
