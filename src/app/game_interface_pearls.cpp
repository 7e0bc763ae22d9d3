// The pearl row of the saved positions and the save control, with their animations: a new pearl
// brightens at the save control and flies to its place, a loaded one pulses, a deleted one drops
// out of the view while the pearls after it close the gap.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/board.h"
#include "app/game_interface.h"
#include "data/geometry.h"
#include "framework/color.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/sprite_set.h"
#include "menus/profile/room_stats.h"

namespace {

constexpr int kPearlToolTipDelay = 100;
constexpr int kSaveToolTipDelay = 30;
const CColor kWhite(255, 255, 255, 255);
// How much a loaded pearl swells at most, relative to its size.
constexpr float kLoadSwell = 2.0f / 3.0f;
// Brightening of a new pearl per step while it fades in from black.
constexpr float kSaveFadeInRate = 5.12f;

// The image scaled and centred at (x, y), tinted; additive draws it brighter over what is there.
void DrawCentred(CImage* image, float x, float y, float scale, const CColor& color, bool additive) {
    if (!image)
        return;
    CTransform2D m;
    m.Scale(scale);
    g_Graphics->SetDrawMode(additive ? Sexy::kDrawModeAdditive : Sexy::kDrawModeNormal);
    g_Graphics->SetColor(color);
    g_Graphics->DrawImageMatrix(image, m, x, y);
    g_Graphics->SetDrawMode(Sexy::kDrawModeNormal);
}

}  // namespace

void CGameInterface::DrawGlowCentred(CSpriteSet* set, float x, float y, float scale) const {
    DrawGlow(set,
             [&](CImage* frame, int alpha) { DrawCentred(frame, x, y, scale, CColor(255, 255, 255, alpha), false); });
}

void CGameInterface::DrawPearls(const SInterfaceLayout& l) {
    const CRoomStats* record = CurrentRecord();
    // During a save the list already holds the new position; during a delete it no longer holds
    // the deleted one.
    const int n = record ? record->GetSavedPositionCount() : 0;
    const int current = record ? record->currentSave : -1;
    const int pw = PearlWidth();
    const float elapsedSave = float(saveAnim.total - saveAnim.left);
    const int flight = saveAnim.total - kSaveFadeSteps;
    const int half = deleteAnim.total / 2;

    float fs = 0, fd = 0;
    if (saveAnim.Runs())
        fs = elapsedSave < kSaveFadeSteps ? 1.0f : InterpolateSinus(0, 1, 0, flight, float(saveAnim.left));
    if (deleteAnim.Runs())
        fd = deleteAnim.left >= half ? 1.0f : InterpolateLinear(0, 1, 0, half, float(deleteAnim.left));
    const float d = PearlSpacing(l, float(n) - fs + fd);
    const int p = std::min(pw, int(d));
    const float scale = pw > 0 ? float(p) / float(pw) : 0.0f;
    const float rowY = float(l.height - l.marginY - 22);
    const auto placeX = [&](float place) { return float(l.marginX + 40 + pw / 2) + place * d; };

    const bool deleting = deleteAnim.Runs() && deletedPearl >= 0;
    const int places = n + (deleting ? 1 : 0) - (saveAnim.Runs() ? 1 : 0);
    // In the second half of a delete the pearls after the gap slide one place to the left.
    const float slide =
        deleting && deleteAnim.left < half && half > 0 ? float(half - deleteAnim.left) / float(half) : 0.0f;
    const int mouseX = board->GetLastMouseX(), mouseY = board->GetLastMouseY();
    for (int place = 0; place < places; ++place) {
        if (deleting && place == deletedPearl)
            continue;
        const int position = deleting && place > deletedPearl ? place - 1 : place;
        if (loadAnim.Runs() && position == current)
            continue;
        const float x = placeX(float(place) - (deleting && place > deletedPearl ? slide : 0.0f));
        DrawCentred(Image(im_pearl), x, rowY, scale, kWhite, false);
        if (position == current)
            DrawCentred(Image(im_pearl), x, rowY, scale, kWhite, true);
        if (!menuShown && std::abs(float(mouseX) - x) <= float(p) / 2 &&
            std::abs(float(mouseY) - rowY) <= float(p) / 2) {
            DrawGlowCentred(pearlGlow.get(), x, rowY, scale);
            ShowToolTip(position == current ? "ACT_SAVE_PEARL_TLTP" : "SAVE_PEARL_TLTP", kPearlToolTipDelay);
        }
    }
    if (loadAnim.Runs() && current >= 0 && current < places) {
        const float swell = std::sin(std::numbers::pi_v<float> *
                                     InterpolateSinus(0, 1, 0, loadAnim.total, float(loadAnim.total - loadAnim.left)));
        const float loadScale = scale + kLoadSwell * swell;
        DrawCentred(Image(im_pearl), placeX(float(current)), rowY, loadScale, kWhite, false);
        DrawCentred(Image(im_pearl), placeX(float(current)), rowY, loadScale, kWhite, true);
    }
    if (deleting) {
        // Where its place was while the row still had room for it.
        const float x = float(l.marginX + 40 + pw / 2) + float(deletedPearl) * PearlSpacing(l, float(n + 1));
        const float y = rowY + InterpolateSinus(float(l.marginY + 50), 0, 0, deleteAnim.total, float(deleteAnim.left));
        DrawCentred(Image(im_pearl), x, y, scale, kWhite, false);
        DrawCentred(Image(im_pearl), x, y, scale, kWhite, true);
    }
    DrawSaveControl(l, d, scale, n);
}

void CGameInterface::DrawSaveControl(const SInterfaceLayout& l, float spacing, float pearlScale, int count) {
    const int right = l.width - l.marginX;
    const float centreX = float(right - 103);
    const float rowY = float(l.height - l.marginY - 22);
    g_Graphics->SetColor(kWhite);
    g_Graphics->DrawImage(Image(im_empty_pearl), right - 116,
                          l.height - l.marginY - 22 - ImageHeight(im_empty_pearl) / 2);
    if (saveAnim.Runs()) {
        const int elapsed = saveAnim.total - saveAnim.left;
        const int flight = saveAnim.total - kSaveFadeSteps;
        if (elapsed < kSaveFadeSteps) {
            const int c = int(float(elapsed) * kSaveFadeInRate);
            DrawCentred(Image(im_pearl), centreX, rowY, 1.0f, CColor(c, c, c, 255), false);
        } else {
            const float target = float(l.marginX + 40 + PearlWidth() / 2) + float(count - 1) * spacing;
            const float x = InterpolateSinus(target, centreX, 0, flight, float(saveAnim.left));
            const float scale = InterpolateSinus(pearlScale, 1, 0, flight, float(saveAnim.left));
            // It glows fully on arrival.
            const int c = flight > 0 ? saveAnim.left * 255 / flight : 0;
            DrawCentred(Image(im_pearl), x, rowY, scale, kWhite, false);
            DrawCentred(Image(im_pearl), x, rowY, scale, CColor(255 - c, 255 - c, 255 - c, 255), true);
        }
    }
    if (!menuShown && IsOverSaveControl(l, board->GetLastMouseX(), board->GetLastMouseY())) {
        DrawGlowCentred(pearlGlow.get(), centreX, rowY, 1.0f);
        ShowToolTip("NEW_SAVE_PEARL_TLTP", kSaveToolTipDelay);
    }
}
