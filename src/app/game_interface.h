// The in-room game interface: the layer drawn around the room during play. A frame, a column of
// critter icons, the undo, restart, options and exit buttons, the controls of the automatic move
// replay, a step meter, a row of pearls for the saved positions with a control that saves a new
// one, hint texts, fades to black or white, and the in-game menu (the main menu dialog opened on
// its options page).
//
// The room view owns it and hands it its frames and input first (CRoomInterfaceScreen); what it
// does not take goes on to the room. The class is spread over files by topic: game_interface.cpp
// (lifetime, update, room actions), game_interface_layout.cpp (anchors and hit tests),
// game_interface_input.cpp, game_interface_draw.cpp, game_interface_pearls.cpp (the saved positions
// and their animations), game_interface_menu.cpp; the critter marks (game_interface_critters.cpp)
// and the script fades (game_interface_fades.cpp) stand alone, so that the room and the scripts
// reach them without the rest.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/board_screen.h"
#include "data/color.h"
#include "framework/dialog_listener.h"
#include "framework/stretched_layer.h"

class CBoard;
class CCritter;
class CImage;
class CMainDlg;
class CRoom;
class CRoomStats;
class CSpriteSet;

// The places of the interface, computed from the view and the room for each draw and hit test.
struct SInterfaceLayout {
    int width = 0;   // the view width, 50 more while the move replay runs
    int height = 0;  // the view height
    int marginX = 0;
    int marginY = 0;
    int iconSpacing = 70;
    int iconWidth = 66;
    float iconScale = 1.0f;
    bool moveReplay = false;
};

// It listens to dialogs as the framework's dialog listener does, without an answer of its own.
class CGameInterface : public Sexy::DialogListener, public CRoomInterfaceScreen {
public:
    // Controls with a pressed mark, in the order in which a release looks for one.
    enum EControl { gc_undo, gc_restart, gc_options, gc_exit, gc_faster, gc_slower, gc_play_pause, gc_count };

    // Steps of the load and delete animations; a save animation fades its pearl in over the first
    // kSaveFadeSteps and then flies for a time that depends on the distance.
    static constexpr int kLoadSteps = 75;
    static constexpr int kDeleteSteps = 33;
    static constexpr int kSaveFadeSteps = 50;
    // Spacing of the pearl row at most; below the least a new save does not fit.
    static constexpr float kMaxPearlSpacing = 33.33f;
    static constexpr float kMinPearlSpacing = 20.0f;
    static constexpr int kMaxIconSpacing = 70;

    // Registers itself as g_GameInterface; the room view is the owner.
    explicit CGameInterface(CBoard* board);
    ~CGameInterface() override;
    CGameInterface(const CGameInterface&) = delete;
    CGameInterface& operator=(const CGameInterface&) = delete;

    // Back to the state of a room just entered: nothing pressed, no animation, no fade, no critter
    // disabled, controls on.
    void Reset();

    // The room view's screen operations.
    void Enter(int previousMode) override;
    void Update() override;
    // The room is fitted to the view again at the next update, with the menu's page.
    void ViewResized() override;
    void DrawBackground(Sexy::Graphics* g) override;
    void Draw(Sexy::Graphics* g) override;
    bool MouseDown(int x, int y, int clickCount) override;
    bool MouseUp(int x, int y, int clickCount) override;
    bool MouseWheel(int delta) override;
    bool KeyDown(int key, bool shift, bool control, bool alt) override;
    bool KeyUp(int key, bool shift, bool control, bool alt) override;
    bool IsMenuShown() const override { return menuShown; }
    void CloseMenu() override { CloseMenuForLeaving(); }

    // The in-game menu: the main menu dialog on its options page, a child of the room view.
    void ShowMenu();
    void HideMenu(bool relayout);
    // Closes the menu as its cancel button would, so that the options are put back.
    void CloseMenuForLeaving();

    // Script fades over the whole view; a finished fade keeps the view covered until the next reset.
    void FadeToBlack(float seconds);
    void FadeToWhite(float seconds);

    // Critters the player has disabled, by object index: the room's choice of the next critter
    // skips them.
    bool IsCritterDisabled(int objectIndex);
    void SetCritterDisabled(int objectIndex, bool disabled);

    // Room actions of the buttons and keys.
    void LeaveRoom();
    void Restart();
    void SavePosition();
    void LoadPosition();
    void DeletePosition();

    // The player's controls (undo, restart, saved positions, critter icons); off for intro rooms.
    void SetControlsOn(bool on) { controlsOn = on; }
    bool AreControlsOn() const { return controlsOn; }

    // Where the elements are, and how far the fade and the animations have come.
    SInterfaceLayout ComputeLayout(bool forDrawing) const;
    int GetFadeCounter() const { return fadeCounter; }
    int GetFadeLength() const { return fadeLength; }
    int GetSaveStepsLeft() const { return saveAnim.left; }
    int GetLoadStepsLeft() const { return loadAnim.left; }
    int GetDeleteStepsLeft() const { return deleteAnim.left; }
    bool AreImagesLoaded() const { return imagesLoaded; }

private:
    // Images of the interface, loaded on the first draw.
    enum EImage {
        im_frame_top,
        im_frame_left,
        im_frame_right,
        im_frame_bottom,
        im_corner_top_left,
        im_corner_top_right,
        im_corner_bottom_left,
        im_corner_bottom_right,
        im_button_back,
        im_icon_back,
        im_counter,
        im_replay_back,
        im_ribbon,
        im_hover_ring,
        im_lock,
        im_pearl,
        im_empty_pearl,
        im_count
    };
    // The look of a button or replay control.
    enum EButtonLook { bl_normal, bl_over, bl_pressed, bl_count };
    enum EReplayImage { ri_faster, ri_slower, ri_play, ri_pause, ri_count };
    // Critter icons, by kind and look (placed and alive, or gone).
    enum ECritterIcon {
        ci_small_fish,
        ci_big_fish,
        ci_seahorse,
        ci_sea_turtle,
        ci_small_crab,
        ci_big_crab,
        ci_first_snail,
        ci_other_snail,
        ci_count,
        ci_none = ci_count
    };

    // Sounds of the controls, played at the effects volume.
    static constexpr const char* kClickSound = "Sounds/Interface/click.wav";
    static constexpr const char* kSaveSound = "Sounds/Interface/save.wav";
    static constexpr const char* kLoadSound = "Sounds/Interface/load.wav";
    static constexpr const char* kDeleteSound = "Sounds/Interface/deletesave.wav";
    static void PlayInterfaceSound(const char* file);

    struct SAnimation {
        int32_t left = 0;
        int32_t total = 0;
        bool Runs() const { return left > 0; }
    };

    // Layout and hit tests (game_interface_layout.cpp).
    int ButtonSlotX(const SInterfaceLayout& l, int slot) const;
    // The left edge of the critter column and the top of an icon in it, the same for drawing and hits.
    int CritterColumnX(const SInterfaceLayout& l) const;
    int CritterIconY(const SInterfaceLayout& l, int index) const;
    // The vertical centre of a replay control, k = -1 (faster), 0 (play or pause), 1 (slower).
    int ReplayControlY(const SInterfaceLayout& l, int k) const;
    bool IsOverButton(const SInterfaceLayout& l, int slot, int x, int y) const;
    bool IsOverReplayControl(const SInterfaceLayout& l, int k, int x, int y) const;
    bool IsOverCritterIcon(const SInterfaceLayout& l, int index, int x, int y) const;
    // The saved position under the point, -1 for none.
    int PearlAt(const SInterfaceLayout& l, int x, int y) const;
    bool IsOverSaveControl(const SInterfaceLayout& l, int x, int y) const;
    float PearlSpacing(const SInterfaceLayout& l, float count) const;
    int PearlWidth() const;
    int ImageWidth(int image) const;
    int ImageHeight(int image) const;

    // Input (game_interface_input.cpp).
    bool PressControl(const SInterfaceLayout& l, int x);
    bool PressCritter(const SInterfaceLayout& l, int clickCount);
    bool PressPearl(const SInterfaceLayout& l, int clickCount);
    void Perform(EControl control);
    void ChangeReplaySpeed(bool faster);
    void PlayOrPauseReplay();

    // Drawing (game_interface_draw.cpp).
    void LoadImages();
    void DrawFrame(const SInterfaceLayout& l);
    void DrawCritterColumn(const SInterfaceLayout& l);
    void DrawReplayControls(const SInterfaceLayout& l);
    void DrawStepMeter(const SInterfaceLayout& l);
    void DrawButtons(const SInterfaceLayout& l);
    void DrawHint();
    void DrawFade();
    // The glow of a sprite set stretched over a rectangle, or centred and scaled. Both cross-fade
    // two neighbouring frames through DrawGlow, which hands each frame and its opacity to draw,
    // the more opaque one first.
    void DrawGlowStretched(CSpriteSet* set, int x, int y, int w, int h) const;
    void DrawGlowCentred(CSpriteSet* set, float x, float y, float scale) const;
    void DrawGlow(CSpriteSet* set, const std::function<void(CImage* frame, int alpha)>& draw) const;
    void ShowToolTip(const char* key, int delay) const;
    CImage* Image(int image) const { return images[size_t(image)].get(); }
    ECritterIcon IconOf(const CRoom& room, const CCritter& critter) const;

    // The pearl row and the save control (game_interface_pearls.cpp).
    void DrawPearls(const SInterfaceLayout& l);
    void DrawSaveControl(const SInterfaceLayout& l, float spacing, float pearlScale, int count);

    bool AnimationRuns() const { return saveAnim.Runs() || loadAnim.Runs() || deleteAnim.Runs(); }
    // Saving and deleting need a profile that may write.
    static bool ProfileMayWrite();
    static CRoomStats* CurrentRecord();
    // The menu dialog of the main menu holder, when both exist (game_interface_menu.cpp).
    static CMainDlg* MenuDialog();
    void LayOutMenuPage();
    void MenuKeyDown(int key, bool shift, bool control, bool alt);
    void MenuKeyUp(int key, bool shift, bool control, bool alt);
    void MenuWheel(int delta);
    // The step meter is a bonus of the gallery unless the room limits the moves.
    static bool StepMeterUnlocked();
    void StartFade(float seconds, const CColor& color);

    CBoard* board = nullptr;
    std::unique_ptr<CImage> background;
    std::string backgroundName;
    Sexy::StretchedLayer backgroundLayer;
    std::array<bool, gc_count> pressed{};
    int32_t updateCounter = 0;
    std::array<std::unique_ptr<CImage>, im_count> images;
    std::array<std::array<std::unique_ptr<CImage>, 2>, ci_count> critterIcons;
    std::array<std::array<std::unique_ptr<CImage>, bl_count>, 4> buttonImages;
    std::array<std::array<std::unique_ptr<CImage>, bl_count>, ri_count> replayImages;
    std::unique_ptr<CSpriteSet> critterGlow;
    std::unique_ptr<CSpriteSet> pearlGlow;
    int glowFrameCount = 0;
    bool imagesLoaded = false;
    SAnimation saveAnim;
    SAnimation loadAnim;
    SAnimation deleteAnim;
    int32_t deletedPearl = -1;
    bool relayoutRequest = false;
    std::map<int, bool> critterMarks;
    bool controlsOn = true;
    int32_t fadeCounter = -1;
    int32_t fadeLength = 0;
    CColor fadeColor{0, 0, 0, 255};
    bool menuShown = false;
    int32_t hintTextHeight = -1;
};

// Null while no interface exists.
extern CGameInterface* g_GameInterface;
