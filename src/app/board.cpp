// The room view's lifetime and its screen modes.
#include "app/board.h"

#include "app/sound/room_sound.h"

#include "app/app.h"
#include "app/board_screen.h"
#include "app/picture_puzzle.h"
#include "app/slideshow.h"
#include "app/sound/sound_system.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/history/session_recorder.h"
#include "room/model/room.h"
#include "room/rules/rules_support.h"

// Starts without hooks; every call here tests its hook first, so the view also works with none
// set.
SBoardServices g_BoardServices;

// The slideshow gets this while the members declared after it, from roomSteps on, are not yet
// initialized.
CBoard::CBoard(CQuelpin2App* owner, bool editor)
    : editorFlag(editor), app(owner), slideshow(std::make_unique<CSlideshow>(this)) {
    CRoomSound::SetDialogueSource(editorFlag, roomSoundFolder);
}

void CBoard::SetRoomSoundFolder(const std::string& folder) {
    roomSoundFolder = folder;
    CRoomSound::SetDialogueSource(editorFlag, roomSoundFolder);
}

// Cuts by length, not by name: "Custom/Campaigns/Sea/Rooms/a.txt" has its last slash at 26, so 20
// characters stay and the result is "Custom/Campaigns/Sea/Sounds/".
// "Custom/Missions/Cave/room.txt" loses its last 9 characters and gives
// "Custom/Missions/Cave/Sounds/".
std::string CBoard::RoomSoundFolderOf(const std::string& roomPath) {
    constexpr size_t kRoomsFolderLength = 6;  // "/Rooms", dropped with the file name
    constexpr size_t kMissionFileLength = 9;  // "/room.txt"
    if (roomPath.find("Custom/Campaigns/") != std::string::npos) {
        const size_t slash = roomPath.rfind('/');
        const size_t end = slash >= kRoomsFolderLength ? slash - kRoomsFolderLength : 0;
        return roomPath.substr(0, end) + "/Sounds/";
    }
    if (roomPath.find("Custom/Missions/") != std::string::npos)
        return roomPath.substr(0, roomPath.size() >= kMissionFileLength ? roomPath.size() - kMissionFileLength : 0) +
               "/Sounds/";
    return kGameRoomSoundFolder;
}

bool CBoard::SlideshowActive() const {
    return slideshow && !slideshow->IsIdle();
}

CBoard::~CBoard() {
    if (mode != sm_quit) {
        // No statistics are saved here: the application's destructor calls that hook before it
        // deletes the view.
        TearDownMode(false, sm_quit);
        if (app)
            app->Shutdown();
        MarkDirty();
    }
    DeleteSessionRecorder();
    puzzle.reset();
    logo.reset();
    campaign.reset();
    roomInterface.reset();
    mainMenu.reset();
    slideshow.reset();
    ReleaseBeamSprites();
    ReleaseRoomDrawSprites();
}

// A new screen is not entered, even if its mode is open. Passing null removes the screen, and
// SetMode then refuses that mode.
void CBoard::SetLogoScreen(std::unique_ptr<CBoardScreen> screen) {
    logo = std::move(screen);
}
void CBoard::SetMainMenu(std::unique_ptr<CBoardScreen> screen) {
    mainMenu = std::move(screen);
}
void CBoard::SetCampaignScreen(std::unique_ptr<CBoardScreen> screen) {
    campaign = std::move(screen);
}
void CBoard::SetRoomInterface(std::unique_ptr<CRoomInterfaceScreen> screen) {
    roomInterface = std::move(screen);
}

// Null means either a screen not set or a mode without an entry here, such as sm_room, sm_puzzle
// and sm_quit; SetMode therefore exempts those three from its missing-screen test.
CBoardScreen* CBoard::ScreenOfMode(int m) const {
    switch (m) {
        case sm_logo:
            return logo.get();
        case sm_main_menu:
            return mainMenu.get();
        case sm_campaign:
            return campaign.get();
        default:
            return nullptr;
    }
}

void CBoard::LeaveRoomPlay(bool saveStats) {
    // Without the hook the queue counts as empty. While rooms are still queued, an open menu stays
    // open.
    const bool queueEmpty = !g_BoardServices.isRoomQueueEmpty || g_BoardServices.isRoomQueueEmpty();
    if (roomInterface && queueEmpty && roomInterface->IsMenuShown())
        roomInterface->CloseMenu();
    DeleteSessionRecorder();
    // The global is null before the room goes: the room's sound player raises script events as it dies.
    std::unique_ptr<CRoom> room = std::move(g_ActRoom);
    room.reset();
    if (saveStats && g_BoardServices.saveProfileStats)
        g_BoardServices.saveProfileStats();
}

// Leaves mode itself unchanged; that is up to the caller. Logo, menu and campaign screens are kept
// so that they can be entered again.
void CBoard::TearDownMode(bool saveStats, int nextMode) {
    switch (mode) {
        case sm_room:
            LeaveRoomPlay(saveStats && nextMode != sm_quit);
            break;
        case sm_puzzle:
            puzzle.reset();
            break;
        default:
            break;
    }
}

// All refusals come before the teardown, so a refused switch leaves the current mode intact. A
// room made active beforehand survives entering sm_room, since only leaving that mode drops
// g_ActRoom.
void CBoard::SetMode(int newMode) {
    if (newMode == mode)
        return;
    if (newMode < sm_logo || newMode > sm_quit)
        return;
    // A screen that is missing cannot be entered; the view stays where it is.
    if (newMode != sm_room && newMode != sm_quit && newMode != sm_puzzle && !ScreenOfMode(newMode))
        return;

    const int previous = mode;
    // A pending request turns a switch to the campaign into one to the main menu. If the menu is
    // already open, only the request is cleared; if there is no menu screen, the campaign opens
    // and the request stays.
    if (newMode == sm_campaign && g_BoardServices.isMainMenuRequested && g_BoardServices.isMainMenuRequested() &&
        mainMenu) {
        if (mode != sm_main_menu) {
            TearDownMode(true, sm_main_menu);
            mainMenu->Enter(previous);
            mode = sm_main_menu;
        }
        if (g_BoardServices.clearMainMenuRequest)
            g_BoardServices.clearMainMenuRequest();
        MarkDirty();
        return;
    }

    TearDownMode(true, newMode);
    switch (newMode) {
        case sm_room:
            if (roomInterface)
                roomInterface->Enter(previous);
            mode = sm_room;
            break;
        case sm_quit:
            if (app)
                app->Shutdown();
            break;
        case sm_puzzle:
            // A puzzle that fails to set up is kept (until the next one or the view's end); the
            // mode stays.
            puzzle = std::make_unique<CPicturePuzzle>(this);
            if (puzzle->IsLoaded())
                mode = sm_puzzle;
            break;
        default:
            if (CBoardScreen* screen = ScreenOfMode(newMode)) {
                // mode changes only after Enter returns: during it GetMode still gives the old
                // mode, and a SetMode made inside would be overwritten.
                screen->Enter(previous);
                mode = newMode;
            }
            break;
    }
    MarkDirty();
}

void CBoard::Resize(int x, int y, int width, int height) {
    // Compared before Widget::Resize stores the new size. A mere move still refreshes the layout
    // but does not notify the screens.
    const bool resized = width != mWidth || height != mHeight;
    Widget::Resize(x, y, width, height);
    g_RoomViewLayout.width = width;
    g_RoomViewLayout.height = height;
    if (!resized)
        return;
    for (CBoardScreen* screen :
         {logo.get(), mainMenu.get(), campaign.get(), static_cast<CBoardScreen*>(roomInterface.get())})
        if (screen)
            screen->ViewResized();
    MarkDirty();
}

void CBoard::SetInactive(bool value) {
    // A video's sound keeps running while the window is in the background.
    if (value && slideshow && slideshow->GetState() == CSlideshow::st_video)
        return;
    // Set before the sound check, so the flag follows the focus even without a sound system.
    this->inactive = value;
    if (!g_SoundSystem)
        return;
    for (int category = 0; category < kSoundCategoryCount; ++category) {
        if (value)
            g_SoundSystem->PauseCategory(category, false, kInactiveFadeMs);
        else
            g_SoundSystem->ResumeCategory(category, false, 0);
    }
}

void CBoard::SetCursorKind(int kind) {
    if (kind == cursorKind)
        return;
    // An out-of-range kind is remembered too, but not passed to the application.
    cursorKind = kind;
    if (app && kind >= 0 && kind < Sexy::kCursorKindCount)
        app->SetCursor(kind);
}

void CBoard::ClearToBlack() {
    // Works only while the wrapper has a drawing target; the colour is left black afterwards.
    if (!g_Graphics || !g_Graphics->GetGraphics())
        return;
    g_Graphics->SetColor(CColor(0, 0, 0, 255));
    g_Graphics->FillRect(0, 0, mWidth, mHeight);
}
