// The campaign map screen: entering the map, its update step, scrolling with inertia, clicks on
// missions and dragging jokers. Drawing is in campaign_draw.cpp, missions in missions.cpp.
#include <cmath>

#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "data/string_utils.h"
#include "data/text_table.h"
#include "framework/key_codes.h"
#include "graphics/image.h"
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"

// Written by the drawing of the map, read by its input.
int g_ReturnAreaWidth = 0;
// Both widths are 0 until the map has been drawn. The return area is then empty, and the star area
// is only its fixed reach wide.
int g_StarAreaWidth = 0;

namespace {
constexpr float kInitialScrollY = -2048.0f;
constexpr int kHintDelay = 75;
// Together with the glide factor this sets a top speed of ten times the push: a held key settles
// at 4 pixels per update vertically and 2 horizontally.
constexpr float kVerticalPush = 0.4f;
constexpr float kHorizontalPush = 0.2f;
constexpr float kGlide = 0.9090909f;  // 1 / 1.1 per update
// A press that moved less than this in total is a click.
constexpr float kClickDistance = 2.9f;
constexpr int kTopBarHeight = 30;
constexpr int kStarAreaReach = 40;
constexpr int kJokerSlotX = 5;
constexpr int kJokerSlotBottom = 27;
const char kMenuMusic[] = "Music/menu.ogg";
const char kClickSound[] = "Sounds/Interface/click.wav";

// Loads the sound on the first click and keeps its id for later ones. While the id is negative,
// each click tries to load it again.
void PlayClick() {
    if (!g_SoundSystem)
        return;
    static int click = -1;
    if (click < 0)
        click = g_SoundSystem->LoadSoundFile(kClickSound, false, 0);
    const int volume = g_Settings ? g_Settings->sfxVolume : kDefaultSfxVolume;
    g_SoundSystem->PlayBuffer(click, volume, false, false, 0, 0, 0, 1.0f);
}
}  // namespace

// Clears the input left from the last visit, then recomputes positions and progress. Evaluate must
// come before the test for a new player, so that IsPassed is asked on current data.
void CCampaign::Enter(bool fromMenu) {
    mouseX = mouseY = prevMouseX = prevMouseY = 0;
    velocityX = velocityY = 0;
    keyUp = keyDown = keyLeft = keyRight = false;
    dragging = false;
    dragDistance = 0;
    loadingScreenDrawn = false;
    draggedJoker = 0;
    for (const auto& cluster : clusters)
        cluster->ComputePositions();
    Evaluate();
    const std::string profileName = g_ActProfile ? g_ActProfile->GetName() : std::string();
    // The scroll position survives leaving and returning, and is reset only when another profile
    // enters. Names that differ just in case count as the same profile.
    if (!EqualNoCase(profileName, scrollProfile)) {
        scrollX = 0;
        scrollY = kInitialScrollY;
        scrollProfile = profileName;
    }
    // A new player goes straight into the first mission.
    if (IsDefault() && fromMenu && !clusters.empty() && clusters.front()->root && !clusters.front()->root->IsPassed())
        QueueMission(clusters.front()->root.get());
    firstEntry = true;
    goToMenu = false;
    // MapUpdate compares the tick with this moment, so entering the map again restarts the wait
    // for a hint.
    hintTime = tick + kHintDelay;
}

// One step of the map. Input handlers only record the mouse and keys or move the scroll directly;
// inertia, particles and delayed messages are handled here.
void CCampaign::MapUpdate() {
    if (g_SoundSystem)
        g_SoundSystem->PlayMusic(kMenuMusic, true, g_Settings ? g_Settings->musicVolume : kDefaultMusicVolume);
    if (host)
        host->MarkDirty();
    if (dragging) {
        // The drag itself has already scrolled the map in HandleMouseMove. Here only the speed is
        // noted, so that the map glides on after release; a mouse held still before release leaves
        // a speed of 0.
        velocityX = float(mouseX - prevMouseX);
        velocityY = float(mouseY - prevMouseY);
    } else {
        // Opposite keys held together cancel out. The up key raises scrollY, which moves the map
        // down and shows what lies above.
        if (keyUp != keyDown)
            velocityY += keyUp ? kVerticalPush : -kVerticalPush;
        if (keyLeft != keyRight)
            velocityX += keyLeft ? kHorizontalPush : -kHorizontalPush;
        // The speed is damped before it is applied, so a release at 6 pixels per update glides
        // about 60 pixels in all, unless ClampScroll stops it.
        velocityX *= kGlide;
        scrollX += velocityX;
        velocityY *= kGlide;
        scrollY += velocityY;
        ClampScroll();
    }
    // Must follow the speed calculation above, which needs the position of the previous update.
    prevMouseX = mouseX;
    prevMouseY = mouseY;
    for (const auto& cluster : clusters)
        if (cluster->root) {
            std::vector<CMissionNode*> nodes;
            cluster->root->CollectNodes(nodes);
            for (CMissionNode* node : nodes)
                node->AdvanceParticles();
        }
    if (mapRefusalPending)
        TellMapRefusal();
    // The test is for equality, so a message that is open at this very tick makes the hint lapse;
    // it does not wait for the message to close.
    if (IsDefault() && tick == hintTime && !messageOpen) {
        Evaluate();
        ShowNextHint();
    }
}

// A map that did not load shows the sea floor and the clusters read before the fault: the player is
// told why, as a missing room file is told, once for each load of the map.
void CCampaign::TellMapRefusal() {
    if (!host || !host->HasMainDialog())
        return;
    // Cleared only once a dialog is there to show the text. Until then the refusal stays pending
    // and MapUpdate tries again.
    mapRefusalPending = false;
    const std::string text = g_TextTable ? g_TextTable->GetText("MAPREFUSED") : std::string("MAPREFUSED");
    host->ShowMessage(text + " " + GetMapPath(), kMapRefusedDialog, this);
}

// Arrow keys only set flags, which MapUpdate turns into speed at each step, so scrolling does not
// depend on key repeat.
void CCampaign::KeyDown(int key) {
    switch (key) {
        case Sexy::KEYCODE_ESCAPE:
            if (host)
                host->SetMode(sm_main_menu);
            break;
        case Sexy::KEYCODE_LEFT:
            keyLeft = true;
            break;
        case Sexy::KEYCODE_UP:
            keyUp = true;
            break;
        case Sexy::KEYCODE_RIGHT:
            keyRight = true;
            break;
        case Sexy::KEYCODE_DOWN:
            keyDown = true;
            break;
        default:
            break;
    }
}

void CCampaign::KeyUp(int key) {
    switch (key) {
        case Sexy::KEYCODE_LEFT:
            keyLeft = false;
            break;
        case Sexy::KEYCODE_UP:
            keyUp = false;
            break;
        case Sexy::KEYCODE_RIGHT:
            keyRight = false;
            break;
        case Sexy::KEYCODE_DOWN:
            keyDown = false;
            break;
        default:
            break;
    }
}

// Jokers are numbered from 1, and a placed one leaves its slot empty without moving the others.
// With an image 30 wide, joker 1 covers x 5 to 35 and joker 2 covers 35 to 65; at 35 joker 1 wins
// if free. The output is written only on a hit and may be null.
bool CCampaign::IsOverFreeJoker(int x, int y, int* joker) const {
    if (!jokerImage || starsTotal == 0)
        return false;
    const int w = jokerImage->GetWidth();
    for (int i = 1; i <= jokerCount; ++i) {
        if (jokerPlacements.count(i))
            continue;
        if (x >= w * (i - 1) + kJokerSlotX && x <= w * i + kJokerSlotX && y >= 0 && y <= kJokerSlotBottom) {
            if (joker)
                *joker = i;
            return true;
        }
    }
    return false;
}

void CCampaign::HandleMouseMove(int x, int y) {
    if (dragging && (x != mouseX || y != mouseY)) {
        const float dx = float(x - mouseX);
        const float dy = float(y - mouseY);
        scrollX += dx;
        scrollY += dy;
        // Adds up the path, not the distance from the start: 2 pixels out and 2 back make 4, which
        // no longer counts as a click.
        dragDistance += std::sqrt(dx * dx + dy * dy);
        if (host)
            host->SetCursorKind(ck_dragging);
    }
    ClampScroll();
    // Stored after the difference was taken, as the drag above measures from the old position.
    mouseX = x;
    mouseY = y;
    // During a drag of the map or a joker the cursor is left as it is.
    if (dragging || draggedJoker != 0 || !host)
        return;
    const int screenW = host->GetViewWidth();
    const int screenH = host->GetViewHeight();
    int cursor = ck_pointer;
    // The tests run from the controls on top to the map below, so a mission under a joker or the
    // star area does not decide the cursor.
    if (IsOverFreeJoker(x, y, nullptr)) {
        cursor = ck_dragging;
    } else if (starsTotal > 0 && x >= screenW - g_StarAreaWidth - kStarAreaReach && y < kTopBarHeight + 1) {
        cursor = ck_hand;
    } else if (x > screenW - g_ReturnAreaWidth && y > screenH - kTopBarHeight) {
        cursor = ck_hand;
    } else if (CMissionNode* node = NodeAt(x, y); node && node->cluster->IsUnlocked()) {
        cursor = node->IsHiddenCandidate() ? ck_pointer : ck_hand;
    }
    host->SetCursorKind(cursor);
}

void CCampaign::HandleMouseDown(int x, int y) {
    const int screenW = host ? host->GetViewWidth() : 0;
    const int screenH = host ? host->GetViewHeight() : 0;
    // Tested first and left at once, so a press here starts neither a joker nor a map drag.
    if (starsTotal > 0 && x >= screenW - g_StarAreaWidth - kStarAreaReach && y <= kTopBarHeight) {
        if (host) {
            host->RequestBonusPage();
            host->SetMode(sm_main_menu);
            host->SetCursorKind(ck_pointer);
        }
        return;
    }
    int joker = 0;
    if (IsOverFreeJoker(x, y, &joker)) {
        // Dragging stays off while a joker is held, so moving the mouse carries the joker without
        // scrolling the map.
        draggedJoker = joker;
        return;
    }
    if (x > screenW - g_ReturnAreaWidth && y > screenH - kTopBarHeight && host) {
        host->SetMode(sm_main_menu);
        host->SetCursorKind(ck_pointer);
    }
    draggedJoker = 0;
    dragging = true;
    // Each press on the map measures its own path, which HandleMouseUp uses to tell a click from a
    // drag.
    dragDistance = 0;
}

void CCampaign::HandleMouseUp(int x, int y, int clickCount) {
    dragging = false;
    if (host)
        host->SetCursorKind(ck_pointer);
    CMissionNode* node = NodeAt(x, y);
    if (draggedJoker != 0) {
        // A joker opens what lies behind a mission: a leaf without keys would waste it.
        if (node && !node->IsPassed() && node->IsAccessible() && (!node->children.empty() || !node->keys.empty()) &&
            g_ActProfile) {
            // The placement is kept both in the campaign and in the profile's room record, and
            // Evaluate then works out what it opens. A joker dropped anywhere else gets no
            // placement and stays free.
            jokerPlacements[draggedJoker] = node;
            g_ActProfile->GetRoomStats(node->GetRecordName(), true, node->intro)->joker = draggedJoker;
            Evaluate();
        }
        draggedJoker = 0;
        return;
    }
    // A release after a real drag ends here, so scrolling with the mouse over a mission does not
    // start it.
    if (!node || dragDistance >= kClickDistance || !node->IsAccessible())
        return;
    // A count of 1 queues the mission and -1 asks for its replay, which needs the "replay" bonus
    // and a stored solution. Other counts do nothing.
    if (clickCount == 1) {
        PlayClick();
        loadingScreenDrawn = false;
        QueueMission(node);
    } else if (clickCount == -1) {
        const CRoomStats* record = node->GetStats();
        if (host && host->HasMainDialog() && host->IsBonusAvailable("replay") && record && record->HasSolution()) {
            PlayClick();
            loadingScreenDrawn = false;
            replayQueue.push_back(node);
        }
    }
}
