// The room view: the one full-window widget of the application and the hub between the game's
// screens. At any time it is in one screen mode and hands its frames and input to that mode's
// screen object; in room play it steps and draws the active room.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/screen_mode.h"
#include "app/sound/room_sound.h"
#include "framework/widget.h"
#include "room/model/move_replay.h"

class CBoardScreen;
class CImage;
class CPicturePuzzle;
class CQuelpin2App;
class CRoomInterfaceScreen;
class CSlideshow;

// The room view as the drawing wrapper sees it. The drawing wrapper's tooltip places itself inside
// the view and times itself by the view's update steps.
class CBoardView {
public:
    virtual ~CBoardView() = default;

    virtual int GetViewWidth() const = 0;
    virtual int GetViewHeight() const = 0;
    // The last mouse position seen by the view, in view coordinates.
    virtual int GetLastMouseX() const = 0;
    virtual int GetLastMouseY() const = 0;
    // Incremented once per update step.
    virtual int GetUpdateCount() const = 0;
};

// The replay keys double g_GameSpeedFactor only while it is below this.
inline constexpr int32_t kMaxSessionReplaySpeed = 100000;

class CBoard : public Sexy::Widget, public CBoardView {
public:
    // A room step stands for this much real time with the editor flag; at most so many run per
    // update, and a backlog beyond the limit is dropped rather than caught up.
    static constexpr int64_t kRoomStepMs = 10;
    static constexpr int kMaxRoomStepsPerUpdate = 10;
    static constexpr int64_t kMaxRoomStepBacklogMs = 100;
    // Fade of the sound categories when the window loses the focus.
    static constexpr int kInactiveFadeMs = 250;

    CBoard(CQuelpin2App* app, bool editorFlag);
    ~CBoard() override;

    void SetMode(int mode);
    int GetMode() const { return mode; }
    void SetInactive(bool inactive);
    bool IsInactive() const { return inactive; }
    void SetCursorKind(int kind);
    int GetCursorKind() const { return cursorKind; }
    void ClearToBlack();
    void RequestClear() { clearRequested = true; }

    bool IsEditor() const { return editorFlag; }
    const std::string& GetRoomSoundFolder() const { return roomSoundFolder; }
    // Also tells the dialogue where the edited room's lines are.
    void SetRoomSoundFolder(const std::string& folder);
    // The folder of a room file's sounds: a campaign's or a mission's own "Sounds/" folder, else the
    // game's. The searches are case-sensitive and take only "/" as a separator.
    static std::string RoomSoundFolderOf(const std::string& roomPath);
    CQuelpin2App* GetApp() const { return app; }

    // The screens the room view owns. A screen given for a mode replaces the previous one.
    void SetLogoScreen(std::unique_ptr<CBoardScreen> screen);
    void SetMainMenu(std::unique_ptr<CBoardScreen> screen);
    // Makes the main menu screen of the game (not the editor's) unless there is one, with the
    // menu's services for the room view's play and the picture puzzle.
    void CreateMainMenu();
    void SetCampaignScreen(std::unique_ptr<CBoardScreen> screen);
    void SetRoomInterface(std::unique_ptr<CRoomInterfaceScreen> screen);
    // Makes the game's in-room interface (not the editor's) unless there is one; it is reached as
    // g_GameInterface.
    void CreateRoomInterface();
    CRoomInterfaceScreen* GetRoomInterface() const { return roomInterface.get(); }
    // The picture puzzle while the puzzle mode is open (or the last one that failed to set up).
    CPicturePuzzle* GetPuzzle() const { return puzzle.get(); }
    // The full-screen slideshow and video player; it covers every mode while it is not idle.
    CSlideshow* GetSlideshow() const { return slideshow.get(); }

    // Input handlers; the widget operations and the editor host call them.
    void HandleMouseMove(int x, int y, bool shift, bool control, bool alt);
    void HandleMouseDown(int x, int y, int clickCount, bool shift, bool control, bool alt);
    void HandleMouseUp(int x, int y, int clickCount, bool shift, bool control, bool alt);
    void HandleMouseWheel(int delta, bool shift, bool control, bool alt);
    void HandleKeyDown(int key, bool shift, bool control, bool alt);
    void HandleKeyUp(int key, bool shift, bool control, bool alt);
    // Backspace of room play, and the in-room interface's undo: one move back, recorded and counted.
    void UndoMove();

    // Widget operations.
    // A room entering play fits its cells to the room view's size, whoever resized the view.
    using Sexy::Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void Update() override;
    void Draw(Sexy::Graphics* g) override;
    void KeyChar(char c) override;
    void KeyDown(Sexy::KeyCode key) override;
    void KeyUp(Sexy::KeyCode key) override;
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseDownClicks(int x, int y, int clickCount) override;
    void MouseUpClicks(int x, int y, int clickCount) override;
    void MouseWheel(int delta) override;
    bool WantsFocus() override { return true; }

    // CBoardView.
    int GetViewWidth() const override { return mWidth; }
    int GetViewHeight() const override { return mHeight; }
    int GetLastMouseX() const override { return lastMouseX; }
    int GetLastMouseY() const override { return lastMouseY; }
    int GetUpdateCount() const override { return updateCount; }

    // Room steps run by the updates so far (the editor's real-time steps and the steps of play).
    int64_t GetRoomStepCount() const { return roomSteps; }

private:
    void TearDownMode(bool saveStats, int nextMode);
    void LeaveRoomPlay(bool saveStats);
    CBoardScreen* ScreenOfMode(int m) const;

    void UpdateRoomPlay();
    void RunEditorRoomSteps();
    void RunPlaySteps();
    void RunRoomStep();
    void LeaveSolvedRoom();
    void EndFinishedMoveReplay();

    void DrawRoomPlay(Sexy::Graphics* g);
    void DrawGameOver();

    void RoomKeyDown(int key, bool shift, bool control, bool alt);
    void ReplayKeyDown(int key);
    void ReplayPress();
    void DebugKeys(int key, bool shift, bool control);
    bool SlideshowActive() const;

    bool inactive = false;
    bool clearRequested = false;
    int32_t mode = sm_none;
    bool editorFlag = false;
    int32_t lastMouseX = 0;
    int32_t lastMouseY = 0;
    int32_t updateCount = 0;
    int32_t cursorKind = 0;
    std::string roomSoundFolder = kGameRoomSoundFolder;
    std::unique_ptr<CPicturePuzzle> puzzle;
    std::unique_ptr<CBoardScreen> campaign;
    std::unique_ptr<CBoardScreen> logo;
    std::unique_ptr<CRoomInterfaceScreen> roomInterface;
    std::unique_ptr<CBoardScreen> mainMenu;
    CQuelpin2App* app = nullptr;
    std::unique_ptr<CSlideshow> slideshow;

    int64_t roomSteps = 0;
    std::array<std::unique_ptr<CImage>, 3> gameOverImages;
    bool gameOverImagesLoaded = false;
};
