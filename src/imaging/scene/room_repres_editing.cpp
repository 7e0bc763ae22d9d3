// Editing of the background rectangles and the switches that act on every placed object.
#include <utility>

#include "graphics/representation/gr_representation.h"
#include "graphics/sprite_set.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/model/room.h"
#include "room/model/room_object.h"

namespace {

// Calls fn for the placed objects that have a representation and does nothing without a room.
// NextPlacedObject advances o in place.
template <typename Fn>
void ForEachPlacedRepres(CRoom* room, Fn fn) {
    if (!room)
        return;
    for (CRoomObject* o = room->FirstPlacedObject(); o; room->NextPlacedObject(o))
        if (CGrRepresentation* rep = o->GetGrRepres())
            fn(*rep);
}

}  // namespace

void CRoomGrRepresentation::ChangeBgRect(int index, const SBgRect& rect) {
    const int count = int(bgRects.size());
    // An index equal to the count is allowed and appends: with three rectangles, 3 adds a fourth,
    // while 4 and -1 are ignored.
    if (index < 0 || index > count)
        return;
    if (index == count)
        bgRects.push_back(rect);
    else
        bgRects[size_t(index)] = rect;
    // Taken only after push_back, which may move the elements and leave an earlier reference
    // dangling.
    SBgRect& stored = bgRects[size_t(index)];
    // A shine rectangle never carries a ripple or a mask.
    if (stored.type == 1) {
        stored.ripple = false;
        stored.maskName.clear();
    }
    BuildBackground();
}

void CRoomGrRepresentation::RemoveBgRect(int index) {
    if (index < 0 || index >= int(bgRects.size()))
        return;
    bgRects.erase(bgRects.begin() + index);
    // Later rectangles have moved down by one, so the index lists must be rebuilt before they are
    // used again.
    BuildBackground();
}

void CRoomGrRepresentation::MoveBgRectUp(int index) {
    // Up means towards the end of the list, so the last rectangle stays. The cast to int matters
    // for an empty list: the bound becomes -1 and index 0 is refused, where an unsigned size would
    // wrap.
    if (index < 0 || index >= int(bgRects.size()) - 1)
        return;
    std::swap(bgRects[size_t(index)], bgRects[size_t(index + 1)]);
    BuildBackground();
}

void CRoomGrRepresentation::MoveBgRectDown(int index) {
    if (index <= 0 || index >= int(bgRects.size()))
        return;
    std::swap(bgRects[size_t(index - 1)], bgRects[size_t(index)]);
    BuildBackground();
}

void CRoomGrRepresentation::Refresh(bool showDummies, int time) {
    ForEachPlacedRepres(room, [showDummies, time](CGrRepresentation& rep) { rep.RebuildAt(showDummies, time); });
    BuildBackground();
}

void CRoomGrRepresentation::SetRoomVR(bool on) {
    // Set before the rebuild, because ActiveCellView hands this flag to the element trees when
    // this room is the active one.
    vReality = on;
    Refresh(false, RoomTime());
}

void CRoomGrRepresentation::UseDmyGrRepres(bool on) {
    dummy = on;
    // Read once, so that every object switches at the same room time.
    const int time = RoomTime();
    ForEachPlacedRepres(room, [on, time](CGrRepresentation& rep) {
        if (on)
            rep.UseDmy(time);
        else
            rep.RestoreFromDmy(time);
    });
}

void CRoomGrRepresentation::FadeInObjects(int period) {
    ForEachPlacedRepres(room, [period](CGrRepresentation& rep) { rep.FadeInDmy(period); });
}

void CRoomGrRepresentation::FadeOutObjects(int period) {
    ForEachPlacedRepres(room, [period](CGrRepresentation& rep) { rep.FadeOutDmy(period); });
}

void CRoomGrRepresentation::HideBeams(bool hide) {
    // Only sets the flag; no tree is rebuilt here.
    ForEachPlacedRepres(room, [hide](CGrRepresentation& rep) { rep.hideBeams = hide; });
}

void CRoomGrRepresentation::BuildMissingObjectTrees() {
    const int time = RoomTime();
    ForEachPlacedRepres(room, [time](CGrRepresentation& rep) {
        // Existing trees are kept as they are, so repeated calls build only what is still missing.
        if (!rep.grElem)
            rep.RebuildAt(true, time);
    });
}

void CRoomGrRepresentation::PreloadSpriteSet(const std::string& folder) {
    // Kept even when null, so that the count of held entries says how often it was asked.
    heldSpriteSets.push_back(g_SpriteSetCache ? g_SpriteSetCache->LoadDirectory(folder) : nullptr);
}
