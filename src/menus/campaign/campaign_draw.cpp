// Drawing the campaign map: the clusters with their images and symbols, the missions as pearls
// with their stars and locks, the particle trails from key missions to the clusters they open, and
// the return button, star counter and jokers on top.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "data/geometry.h"
#include "data/string_utils.h"
#include "data/text_table.h"
#include "framework/graphics.h"
#include "framework/random.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"

// Widths in pixels measured from the right edge of the view, rewritten whenever the return button
// and the star counter are drawn.
extern int g_ReturnAreaWidth;
extern int g_StarAreaWidth;

namespace {
// A fade gains one alpha level per tick, so the length of a fade and full opacity are the same
// number.
constexpr int kFadeTicks = 255;
constexpr float kPulseSpeed = 0.047128603f;
constexpr int kPulseDelayPerRing = 15;
constexpr float kBlinkSpeed = 0.06283186f;
constexpr float kParticlesPerPixel = 0.125f;
constexpr int kToolTipDelay = 30;
const CColor kWhite(255, 255, 255, 255);
const CColor kShadow(0, 0, 0, 128);

enum ESharedImage {
    si_pearl,
    si_pearl_hl,
    si_lock_locked,
    si_lock_unlocked,
    si_star_gained,
    si_star_not_gained,
    si_connection,
    si_count
};
// Indexed by ESharedImage, so the order must match the enum.
const std::array<const char*, si_count> kSharedImageFiles = {
    "Graphics/Campaign/pearl.png",        "Graphics/Campaign/pearl-hl.png",   "Graphics/Campaign/lockLocked.png",
    "Graphics/Campaign/lockUnlocked.png", "Graphics/Campaign/starGained.png", "Graphics/Campaign/starNotGained.png",
    "Graphics/Campaign/ConPart.png"};

struct SSharedImages {
    std::array<std::unique_ptr<CImage>, si_count> images;
    // Remembers the attempt apart from the result, so a file that fails to load is not tried again
    // on every frame.
    std::array<bool, si_count> tried{};
};
SSharedImages g_Shared;

// Loads on first use and may return null. DrawTinted and DrawCentred skip a null image, so their
// callers need no check.
CImage* Shared(ESharedImage which) {
    if (!g_Shared.tried[which]) {
        g_Shared.tried[which] = true;
        g_Shared.images[which].reset(CImage_GetImageAdopt(kSharedImageFiles[which], false));
    }
    return g_Shared.images[which].get();
}

int FadeAlpha(int tick, int fadeStart) {
    // With a start at tick 100 the alpha is 50 at tick 150 and stays at 255 from tick 355 on.
    return std::clamp(tick - fadeStart, 0, kFadeTicks);
}

void DrawTinted(CGraphics& g, CImage* image, int x, int y, const CColor& tint) {
    if (!image)
        return;
    g.SetColor(tint);
    g.DrawImage(image, x, y);
}

void DrawCentred(CGraphics& g, CImage* image, int x, int y, const CColor& tint) {
    if (image)
        DrawTinted(g, image, x - image->GetWidth() / 2, y - image->GetHeight() / 2, tint);
}

// Positions on an arc below a node: the stars, and the locks of a locked cluster's root.
void ArcPoint(int i, int count, int cx, int cy, int& x, int& y) {
    // Spreads the points evenly between -60 and 60 degrees, with 0 straight down. Three points sit
    // at -40, 0 and 40 degrees, the first of them at offset -12, 7; a single one sits at 0, 10.
    // The count must not be 0, which holds because the callers loop up to that same count.
    const float a = (float(2 * i + 1) * 60.0f / float(count) - 60.0f) * kDegToRad;
    x = cx + int(std::sin(a) * 20.0f);
    y = cy + int(std::cos(a) * 10.0f);
}

// Enters a shown state: without a fade on the first display after a reset.
void EnterState(int& state, int& fadeStart, int newState, int initialState, int tick) {
    if (state == newState)
        return;
    // From the initial state the fade is dated back by its full length: entered at tick 40 it
    // starts at -215, and FadeAlpha gives 255 at once. From another state it starts now at 0.
    fadeStart = state == initialState ? tick - kFadeTicks : tick;
    state = newState;
}
}  // namespace

void FreeCampaignNodeImages() {
    for (auto& image : g_Shared.images)
        image.reset();
    // Without this the freed images would count as tried, and Shared would go on returning null.
    g_Shared.tried.fill(false);
}

void CMissionNode::AdvanceParticles() {
    for (float& phase : particles) {
        phase += particleStep;
        // Subtracting 1 keeps the remainder and so the spacing. One subtraction is enough: a trail
        // with any particle is at least 8 map units long, which makes the step at most 0.125.
        if (phase >= 1.0f)
            phase -= 1.0f;
    }
}

// The flag works as a token handed from cluster to cluster within a frame. The result tells the
// caller whether a later cluster may still load or generate its image.
bool CCampaignCluster::Draw(int tick, bool allowGeneration) {
    if (!IsVisible()) {
        // Leaving the initial state here makes a cluster that becomes visible later fade in
        // instead of appearing at once.
        if (fadeState != cf_hidden) {
            fadeState = cf_hidden;
            fadeStart = tick;
        }
        return allowGeneration;
    }
    if (IsUnlocked() && !image && allowGeneration && root) {
        // Generation takes two frames. In the first, a failed load draws the waiting message and
        // clears the global flag; in the next, the flag sends control to GenerateImage and is set
        // again. Both branches take the token, so the message frame ends before the work starts
        // and no other cluster joins in.
        if (g_ClusterGenerationStep) {
            // A loaded image costs nothing: the frame goes on and the next cluster may take a step.
            if (!LoadImage()) {
                DrawGeneratingMessage();
                g_ClusterGenerationStep = false;
                allowGeneration = false;
            }
        } else {
            GenerateImage();
            g_ClusterGenerationStep = true;
            allowGeneration = false;
        }
    }
    CGraphics* g = g_Graphics;
    int alpha = 255;
    bool drawn = false;
    if (IsUnlocked() && image) {
        EnterState(fadeState, fadeStart, cf_shown, cf_initial, tick);
        alpha = FadeAlpha(tick, fadeStart);
        if (g) {
            g->SetColorizeImages(true);
            g->SetDrawMode(0);
            const int x = int(campaign->originX) + imageX;
            const int y = int(campaign->originY) + imageY;
            DrawTinted(*g, image.get(), x, y, CColor(255, 255, 255, alpha));
            DrawTinted(*g, symbol.get(), x + symbolX, y + symbolY, CColor(255, 255, 255, alpha));
        }
        drawn = true;
    }
    // An unlocked cluster still without its image draws no nodes. A locked one passes full alpha
    // to its root, which then handles its own fade.
    if (root && (drawn || !IsUnlocked()))
        root->Draw(tick, drawn ? alpha : 255);
    if (!drawn) {
        // Recorded as hidden, so the image fades in from the tick on which it is first drawn.
        fadeState = cf_hidden;
        fadeStart = tick;
    }
    return allowGeneration;
}

void CMissionNode::Draw(int tick, int alpha) {
    CGraphics* g = g_Graphics;
    // Children come first, so a parent's pearl lies over theirs. In a locked cluster the recursion
    // stops at the root.
    if (cluster->IsUnlocked())
        for (const auto& child : children)
            child->Draw(tick, alpha);
    if (!g)
        return;
    g->SetColorizeImages(true);
    const CCampaign& campaign = *cluster->campaign;
    // Trails are drawn before this node's pearl and so end up beneath it. A key naming no known
    // cluster, or one without a root, draws nothing.
    if (!IsHiddenCandidate())
        for (const std::string& key : keys) {
            CCampaignCluster* keyCluster = campaign.FindCluster(key);
            if (keyCluster && keyCluster->root)
                DrawConnection(*keyCluster->root, angle,
                               GetVectorAngleDeg(keyCluster->root->mapX, -keyCluster->root->mapY), *keyCluster, tick);
        }
    g->SetDrawMode(0);
    const int sx = GetScreenX();
    const int sy = GetScreenY();
    const bool isRoot = cluster->root.get() == this;
    // Out of reach: only the root of a cluster that needs keys still shows, as its first image
    // with locks. Other nodes are marked hidden, so they fade in once they can be played.
    if (!IsPassed() && !IsAccessible()) {
        if (!isRoot || cluster->keysTotal == 0) {
            fadeState = nf_hidden;
            return;
        }
        if (!firstImage)
            EnsureFirstImage();
        if (fadeState != nf_first_image) {
            fadeState = nf_first_image;
            fadeStart = tick;
        }
        const CColor tint(255, 255, 255, FadeAlpha(tick, fadeStart));
        DrawCentred(*g, firstImage.get(), sx, sy, tint);
        // One lock per key, the opened ones first: with 1 of 3 keys obtained, the first lock is
        // open and two are closed.
        for (int i = 0; i < cluster->keysTotal; ++i) {
            int x = 0, y = 0;
            ArcPoint(i, cluster->keysTotal, sx, sy, x, y);
            DrawCentred(*g, Shared(i < cluster->keysObtained ? si_lock_unlocked : si_lock_locked), x, y + 8, tint);
        }
        return;
    }
    // Runs between 0 and 1 with a period of about 133 ticks. Each ring lags 15 ticks behind the
    // one inside it, so the pulse travels outward through the tree.
    float pulse = (std::sin(float(tick - depth * kPulseDelayPerRing) * kPulseSpeed) + 1.0f) * 0.5f;
    CColor colour = cluster->color;
    // The test for ringCount avoids a division by zero in a cluster without rings.
    colour.MixWithFourthPower(cluster->ringCount > 0 ? float(depth) / float(cluster->ringCount) : 0.0f);
    int newState = nf_fading_in;
    // Tested before the passed state, so a mission with a joker stays grey even if it counts as
    // passed. The pulse is cut to a quarter to keep its highlight nearly still.
    if (HasJoker() || !roomExists) {
        colour = CColor(48, 48, 48, 255);
        pulse *= 0.25f;
    } else if (!IsPassed()) {
        // A mission that can be started pulses between darker and lighter.
        if (pulse < 0.25f)
            colour.BlendWith(CColor(0, 0, 0, 255), 0.25f - pulse);
        else
            colour.BlendWith(CColor(255, 255, 255, 255), (pulse - 0.25f) * 1.3333334f);
    } else {
        newState = nf_shown;
    }
    EnterState(fadeState, fadeStart, newState, nf_initial, tick);
    // The node's own fade multiplies the cluster's: alpha 128 at 51 ticks into the fade becomes
    // 25. A passed node follows the cluster's alpha alone.
    if (fadeState == nf_fading_in)
        alpha = alpha * FadeAlpha(tick, fadeStart) / kFadeTicks;
    colour.a = int(float(alpha) / 255.0f * float(colour.a));
    DrawCentred(*g, Shared(si_pearl), sx, sy, colour);
    // The highlight's alpha swings between about 30 and 47 percent of the node's.
    DrawCentred(*g, Shared(si_pearl_hl), sx, sy,
                CColor(255, 255, 255, int((pulse * 0.16666667f + 0.3f) * float(alpha))));
    const int stars = GetRoomStars();
    const int gained = GetBestStars();
    for (int i = 0; i < stars; ++i) {
        int x = 0, y = 0;
        ArcPoint(i, stars, sx, sy, x, y);
        DrawCentred(*g, Shared(i < gained ? si_star_gained : si_star_not_gained), x, y, CColor(255, 255, 255, alpha));
    }
}

void CMissionNode::DrawConnection(const CMissionNode& to, float fromAngle, float toAngle, CCampaignCluster& keyCluster,
                                  int) {
    CGraphics* g = g_Graphics;
    const float dx = to.mapX - mapX;
    const float dy = to.mapY - mapY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Made once, on the first call, at one particle per 8 map units with random phases. A distance
    // of 80 gives 10 particles and a step of 0.0125, so a particle needs 80 advances for the whole
    // way.
    if (!particlesMade) {
        particlesMade = true;
        particles.resize(size_t(std::max(0, int(distance * kParticlesPerPixel))));
        for (float& phase : particles)
            phase = float(Sexy::RandomUnit());
        particleStep = distance > 0 ? 1.0f / distance : 0.0f;
    }
    CImage* part = Shared(si_connection);
    if (!g || !part)
        return;
    // Bluish once the key cluster is unlocked. Before that the colour tells the state of this
    // node: yellow when passed, white when it can be played, brown when it is out of reach.
    int r = 92, gr = 128, b = 180;
    if (!keyCluster.IsUnlocked()) {
        // A trail is drawn only from a node that shows: one out of reach shows when its room is missing.
        if (IsPassed())
            r = 255, gr = 224, b = 128;
        else if (!IsAccessible())
            r = 180, gr = 128, b = 92;
        else
            r = gr = b = 255;
    }
    g->SetDrawMode(1);
    const float sinFrom = std::sin(fromAngle * kDegToRad), cosFrom = std::cos(fromAngle * kDegToRad);
    const float sinTo = std::sin(toAngle * kDegToRad), cosTo = std::cos(toAngle * kDegToRad);
    const int originX = int(cluster->campaign->originX);
    const int originY = int(cluster->campaign->originY);
    for (size_t i = 0; i < particles.size(); ++i) {
        const float t = particles[i];
        const float fi = float(i);
        // The sine moves the alpha between 63 and 255, and the index shifts it so that
        // neighbouring particles do not flicker in step.
        const int a = 159 - int(std::sin(t * 10.0f + fi) * -96.0f);
        const float u = 1.0f - t;
        // Blends two straight lines, one leaving this node at fromAngle and one reaching the
        // target at toAngle. At t = 0 the point is this node, at t = 1 the target, and in between
        // the trail bends from one direction into the other.
        const float x = t * (to.mapX - sinTo * u * distance) + u * (mapX + sinFrom * t * distance);
        const float y = t * (to.mapY + cosTo * u * distance) + u * (mapY - cosFrom * t * distance);
        // The sine terms make each particle wobble by up to 3 pixels on either axis, after the
        // turn into screen coordinates.
        const float px = MapToScreenX(x, y) + std::sin(t * 11.0f + fi) * 3.0f + float(originX);
        const float py = MapToScreenY(x, y) + std::sin(t * 12.0f + fi) * 3.0f + float(originY);
        DrawCentred(*g, part, int(px), int(py), CColor(r, gr, b, a));
    }
    g->SetDrawMode(0);
}

void CCampaign::Draw() {
    CGraphics* g = g_Graphics;
    if (!g || !host)
        return;
    const int screenW = host->GetViewWidth();
    const int screenH = host->GetViewHeight();
    if (sendingActive) {
        // The first sending frame draws the overlay without clearing; the frames after it fill the
        // view with black first.
        if (sendingOverlayDrawn) {
            g->SetDrawMode(0);
            g->SetColor(CColor(0, 0, 0, 255));
            g->FillRect(0, 0, screenW, screenH);
        }
        DrawSendingOverlay();
        sendingOverlayDrawn = true;
        return;
    }
    // A queued mission replaces the map. Its loading screen is drawn once and later frames return
    // without drawing; the replay queue takes precedence when both hold missions.
    if (!playQueue.empty() || !replayQueue.empty()) {
        if (!loadingScreenDrawn) {
            DrawLoadingScreen(replayQueue.empty() ? *playQueue.front() : *replayQueue.front());
            loadingScreenDrawn = true;
        }
        return;
    }
    g->SetDrawMode(0);
    g->SetColorizeImages(false);
    DrawBackground(screenW, screenH);
    bool allowGeneration = true;
    // The token passes through the clusters in map order, so one frame holds at most one waiting
    // message or one generation.
    for (const auto& cluster : clusters)
        allowGeneration = cluster->Draw(tick, allowGeneration);
    g->SetColorizeImages(false);
    g->SetDrawMode(0);
    DrawToolTips();
    const float blink = (std::sin(float(tick) * kBlinkSpeed) + 1.0f) * 0.5f;
    DrawReturnButton(blink);
    // A map without stars shows no counter and therefore no jokers either.
    if (DrawStarCounter(blink))
        DrawJokers(blink);
    g->SetColorizeImages(false);
    g->SetDrawMode(0);
}

// The sea floor over black. An opaque floor is copied, and only the part of the view that it leaves
// open is filled: it changes few pixels of a frame, and this is most of what a frame at rest writes.
void CCampaign::DrawBackground(int screenW, int screenH) {
    CGraphics* g = g_Graphics;
    g->SetColor(CColor(0, 0, 0, 255));
    Sexy::Graphics* frame = g->GetGraphics();
    if (!background || !backgroundOpaque || !frame) {
        g->FillRect(0, 0, screenW, screenH);
        g->DrawImage(background.get(), int(scrollX), int(scrollY));
        return;
    }
    const Sexy::Rect view(0, 0, screenW, screenH);
    const Sexy::Rect floor =
        Sexy::Rect(int(scrollX), int(scrollY), background->GetWidth(), background->GetHeight()).Intersection(view);
    if (floor.IsEmpty()) {
        g->FillRect(0, 0, screenW, screenH);
    } else {
        const int below = floor.mY + floor.mHeight, right = floor.mX + floor.mWidth;
        // Four strips around the floor, which do not overlap. For a view of 800 by 600 and a floor
        // of 400 by 300 at 200, 150 they are 800 by 150 above and below, and 200 by 300 at the
        // left and right.
        g->FillRect(0, 0, screenW, floor.mY);
        g->FillRect(0, below, screenW, screenH - below);
        g->FillRect(0, floor.mY, floor.mX, floor.mHeight);
        g->FillRect(right, floor.mY, screenW - right, floor.mHeight);
    }
    // The memory image is present here, because LoadImages sets backgroundOpaque only when there
    // is one.
    frame->DrawOpaqueImage(background->GetMemoryImage(), int(scrollX), int(scrollY));
}

void CCampaign::DrawToolTips() {
    CGraphics& g = *g_Graphics;
    // Missions go before symbols: a tip for a node returns, so a symbol under the same point is
    // not looked at.
    if (CCampaignCluster* cluster = ClusterAt(mouseX, mouseY); cluster && cluster->root && cluster->IsUnlocked()) {
        CMissionNode* node = cluster->root->HitTest(mouseX, mouseY);
        if (node && !node->IsHiddenCandidate()) {
            std::string title = IsDefault() && g_TextTable ? g_TextTable->GetRoomTitle(node->name) : std::string();
            if (title.empty())
                title = node->name;
            // A mission passed only by the joker has no solution, so no move count to show.
            if (const CRoomStats* record = node->GetStats(); record && node->IsSolved())
                title += " (" + std::to_string(record->bestSolveMoves) + ")";
            // A red title marks a mission whose room file is missing.
            g.ShowToolTip(title, node->roomExists ? kWhite : CColor(255, 64, 64, 255), kToolTipDelay);
            return;
        }
    }
    for (const auto& cluster : clusters)
        if (cluster->keysTotal == cluster->keysObtained && IsOverSymbol(*cluster, mouseX, mouseY)) {
            std::string title = g_TextTable ? g_TextTable->GetRoomTitle(cluster->name) : std::string();
            g.ShowToolTip(title.empty() ? cluster->name : title, cluster->color, kToolTipDelay);
            return;
        }
}

void CCampaign::DrawReturnButton(float blink) {
    CGraphics& g = *g_Graphics;
    CTextStyle* style = g.GetTextStyle(ts_normal);
    const std::string text = g_TextTable ? g_TextTable->GetText("RETURNCAMPAIGN") : std::string();
    const int textW = style->GetTextWidth(text);
    const int screenW = host->GetViewWidth();
    const int screenH = host->GetViewHeight();
    g_ReturnAreaWidth = textW;
    if (returnImage) {
        g.SetTextStyleColor(ts_normal, kShadow);
        g.DrawString(text, style, screenW - textW - 7, screenH - 28, ta_left);
        // Only blue follows the blink, from 128 to 255, so the text swings between yellow and
        // white every 100 ticks.
        g.SetTextStyleColor(ts_normal, CColor(255, 255, int(blink * 127.0f + 128.0f), 255));
        g.DrawString(text, style, screenW - textW - 9, screenH - 30, ta_left);
        // Widened before the icon is drawn, because the icon's left edge and the mouse test below
        // both use the full width.
        g_ReturnAreaWidth += returnImage->GetWidth() + 12;
        g.SetColorizeImages(true);
        DrawTinted(g, returnImage.get(), screenW - g_ReturnAreaWidth, screenH - 30, kWhite);
        g.SetDrawMode(1);
        DrawTinted(g, returnImage.get(), screenW - g_ReturnAreaWidth, screenH - 30,
                   CColor(255, 255, 255, int(blink * 96.0f)));
        g.SetDrawMode(0);
    }
    if (mouseX > screenW - g_ReturnAreaWidth && mouseY > screenH - 30 && g_TextTable)
        g.ShowToolTip(g_TextTable->GetText("CLICKTORETURN"), kWhite, kToolTipDelay);
}

bool CCampaign::DrawStarCounter(float blink) {
    // Cleared before the early return, so a map without stars leaves no area from an earlier one.
    g_StarAreaWidth = 0;
    if (starsTotal == 0)
        return false;
    CGraphics& g = *g_Graphics;
    CTextStyle* style = g.GetTextStyle(ts_normal);
    const std::string text = FormatString("%d/%d", starsGained, starsTotal);
    const int textW = style->GetTextWidth(text);
    const int screenW = host->GetViewWidth();
    // The star begins 35 pixels left of the text's width, and the text ends 5 pixels from the
    // edge.
    g_StarAreaWidth = textW + 35;
    g.SetTextStyleColor(ts_normal, kShadow);
    g.DrawString(text, style, screenW - textW - 3, 7, ta_left);
    g.SetTextStyleColor(ts_normal, CColor(255, 255, int(blink * 127.0f + 128.0f), 255));
    g.DrawString(text, style, screenW - textW - 5, 5, ta_left);
    g.SetColorizeImages(true);
    CImage* star = Shared(si_star_gained);
    DrawTinted(g, star, screenW - textW - 35, 5, kWhite);
    g.SetDrawMode(1);
    DrawTinted(g, star, screenW - textW - 35, 5, CColor(255, 255, 255, int(blink * 96.0f)));
    g.SetDrawMode(0);
    if (mouseX > screenW - g_StarAreaWidth && mouseY < 30 && g_TextTable)
        g.ShowToolTip(g_TextTable->GetText("CLICKTOGOTOBONUS"), kWhite, kToolTipDelay);
    return true;
}

void CCampaign::DrawJokers(float blink) {
    if (!jokerImage)
        return;
    CGraphics& g = *g_Graphics;
    g.SetColorizeImages(true);
    const int w = jokerImage->GetWidth();
    const int h = jokerImage->GetHeight();
    // Jokers are numbered from 1, which leaves 0 in draggedJoker to mean none. The dragged one
    // follows the mouse whatever its placement.
    for (int i = 1; i <= jokerCount; ++i) {
        if (i == draggedJoker) {
            DrawCentred(g, jokerImage.get(), mouseX, mouseY, kWhite);
            continue;
        }
        const auto placed = jokerPlacements.find(i);
        if (placed != jokerPlacements.end() && placed->second) {
            DrawTinted(g, jokerImage.get(), placed->second->GetScreenX() - w / 2 - 1,
                       placed->second->GetScreenY() - 8 - h / 2, kWhite);
            continue;
        }
        // Each free joker keeps the slot of its number: at a width of 32 the first is at 5 and the
        // second at 37. The slot of a placed or dragged one stays empty.
        const int x = w * (i - 1) + 5;
        DrawTinted(g, jokerImage.get(), x, 2, kWhite);
        g.SetDrawMode(1);
        DrawTinted(g, jokerImage.get(), x, 2, CColor(255, 255, 255, int(blink * 96.0f)));
        g.SetDrawMode(0);
        if (mouseX > x && mouseX < x + w && mouseY < 30 && g_TextTable)
            g.ShowToolTip(g_TextTable->GetText("DRAGTHEJOKER"), kWhite, kToolTipDelay);
    }
}
