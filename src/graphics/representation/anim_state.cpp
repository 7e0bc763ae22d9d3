// The single entry point of animation states: stop events, the stored state, then the tree.
#include "room/rules/anim_state.h"
#include "data/enums.h"
#include "graphics/cell_view.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/transform.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "room/model/room_object.h"
#include "room/rules/directions.h"

namespace {

// Plain objects slide from their previous cell in these states.
bool SlidesPlainObject(int state) {
    switch (state) {
        case as_moving_freely:
        case as_pushing:
        case as_falling:
        case as_pushed:
        case as_jumping_up_pushing:
        case as_jumping_side_pushing:
        case as_slide_unnamed:
            return true;
        default:
            return false;
    }
}

}  // namespace

void CGrRepresentation::StartAnimState(int state, int duration, int startTime) {
    StartAnimStateDir(state, dir_none, duration, startTime);
}

void CGrRepresentation::StartAnimStateDir(int state, int dir, int duration, int startTime) {
    // Stop events and the stored state (from the room clock now, whatever start the tree animates
    // from) are shared with the rules, which need them without any tree.
    ApplyAnimState(*this, state, dir, duration);
    if (!grElem || !owner)
        return;
    if (owner->IsCritter()) {
        BuildCritterState(state, dir, duration, startTime);
        BuildCritterFaces();
        return;
    }
    if (state > as_slide_unnamed)
        return;
    CGrTransform* move = RootTransform(movTranslInd);
    if (!move)
        return;
    if (state == as_none) {
        move->SetTranslationAnim(at_linear, false, 0.0f, 0, 0, 0, 0, startTime);
    } else if (SlidesPlainObject(state)) {
        const SCellView cell = GetCellView();
        move->SetTranslationAnim(at_linear, false, float(duration), float(-rules::DX(dir) * cell.dX), 0,
                                 float(-rules::DY(dir) * cell.dY), 0, startTime);
    }
}

void CGrRepresentation::SetFaceState(int state) {
    faceState = state;
    BuildCritterFaces();
}
