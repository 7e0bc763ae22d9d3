// The drawable side of a room: cell size, the visible window, background rectangles with their
// layers and effects, bubbles, subtitles and the room drawing itself.
//
// The class is spread over files by topic: room_gr_representation.cpp (lifetime, file, cell size and
// window), background.cpp (layers and rectangle effects), room_drawing.cpp, room_overlays.cpp,
// subtitles.cpp, bubbles.cpp and room_repres_editing.cpp. Run-time lists hold indices into bgRects,
// which only BuildBackground and the editing operations (which rebuild) change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/color.h"
#include "graphics/animator.h"
#include "graphics/cell_view.h"  // the default cell size g_CellDX, g_CellDY that it sets
#include "imaging/scene/bg_rect.h"
#include "imaging/scene/ripple_rect.h"

class CDataStream;
class CImage;
class CRoom;
class CRoomObject;
class CSprite;
class CSpriteSet;
class CTextStyle;

struct SSubtitle {
    std::vector<std::string> lines;
    int32_t startTime = 0;
    int32_t endTime = -1;  // -1 while its sound plays
    CColor color{255, 255, 255, 255};
    int32_t sound = 0;
};

struct SBubbleSource {
    CRoomObject* object = nullptr;  // observes an object of the room
    float x = 0, y = 0;
    float spreadX = 0, spreadY = 0;
    int32_t endTime = 0;  // 0: endless
    float rate = 0;
    float riseScale = 1.0f;
    float lifeScale = 1.0f;
    float sizeScale = 1.0f;
};

struct SBubble {
    float x = 0, y = 0;
    float rise = 0;
    float size = 0;
    float phase = 0;
    int32_t startTime = 0;
    int32_t lifetime = 0;
};

// A rectangle of bgRects with its cached image (a counted reference, may be null).
struct SBgRectImage {
    size_t rect = 0;
    CSprite* image = nullptr;
};

struct SBgRectRipple {
    size_t rect = 0;
    std::unique_ptr<SRippleRect> ripple;
};

class CRoomGrRepresentation {
public:
    // Smallest cell size FitCellSizeToWindow chooses, whatever the view.
    static constexpr int kMinFittedCell = 2;
    // The largest cell size taken from a file or a caller: far beyond any screen's need, and small
    // enough that a room's pixel sizes stay well inside an int.
    static constexpr int kMaxCellSize = 256;
    static bool IsValidCellSize(int size) { return size >= 1 && size <= kMaxCellSize; }

    CRoomGrRepresentation(int cellWidth, int cellHeight, CRoom* room);
    CRoomGrRepresentation(const CRoomGrRepresentation& other, CRoom* room);
    // Reads its keyed block, whose header the caller has just read.
    CRoomGrRepresentation(CDataStream& s, CRoom* room);
    virtual ~CRoomGrRepresentation();
    CRoomGrRepresentation(const CRoomGrRepresentation&) = delete;
    CRoomGrRepresentation& operator=(const CRoomGrRepresentation&) = delete;

    // Block "CRoomGrRepresentation" under the given key.
    virtual void SaveToStream(CDataStream& s, const std::string& name);
    virtual void Load(CDataStream& s);
    virtual void SaveContents(CDataStream& s);

    // Cell size and window.
    int GetDX() const { return dX; }
    int GetDY() const { return dY; }
    // Sizes below 1 are refused (nothing could be drawn with them).
    void SetDX(int value);
    void SetDY(int value);
    void SetMaxAllowedDXY(int value) { maxAllowedDXY = value; }
    void SetWndSize(float width, float height);
    // The window shows the whole room again (after the room was resized).
    void ResetWndSize();
    void SetWndPos(float x, float y);
    void AnimWndPos(float x, float y, EAnimatorType type, int period);
    void FitCellSizeToWindow(int viewWidth, int viewHeight, bool withMargins, bool keep);
    float GetWndSizeX() const { return wndSizeX; }
    float GetWndSizeY() const { return wndSizeY; }
    float GetWndPosX() const { return wndPosX.PeekValue(); }
    float GetWndPosY() const { return wndPosY.PeekValue(); }

    // Background.
    void BuildBackground();
    const std::vector<SBgRect>& GetBgRects() const { return bgRects; }
    const std::string& GetBgLayerName() const;
    CSprite* GetBgLayer() const { return bgLayer; }
    CSprite* GetBgMaskLayer() const { return bgMaskLayer; }
    size_t GetShineCount() const { return shineRects.size(); }
    size_t GetMovingCount() const { return movingRects.size(); }
    const std::vector<SBgRectRipple>& GetRippleRects() const { return rippleRects; }

    // Drawing (into g_Graphics).
    void Draw(int viewWidth, int viewHeight, bool withMargins, bool wholeRoom);
    void DrawRoom(int width, int height);
    // Pixel position in the room view of the room's top-left corner.
    int GetWindowPixelX() const { return originX; }
    int GetWindowPixelY() const { return originY; }

    // Editing and object-wide operations.
    void ChangeBgRect(int index, const SBgRect& rect);
    void RemoveBgRect(int index);
    void MoveBgRectUp(int index);
    void MoveBgRectDown(int index);
    void Refresh(bool dummy, int time);
    void SetRoomVR(bool on);
    bool IsVR() const { return vReality; }
    void UseDmyGrRepres(bool on);
    bool DmyGrRepres() const { return dummy; }
    void FadeInObjects(int period);
    void FadeOutObjects(int period);
    void HideBeams(bool hide);
    void BuildMissingObjectTrees();
    void PreloadSpriteSet(const std::string& folder);
    void PreloadCritterSprites();
    size_t GetHeldSpriteSetCount() const { return heldSpriteSets.size(); }

    // Subtitles.
    void AddSubtitle(const std::string& text, const CColor& color, int sound);
    void ClearSubtitles();
    void StepSubtitleBox();
    const std::vector<SSubtitle>& GetSubtitles() const { return subtitles; }
    int GetSubtitleBoxTarget() const { return subtitleBoxTarget; }
    int GetSubtitleBoxHeight() const { return subtitleBoxHeight; }
    int GetSubtitleBoxCollapse() const { return subtitleBoxCollapse; }
    static CColor ColorFromCode(char letter);

    // Bubbles.
    void AddBubbleSource(int objectIndex, float x, float y, float spreadX, float spreadY, int duration, float rate);
    void SetBubbleParams(float riseScale, float lifeScale, float sizeScale);
    void UpdateBubbles();
    // The sources of an object that leaves the room end with it.
    void ForgetObject(const CRoomObject* object);
    const std::vector<SBubbleSource>& GetBubbleSources() const { return bubbleSources; }
    const std::vector<std::unique_ptr<SBubble>>& GetBubbles() const { return bubbles; }

    const std::string& GetMovesText() const { return movesText; }

    int32_t dX = kDefaultCellSize;
    int32_t dY = kDefaultCellSize;

private:
    void SetDefaults();
    void ClearBackgroundState();
    void ReleaseHeldSpriteSets();
    // Fills the shine, moving and ripple lists from bgRects (ripples built); static rectangles are
    // returned for the layers.
    std::vector<size_t> ClassifyRects(int detail);
    void PaintLayers(const std::vector<size_t>& statics, bool paintBg, bool paintMask);
    void ApplyCellSize(int32_t& field, int32_t& global, int value);
    void DrawAirAndWater(int width, int height);
    void DrawMovingRects();
    void DrawRippleRects(bool masked);
    void DrawShineSparkles();
    void DrawWaterSurface();
    void DrawGrid();
    void DrawObjects();
    void DrawSubtitles();
    void DrawBubbles(int time);
    void DrawMovesCounter(int height);
    // The developer's view of the scripts (script_debug_overlay.cpp), in the mode the script host holds.
    void DrawScriptDebug();
    void DrawSelections();
    void DrawGoalSparks();
    void DrawReplayBand();
    // The margin to the right of the window that the in-room interface needs.
    int HorizontalReserve() const;
    int RoomTime() const;

    CRoom* room = nullptr;
    int32_t maxAllowedDXY = 36;
    int32_t originX = 0, originY = 0;
    float wndSizeX = 0, wndSizeY = 0;
    CAnimableFloat wndPosX, wndPosY;
    std::unique_ptr<CAnimator> wndPosAnimator;
    CTextStyle* subtitleStyle = nullptr;
    bool dummy = false;
    bool vReality = false;
    std::vector<SBgRect> bgRects;
    std::vector<SBgRectImage> shineRects;
    std::vector<SBgRectRipple> rippleRects;
    std::vector<SBgRectImage> movingRects;
    std::vector<SSubtitle> subtitles;
    int32_t subtitleBoxTarget = 0, subtitleBoxHeight = 0, subtitleBoxCollapse = 0;
    std::string movesText;
    CSprite* bgLayer = nullptr;
    CSprite* bgMaskLayer = nullptr;
    std::string bgLayerName, bgMaskLayerName;
    std::vector<CSpriteSet*> heldSpriteSets;
    bool preloaded = false;
    std::vector<SBubbleSource> bubbleSources;
    std::vector<std::unique_ptr<SBubble>> bubbles;
};

// The grid's fade level, shared by the room drawing and the room: the grid shows while it is not 0.
extern CAnimableFloat g_FadeValue;
extern std::unique_ptr<CAnimator> g_FadeAnimator;
void FadeInGrid(int startTime, int period);
void FadeOutGrid(int startTime, int period);
// Shutdown: the water-surface sets, the bubble and goal-spark images.
void ReleaseRoomDrawSprites();
// The background detail setting, 0..2 (2 without settings).
int BgDetailLevel();
