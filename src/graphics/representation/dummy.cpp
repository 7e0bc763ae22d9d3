// Dummy display: the whole room switched to plain substitutes, and the overlay that fades the
// dummies in over the real look while a key is held.
#include <memory>

#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/transform.h"
#include "room/model/room_object.h"

namespace {

constexpr int kOverlayLayer = 2;

bool HasDummy(const CRoomObject* owner) {
    return owner && !owner->IsCritter() && !IsStarObject(*owner);
}

}  // namespace

void CGrRepresentation::UseDmy(int time) {
    // A second call while the real root is kept aside would lose it: it is ignored.
    if (!HasDummy(owner) || showingDmy)
        return;
    showingDmy = true;
    keptGrElem = grElem;
    grElem = nullptr;
    // Showing a dummy is not a change of the object: its "shared" flag stays as it was.
    const bool wasShared = shared;
    RebuildAt(true, time);
    shared = wasShared;
}

void CGrRepresentation::RestoreFromDmy(int time) {
    // Only a representation that switched to a dummy has anything to swap back.
    if (!showingDmy)
        return;
    showingDmy = false;
    delete grElem;
    grElem = keptGrElem;
    keptGrElem = nullptr;
    const bool wasShared = shared;
    RebuildAt(false, time);
    shared = wasShared;
}

void CGrRepresentation::PrepareDmyOverlay() {
    if (dmyOverlay) {
        if (CGrTransform* fade = dmyOverlay->GetTransform(dmyBlinkInd))
            fade->AnimSetTime(OwnerRoomTime(owner));
        return;
    }
    CGrElement* real = grElem;
    const int32_t indices[3] = {flipScaleInd, movTranslInd, blinkTransfInd};
    const int32_t glow = genSetInd;
    const bool wasShared = shared;
    grElem = nullptr;
    RebuildAt(true, OwnerRoomTime(owner));
    dmyOverlay = grElem;
    grElem = real;
    flipScaleInd = indices[0];
    movTranslInd = indices[1];
    blinkTransfInd = indices[2];
    genSetInd = glow;
    shared = wasShared;
    if (!dmyOverlay)
        return;
    dmyOverlay->SetLayer(kOverlayLayer);
    if (CGrElContainer* container = dmyOverlay->AsGrElContainer())
        if (CGrElement* first = container->GetElement(0))
            first->SetLayer(kOverlayLayer);
    dmyBlinkInd = dmyOverlay->AppendTransform(new CGrTrColorMultiply(1.0f, 1.0f, 1.0f, 0.0f));
}

namespace {

void FadeOverlay(CGrRepresentation& repr, int period, float alphaTo) {
    if (!HasDummy(repr.owner))
        return;
    repr.PrepareDmyOverlay();
    CGrTransform* fade = repr.dmyOverlay ? repr.dmyOverlay->GetTransform(repr.dmyBlinkInd) : nullptr;
    CGrTrColorMultiply* color = fade ? fade->AsGrTrColorMultiply() : nullptr;
    if (!color)
        return;
    float r, g, b, a;
    color->GetColor(&r, &g, &b, &a);
    color->SetColMultAnimFull(at_linear, false, float(period), r, 1, g, 1, b, 1, a, alphaTo, OwnerRoomTime(repr.owner));
}

}  // namespace

void CGrRepresentation::FadeInDmy(int period) {
    FadeOverlay(*this, period, 1.0f);
}

void CGrRepresentation::FadeOutDmy(int period) {
    FadeOverlay(*this, period, 0.0f);
}
