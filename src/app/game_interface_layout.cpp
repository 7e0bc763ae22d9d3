// Where the interface's elements are. Drawing and hit tests use the same anchors: the margins that
// centre the room in the view less the interface's panels, and the view's size.
#include <algorithm>
#include <cstdlib>

#include "app/board.h"
#include "app/game_interface.h"
#include "graphics/cell_view.h"
#include "graphics/image.h"
#include "menus/profile/room_stats.h"
#include "room/active_room.h"
#include "room/model/room.h"

namespace {

// The panels around the room: the critter column and buttons on the right, the button row and the
// pearl row above and below.
constexpr int kPanelWidth = 100;
constexpr int kPanelHeight = 48;
// The move replay widens the layout by this much: its controls need less room than the icons.
constexpr int kReplayExtraWidth = 50;
// The pearl row leaves this much of the frame's width to the button and save control.
constexpr int kPearlRowReserve = 190;
// The critter column's left edge from the view's right margin, and its first icon's top.
constexpr int kCritterColumnInset = 81;
constexpr int kCritterColumnTop = 10;
// The replay controls stand this far apart around the middle of the view's height.
constexpr int kReplayControlSpacing = 40;

}  // namespace

SInterfaceLayout CGameInterface::ComputeLayout(bool forDrawing) const {
    SInterfaceLayout l;
    l.moveReplay = g_ReplayStep != -1;
    l.width = board ? board->GetViewWidth() : 0;
    l.height = board ? board->GetViewHeight() : 0;
    if (l.moveReplay || (forDrawing && !controlsOn))
        l.width += kReplayExtraWidth;
    int roomWidth = 0, roomHeight = 0, critters = 0;
    if (const CRoom* room = g_ActRoom.get()) {
        const SCellView cell = GetCellView();
        roomWidth = room->GetXSize() * cell.dX;
        roomHeight = room->GetYSize() * cell.dY;
        critters = int(room->critters.size());
    }
    l.marginX = (l.width - kPanelWidth - roomWidth) / 2 + 2;
    l.marginY = (l.height - kPanelHeight - roomHeight) / 2 + 2;
    l.iconSpacing =
        critters > 0 ? std::min(kMaxIconSpacing, (l.height - 2 * l.marginY - 60) / critters) : kMaxIconSpacing;
    l.iconWidth = l.iconSpacing * 66 / kMaxIconSpacing;
    l.iconScale = float(l.iconSpacing) / float(kMaxIconSpacing);
    return l;
}

int CGameInterface::ImageWidth(int image) const {
    const CImage* i = Image(image);
    return i ? i->GetWidth() : 0;
}

int CGameInterface::ImageHeight(int image) const {
    const CImage* i = Image(image);
    return i ? i->GetHeight() : 0;
}

int CGameInterface::PearlWidth() const {
    return ImageWidth(im_pearl);
}

int CGameInterface::ButtonSlotX(const SInterfaceLayout& l, int slot) const {
    return (l.width - kPanelWidth) / 2 - 56 + 40 * slot - (l.moveReplay ? 20 : 0);
}

int CGameInterface::CritterColumnX(const SInterfaceLayout& l) const {
    return l.width - l.marginX - kCritterColumnInset;
}

int CGameInterface::CritterIconY(const SInterfaceLayout& l, int index) const {
    return l.marginY + kCritterColumnTop + index * l.iconSpacing;
}

int CGameInterface::ReplayControlY(const SInterfaceLayout& l, int k) const {
    return l.height / 2 + kReplayControlSpacing * k;
}

bool CGameInterface::IsOverButton(const SInterfaceLayout& l, int slot, int x, int y) const {
    const int left = ButtonSlotX(l, slot) + 10;
    return x > left && x < left + 20 && y > l.marginY + 6 && y < l.marginY + 26;
}

bool CGameInterface::IsOverReplayControl(const SInterfaceLayout& l, int k, int x, int y) const {
    const int right = l.width - l.marginX;
    const int centre = ReplayControlY(l, k);
    return x > right - 83 && x < right - 63 && y > centre - 10 && y < centre + 10;
}

bool CGameInterface::IsOverCritterIcon(const SInterfaceLayout& l, int index, int x, int y) const {
    const float s = l.iconScale;
    const int left = CritterColumnX(l);
    const int top = CritterIconY(l, index);
    return x > left + int(4 * s) && x < left + int(58 * s) && y > top + int(4 * s) && y < top + int(62 * s);
}

float CGameInterface::PearlSpacing(const SInterfaceLayout& l, float count) const {
    // No pearls (or a row that is just losing its last one) would divide by zero: the row is
    // then at its widest.
    if (count <= 0)
        return kMaxPearlSpacing;
    return std::min(kMaxPearlSpacing, float(l.width - 2 * l.marginX - kPearlRowReserve) / count);
}

int CGameInterface::PearlAt(const SInterfaceLayout& l, int x, int y) const {
    const CRoomStats* record = CurrentRecord();
    if (!record)
        return -1;
    // A pearl still flying to the row after a save is not there yet.
    const int count = record->GetSavedPositionCount() - (saveAnim.Runs() ? 1 : 0);
    const float d = PearlSpacing(l, float(count));
    const int pw = PearlWidth();
    const float half = std::min(d, float(pw)) / 2;
    const float centreY = float(l.height - l.marginY - 22);
    for (int i = 0; i < count; ++i) {
        const float centreX = float(l.marginX + 40 + pw / 2) + float(i) * d;
        if (std::abs(float(x) - centreX) <= half && std::abs(float(y) - centreY) <= half)
            return i;
    }
    return -1;
}

bool CGameInterface::IsOverSaveControl(const SInterfaceLayout& l, int x, int y) const {
    const int left = l.width - l.marginX - 112;
    const int centreY = l.height - l.marginY - 22;
    return x > left && x < left + ImageWidth(im_empty_pearl) &&
           std::abs(y - centreY) <= ImageHeight(im_empty_pearl) / 2;
}
