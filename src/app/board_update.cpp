// The room view's per-frame update and its drawing.
#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/board.h"
#include "app/board_screen.h"
#include "app/picture_puzzle.h"
#include "app/slideshow.h"
#include "app/sound/room_sound.h"
#include "app/sound/sound_system.h"
#include "data/string_utils.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/text_style.h"
#include "imaging/scene/room_gr_representation.h"
#include "lua_utils/script_utils.h"
#include "platform/clock.h"
#include "room/active_room.h"
#include "room/history/session_recorder.h"
#include "room/history/session_replay.h"
#include "room/model/room.h"
#include "room/rules/rules_support.h"

namespace {

// The special room whose lost end shows the game-over pictures.
constexpr const char* kGameOverRoom = "Rooms/Ubercritter.txt";
constexpr const char* kGameOverImages[] = {
    "Graphics/Campaign/gameover/0000.jpg",
    "Graphics/Campaign/gameover/0001.jpg",
    "Graphics/Campaign/gameover/0002.jpg",
};
constexpr const char* kGameOverHelp = "[R] for Restart, [Backspace] for Undo";
// Room ticks of each picture of the sequence, and how fast each fades in.
constexpr int kGameOverSecondPicture = 200;
constexpr int kGameOverThirdPicture = 400;
constexpr double kFirstFadeRate = 0.04;
constexpr double kLastFadeRate = 0.01;
constexpr double kPulseRate = 0.0314159;
constexpr int kHelpMargin = 4;

// A solved room is left once it has rested this long, or longer while its end is disabled and as
// long as a dialogue is current.
constexpr int kSolvedRestTicks = 50;
constexpr int kSolvedRestTicksDisabled = 200;

// The time up to which room steps have run with the editor flag; set on the first such update of
// the process and never reset (a long pause is dropped by the backlog rule).
int64_t g_RoomStepClock = 0;
bool g_RoomStepClockStarted = false;

// A solved room has rested long enough to be left.
bool SolvedRoomHasRested(const CRoom& room) {
    const int solved = room.HowLongIsRoomSolved();
    const bool dialogueCurrent = room.GetRoomSound() && !room.GetRoomSound()->GetCurrentDlg().empty();
    return (solved > kSolvedRestTicks && !room.EndDisabled()) ||
           (solved > kSolvedRestTicksDisabled && !dialogueCurrent);
}

int AlphaOf(double fraction) {
    return int(std::min(fraction, 1.0) * 255.0);
}

}  // namespace

void CBoard::Update() {
    if (inactive)
        return;
    ++updateCount;
    if (g_SoundSystem)
        g_SoundSystem->Cleanup();
    if (SlideshowActive()) {
        slideshow->Update();
        return;
    }

    switch (mode) {
        case sm_logo:
        case sm_main_menu:
        case sm_campaign:
            if (CBoardScreen* screen = ScreenOfMode(mode))
                screen->Update();
            break;
        case sm_room:
            UpdateRoomPlay();
            break;
        case sm_puzzle:
            MarkDirty();
            break;
        default:
            break;
    }
}

void CBoard::UpdateRoomPlay() {
    if (!g_ActRoom)
        return;
    if (editorFlag)
        RunEditorRoomSteps();
    else
        RunPlaySteps();
    MarkDirty();
}

void CBoard::RunRoomStep() {
    TickScripts();
    // The step may replace the active room (undo, restart): it is read again every time.
    if (g_ActRoom)
        g_ActRoom->Update();
    ++roomSteps;
}

void CBoard::RunEditorRoomSteps() {
    const int64_t now = platform::NowMs();
    if (!g_RoomStepClockStarted) {
        g_RoomStepClock = now;
        g_RoomStepClockStarted = true;
    }
    // A clock far ahead can only come from a replaced time source; it is taken as a backlog too.
    if (now - g_RoomStepClock > kMaxRoomStepBacklogMs || g_RoomStepClock - now > kMaxRoomStepBacklogMs)
        g_RoomStepClock = now;
    for (int steps = 0; steps < kMaxRoomStepsPerUpdate && g_RoomStepClock <= platform::NowMs() && g_ActRoom; ++steps) {
        g_RoomStepClock += kRoomStepMs;
        RunRoomStep();
    }
}

void CBoard::RunPlaySteps() {
    if (IsReplayingSession()) {
        RunSessionReplayFrame(g_GameSpeedFactor, [] {
            if (g_BoardServices.restartRoom)
                g_BoardServices.restartRoom();
        });
        return;
    }
    if (g_ReplayStep != -1) {
        for (int n = 0; n < g_ReplaySpeed && !g_ReplayRunning && g_ActRoom; ++n) {
            g_ActRoom->Update();
            ++roomSteps;
        }
        if (roomInterface)
            roomInterface->Update();
        EndFinishedMoveReplay();
        return;
    }
    RunRoomStep();
    if (roomInterface)
        roomInterface->Update();
    LeaveSolvedRoom();
    if (g_BoardServices.uploadSolutions)
        g_BoardServices.uploadSolutions();
}

void CBoard::LeaveSolvedRoom() {
    const CRoom* room = g_ActRoom.get();
    if (room && SolvedRoomHasRested(*room) && g_BoardServices.leaveRoom)
        g_BoardServices.leaveRoom(true, false);
}

// A move replay that has played its last move ends as play does. The room its moves solved is
// left for the map once it has rested as a solved room rests; as a replay is no new solution, it
// is left as unsolved (no success film, no next room). Moves that leave the room unsolved stop,
// paused, once the room is at rest: the play control then starts them over.
void CBoard::EndFinishedMoveReplay() {
    const CRoom* room = g_ActRoom.get();
    if (!room || !room->HasReplayedAllMoves() || g_ReplayRunning)
        return;
    if (room->HasReplayedAllMovesUnsolved())
        g_ReplayRunning = true;
    if (!SolvedRoomHasRested(*room) || !g_BoardServices.leaveRoom)
        return;
    g_BoardServices.leaveRoom(false, false);
    g_ReplayStep = -1;
}

void CBoard::Draw(Sexy::Graphics* g) {
    if (!g_Graphics)
        return;
    g_Graphics->SetGraphics(g);
    g_Graphics->ClearToolTipRequest();
    if (clearRequested) {
        clearRequested = false;
        ClearToBlack();
    }
    if (SlideshowActive()) {
        slideshow->Draw();
        return;
    }
    switch (mode) {
        case sm_main_menu:
        case sm_campaign:
            if (CBoardScreen* screen = ScreenOfMode(mode))
                screen->Draw(g);
            break;
        case sm_puzzle:
            if (puzzle)
                puzzle->Draw();
            break;
        case sm_room:
            if (!g_ActRoom)
                return;
            DrawRoomPlay(g);
            break;
        default:
            break;
    }
    g_Graphics->DrawToolTip();
}

void CBoard::DrawRoomPlay(Sexy::Graphics* g) {
    const bool replaying = IsReplayingSession();
    const bool withInterface = roomInterface && !replaying;
    if (roomInterface) {
        if (replaying)
            ClearToBlack();
        else
            roomInterface->DrawBackground(g);
    }
    if (CRoomGrRepresentation* repres = g_ActRoom->GetGrRepres())
        repres->Draw(mWidth, mHeight, withInterface, editorFlag);
    if (withInterface)
        roomInterface->Draw(g);
    DrawGameOver();
}

void CBoard::DrawGameOver() {
    CRoom* room = g_ActRoom.get();
    if (!EqualNoCase(room->GetFileName(), kGameOverRoom) || room->GetNMoves() < room->GetMaxMoves() ||
        room->HowLongIsRoomLost() < 0)
        return;
    if (!gameOverImagesLoaded) {
        gameOverImagesLoaded = true;
        for (size_t i = 0; i < gameOverImages.size(); ++i)
            gameOverImages[i].reset(CImage::GetImageFromPacket(kGameOverImages[i], true));
    }
    const int t = room->HowLongIsRoomLost();
    const auto picture = [this](size_t index, int alpha) {
        g_Graphics->SetColorizeImages(true);
        g_Graphics->SetColor(CColor(255, 255, 255, alpha));
        if (gameOverImages[index])
            g_Graphics->DrawImageStretched(gameOverImages[index].get(), 0, 0, mWidth, mHeight);
        g_Graphics->SetColorizeImages(false);
    };
    if (t < kGameOverSecondPicture) {
        picture(0, AlphaOf(t * kFirstFadeRate));
    } else if (t < kGameOverThirdPicture) {
        picture(0, 255);
        picture(1, AlphaOf((t - kGameOverSecondPicture) * kFirstFadeRate));
    } else {
        const double phase = (t - kGameOverThirdPicture) * kPulseRate;
        picture(1, 255);
        picture(2, int(std::min((t - kGameOverThirdPicture) * kLastFadeRate, 1.0) * (0.75 - 0.25 * std::cos(phase)) *
                       255.0));
    }
    if (t > kGameOverThirdPicture) {
        CTextStyle* style = g_Graphics->GetTextStyle(ts_normal);
        if (!style)
            return;
        const double phase = (t - kGameOverThirdPicture) * kPulseRate;
        const int alpha = 96 - int(32.0 * std::cos(phase));
        g_Graphics->SetTextStyleColor(ts_normal, CColor(192, 192, 255, alpha));
        const int height = style->GetTextHeight();
        g_Graphics->DrawString(kGameOverHelp, style, mWidth - kHelpMargin, mHeight - height - kHelpMargin, ta_right);
    }
}
