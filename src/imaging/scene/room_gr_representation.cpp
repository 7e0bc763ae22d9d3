/*
 * Creates, copies, loads and saves a room's drawable state and settles how many pixels a cell
 * takes. The cell size is kept in dX and dY and mirrored in the globals g_CellDX and g_CellDY,
 * which ActiveCellView falls back on when no active room has a representation. The constructors
 * run SetDefaults first and then put sizes, file contents or another object's state on top of it.
 * Size changes end in the room's UpdateSelectionBounds, because the selection bounds depend on the
 * cell size.
 */
#include "imaging/scene/room_gr_representation.h"

#include <algorithm>

#include "app/game_interface.h"
#include "app/settings.h"
#include "data/data_stream.h"
#include "graphics/cell_view.h"
#include "graphics/graphics.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "imaging/scene/ripple_rect.h"
#include "room/active_room.h"
#include "room/model/room.h"

namespace {

// The cell size and look that element trees draw with: the active room's, else the globals.
SCellView ActiveCellView() {
    if (g_ActRoom && g_ActRoom->GetGrRepres()) {
        const CRoomGrRepresentation* rep = g_ActRoom->GetGrRepres();
        return SCellView{rep->dX, rep->dY, rep->IsVR()};
    }
    return SCellView{g_CellDX, g_CellDY, false};
}

void CopyAnimable(CAnimableFloat& to, const CAnimableFloat& from) {
    to.min = from.min;
    to.max = from.max;
    to.value = from.value;
    to.changed = from.changed;
}

}  // namespace

int BgDetailLevel() {
    return g_Settings ? std::clamp(g_Settings->bgDetailLevel, 0, 2) : 2;
}

CRoomGrRepresentation::CRoomGrRepresentation(int cellWidth, int cellHeight, CRoom* owner) : room(owner) {
    // Each axis is checked on its own: 0 or 300 lies outside 1..256 and gives the default, while a
    // valid size on the other axis is kept.
    dX = IsValidCellSize(cellWidth) ? cellWidth : kDefaultCellSize;
    dY = IsValidCellSize(cellHeight) ? cellHeight : kDefaultCellSize;
    g_CellDX = dX;
    g_CellDY = dY;
    SetDefaults();
    if (room)
        room->UpdateSelectionBounds();
}

CRoomGrRepresentation::CRoomGrRepresentation(CDataStream& s, CRoom* owner) : room(owner) {
    // Must come before Load, since it resets vReality and would otherwise wipe what the file set.
    SetDefaults();
    // A file without a cell size gets the default one: a size of 0 would divide by zero later.
    dX = dY = 0;
    // A virtual call made while constructing runs this class's Load, even when a derived class
    // overrides it.
    Load(s);
    if (dX <= 0)
        ApplyCellSize(dX, g_CellDX, kDefaultCellSize);
    if (dY <= 0)
        ApplyCellSize(dY, g_CellDY, kDefaultCellSize);
}

// Copies the layout and window but leaves the global cell size alone. Subtitles, bubbles and held
// sprite sets are not taken over, so the copy starts without them.
CRoomGrRepresentation::CRoomGrRepresentation(const CRoomGrRepresentation& other, CRoom* owner) : room(owner) {
    SetDefaults();
    dX = other.dX;
    dY = other.dY;
    maxAllowedDXY = other.maxAllowedDXY;
    originX = other.originX;
    originY = other.originY;
    wndSizeX = other.wndSizeX;
    wndSizeY = other.wndSizeY;
    CopyAnimable(wndPosX, other.wndPosX);
    CopyAnimable(wndPosY, other.wndPosY);
    if (other.wndPosAnimator) {
        // The copied animator is given this object's own position values, so that it drives this
        // window.
        wndPosAnimator = std::make_unique<CAnimator>(*other.wndPosAnimator);
        wndPosAnimator->AddValue(&wndPosX);
        wndPosAnimator->AddValue(&wndPosY);
    }
    dummy = other.dummy;
    vReality = other.vReality;
    movesText = other.movesText;
    bgRects = other.bgRects;
    // Images are looked up again by name instead of copying the pointers, because they are counted
    // references and this object needs its own.
    if (g_SpriteCache) {
        bgLayerName = other.bgLayerName;
        bgMaskLayerName = other.bgMaskLayerName;
        if (other.bgLayer)
            bgLayer = g_SpriteCache->Find(bgLayerName);
        if (other.bgMaskLayer)
            bgMaskLayer = g_SpriteCache->Find(bgMaskLayerName);
    }
    const int detail = BgDetailLevel();
    // The indices stored here fit because bgRects was copied in the same order. Moving rectangles
    // are taken at any detail, shines from 1 and ripples only at 2, so at detail 1 a rippling
    // image gets no ripple entry.
    for (size_t i = 0; i < bgRects.size(); ++i) {
        const SBgRect& r = bgRects[i];
        switch (r.Kind()) {
            case bgk_moving:
                movingRects.push_back({i, g_SpriteCache ? g_SpriteCache->Find(r.imgName) : nullptr});
                break;
            case bgk_shine:
                if (detail >= 1)
                    shineRects.push_back(
                        {i, g_SpriteCache ? g_SpriteCache->Find(r.imgName.empty() ? kDefaultShineImage : r.imgName)
                                          : nullptr});
                break;
            case bgk_image:
                if (!r.imgName.empty() && r.ripple && detail == 2) {
                    auto ripple = std::make_unique<SRippleRect>();
                    ripple->Build(r);
                    rippleRects.push_back({i, std::move(ripple)});
                }
                break;
        }
    }
}

CRoomGrRepresentation::~CRoomGrRepresentation() {
    ReleaseHeldSpriteSets();
    ClearBackgroundState();
    bubbles.clear();
    wndPosAnimator.reset();
    // The grid's fade is global, so destroying any representation ends a fade that is running.
    g_FadeAnimator.reset();
}

// Leaves dX, dY and bgRects untouched. The layer pointers are overwritten without a release, so
// the object must not hold layers when this runs.
void CRoomGrRepresentation::SetDefaults() {
    SetCellViewProvider(&ActiveCellView);
    maxAllowedDXY = 36;
    originX = originY = 0;
    subtitleStyle = g_Graphics ? g_Graphics->GetTextStyle(0) : nullptr;
    bgLayer = bgMaskLayer = nullptr;
    dummy = vReality = false;
    wndPosX = CAnimableFloat();
    wndPosY = CAnimableFloat();
    wndPosX.SetValue(0);
    wndPosY.SetValue(0);
    ResetWndSize();
    movesText.clear();
    subtitleBoxTarget = subtitleBoxHeight = subtitleBoxCollapse = 0;
    subtitles.clear();
    preloaded = false;
}

void CRoomGrRepresentation::ResetWndSize() {
    wndSizeX = room ? float(room->GetXSize()) : 0.0f;
    wndSizeY = room ? float(room->GetYSize()) : 0.0f;
}

void CRoomGrRepresentation::ReleaseHeldSpriteSets() {
    // Releases once per entry, so a folder preloaded twice is given back twice.
    for (CSpriteSet* set : heldSpriteSets)
        if (g_SpriteSetCache)
            g_SpriteSetCache->Release(set, false);
    heldSpriteSets.clear();
}

int CRoomGrRepresentation::RoomTime() const {
    return room ? room->GetTime() : 0;
}

// ---- file ----

void CRoomGrRepresentation::SaveToStream(CDataStream& s, const std::string& name) {
    s.BeginBlock("CRoomGrRepresentation", name);
    SaveContents(s);
    s.EndBlock();
}

void CRoomGrRepresentation::SaveContents(CDataStream& s) {
    s.WriteComment("saving CRoomGrRepresentation contents");
    s.WriteInt("dX", dX);
    s.WriteInt("dY", dY);
    // Written only when true, as a loaded object already has false from SetDefaults. It follows
    // the cell size because reading it triggers a rebuild at once.
    if (vReality)
        s.WriteBool("vReality", vReality);
    for (const SBgRect& r : bgRects)
        r.Save(s);
}

void CRoomGrRepresentation::Load(CDataStream& s) {
    std::string type, key, value;
    while (s.ReadItem(type, key, value)) {
        const char kind = type.empty() ? '\0' : type[0];
        // Tested before the general structure case, which would skip the rectangle's block unread.
        if (kind == 'S' && key == "bgRect") {
            SBgRect r;
            r.Load(s);
            bgRects.push_back(std::move(r));
        } else if (kind == 'S' && value.empty()) {
            // Another structure's block; a position item ("SPos") has its value on its own line.
            s.SkipBlock();
        } else if (kind == 'i' && key == "dX") {
            SetDX(s.ParseInt(value));
        } else if (kind == 'i' && key == "dY") {
            SetDY(s.ParseInt(value));
        } else if (kind == 'b' && key == "vReality") {
            vReality = s.ParseBool(value);
            // The room does not hold this representation yet while its file is read.
            if (vReality)
                Refresh(false, RoomTime());
        }
    }
}

// ---- cell size and window ----

void CRoomGrRepresentation::ApplyCellSize(int32_t& field, int32_t& global, int value) {
    // An invalid or unchanged size leaves the field, the global and the selection bounds as they
    // were.
    if (!IsValidCellSize(value) || value == field)
        return;
    field = value;
    global = value;
    if (room)
        room->UpdateSelectionBounds();
}

void CRoomGrRepresentation::SetDX(int value) {
    ApplyCellSize(dX, g_CellDX, value);
}

void CRoomGrRepresentation::SetDY(int value) {
    ApplyCellSize(dY, g_CellDY, value);
}

void CRoomGrRepresentation::SetWndSize(float width, float height) {
    wndSizeX = width;
    wndSizeY = height;
}

void CRoomGrRepresentation::SetWndPos(float x, float y) {
    // A scroll still running would go on moving the position, so it is dropped first.
    wndPosAnimator.reset();
    wndPosX.SetValue(x);
    wndPosY.SetValue(y);
}

void CRoomGrRepresentation::AnimWndPos(float x, float y, EAnimatorType type, int period) {
    const int now = RoomTime();
    if (wndPosAnimator) {
        // Brings the old scroll up to the present before it is dropped, so the new one starts
        // where the window is now: at 4 on the way to 10, a new target of 0 gives min 4 and max 0.
        wndPosAnimator->SetTime(now);
        wndPosAnimator.reset();
    }
    wndPosX.min = wndPosX.value;
    wndPosX.max = x;
    wndPosX.changed = false;
    wndPosY.min = wndPosY.value;
    wndPosY.max = y;
    wndPosY.changed = false;
    wndPosAnimator = std::make_unique<CAnimator>();
    wndPosAnimator->AddValue(&wndPosX);
    wndPosAnimator->AddValue(&wndPosY);
    wndPosAnimator->SetType(type);
    wndPosAnimator->SetCyclic(false);
    wndPosAnimator->SetPeriod(float(period));
    wndPosAnimator->SetStartTime(now);
}

int CRoomGrRepresentation::HorizontalReserve() const {
    // The interface's panel of icons, buttons and pearls needs the wider margin; a move replay
    // and an interface with its controls off (an intro) leave it out.
    const bool replaying = g_ReplayStep >= 0;
    // Without an interface the panel counts as shown, so the wider margin applies.
    const bool panel = !g_GameInterface || g_GameInterface->AreControlsOn();
    return !replaying && panel ? 100 : 50;
}

void CRoomGrRepresentation::FitCellSizeToWindow(int viewWidth, int viewHeight, bool withMargins, bool keep) {
    if (!room || !room->InGameMode() || keep)
        return;
    if (wndSizeX <= 0 || wndSizeY <= 0)
        return;
    int cx, cy;
    if (withMargins) {
        // With a 1024x768 view, a 40x30 window and a reserve of 100, cx is 924 / 40 = 23 and cy is
        // 720 / 30 = 24. The smaller, 23, is rounded down to the even size 22.
        cx = int(float(viewWidth - HorizontalReserve()) / wndSizeX);
        cy = int(float(viewHeight - 48) / wndSizeY);
    } else {
        cx = int(float(viewWidth) / wndSizeX);
        cy = int(float(viewHeight) / wndSizeY);
    }
    int c = std::min({cx, cy, int(maxAllowedDXY)});
    c = c / 2 * 2;
    // Also catches a view narrower than its margins, where the quotient is zero or negative.
    c = std::max(c, kMinFittedCell);
    const SCellView current = ActiveCellView();
    if ((c == current.dX && c == current.dY) || (c == dX && c == dY))
        return;
    // Both axes are set directly so that the selection bounds are updated once, after the two
    // agree.
    dX = dY = c;
    g_CellDX = g_CellDY = c;
    room->UpdateSelectionBounds();
}
