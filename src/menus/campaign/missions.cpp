// Playing a mission from the map: the play and replay queues, the one-frame loading screen, the
// start, restart and end of a mission, and the automatic sending of a new best solution.
#include <algorithm>

#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "data/string_utils.h"
#include "data/text_table.h"
#include "graphics/animator.h"
#include "graphics/graphics.h"
#include "imaging/scene/room_gr_representation.h"
#include "menus/campaign/campaign.h"
#include "menus/campaign/result_text.h"
#include "menus/online/online_service.h"
#include "menus/profile/profile.h"
#include "platform/files.h"
#include "room/active_room.h"
#include "room/history/session_recorder.h"
#include "room/model/move_replay.h"
#include "room/model/room.h"
#include "room/rules/script_events.h"
#include "scripting/script_host.h"

namespace {
constexpr int kRecordRestart = 1;
const char kVideoFolder[] = "Video/";

// Returns a reference, so the empty fallback has to be static to outlive the call.
const std::string& Text(const std::string& key) {
    static const std::string none;
    return g_TextTable ? g_TextTable->GetText(key) : none;
}

// A text-table format with one "%s": anything else in it is taken literally.
std::string FormatWithTitle(const std::string& format, const std::string& title) {
    // With the title "Cave", the format "100%% %s %s" becomes "100% Cave %s": the doubled sign
    // collapses, and the second placeholder stays as text. The title is appended without being
    // scanned, so percent signs in it survive.
    std::string out;
    bool used = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char next = format[i + 1];
            if (next == 's' && !used) {
                out += title;
                used = true;
                ++i;
                continue;
            }
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

// Empty for a custom campaign or without a text table; callers then fall back to the room's own
// name.
std::string RoomTitle(const CCampaign& campaign, const std::string& key) {
    return campaign.IsDefault() && g_TextTable ? g_TextTable->GetRoomTitle(key) : std::string();
}

void DrawTextBox(CCampaignHost* host, const std::string& text, const CColor& fill) {
    CGraphics* g = g_Graphics;
    if (!g || !host)
        return;
    CTextStyle* style = g->GetTextStyle(ts_normal);
    const int w = style->GetTextWidth(text);
    const int screenW = host->GetViewWidth();
    const int screenH = host->GetViewHeight();
    // Centres a box ten pixels wider than the text on either side. In a view 800 wide, a text of
    // 180 gets a box of 200 starting at x = 300. The outline below sits two pixels inside it.
    const int boxX = (screenW - (w + 20)) / 2;
    const int boxY = (screenH - 60) / 2;
    g->SetDrawMode(0);
    g->SetColor(fill);
    g->FillRect(boxX, boxY, w + 20, 60);
    g->SetTextStyleColor(ts_normal, CColor(255, 255, 255, 255));
    g->SetColor(CColor(255, 255, 255, 255));
    g->DrawString(text, style, (screenW - w) / 2, screenH / 2 - 12, ta_left);
    g->DrawRect(boxX + 2, boxY + 2, w + 16, 56);
}
}  // namespace

void ResetFade() {
    g_FadeAnimator.reset();
    g_FadeValue.SetValue(0.0f);
}

// The queues and g_CurrentMissionNode hold plain pointers, while temporaryNodes owns the intro and
// single-room nodes. A node may therefore be freed only when none of the three refers to it. This
// runs when something new is queued, so a finished temporary node lives until then.
void CCampaign::DropTemporaryNodesNotInUse() {
    const auto inUse = [&](const CMissionNode* node) {
        return node == g_CurrentMissionNode || std::find(playQueue.begin(), playQueue.end(), node) != playQueue.end() ||
               std::find(replayQueue.begin(), replayQueue.end(), node) != replayQueue.end();
    };
    std::erase_if(temporaryNodes, [&](const std::unique_ptr<CMissionNode>& node) { return !inUse(node.get()); });
}

// Puts the mission's intros ahead of it in the play queue, each as a temporary node outside the
// tree. An intro without a room file is skipped; the mission itself is queued unchecked, and
// StartMission refuses it later if its file is missing.
void CCampaign::QueueMission(CMissionNode* node) {
    if (!node)
        return;
    DropTemporaryNodesNotInUse();
    for (const std::string& introName : node->intros) {
        auto introNode = std::make_unique<CMissionNode>(introName, node->cluster, nullptr);
        introNode->intro = true;
        introNode->CheckRoomFiles();
        if (!introNode->roomExists)
            continue;
        // The pointer is taken before ownership moves on the next line; the node keeps its
        // address.
        playQueue.push_back(introNode.get());
        temporaryNodes.push_back(std::move(introNode));
    }
    playQueue.push_back(node);
}

// Queues a room given by its path, with neither cluster nor parent, so code that handles queued
// nodes must accept a null cluster. Returns false and queues nothing when the file does not exist.
bool CCampaign::QueueSingleRoom(const std::string& path) {
    DropTemporaryNodesNotInUse();
    auto single = std::make_unique<CMissionNode>(path, nullptr, nullptr);
    single->fullPath = true;
    single->CheckRoomFiles();
    if (!single->roomExists)
        return false;
    playQueue.push_back(single.get());
    temporaryNodes.push_back(std::move(single));
    return true;
}

// Does one thing per call, in this order of precedence: a pending sending step, the replay queue,
// the play queue, and finally the map. Sending lets the rest of the update run unless the login
// fails.
void CCampaign::Update() {
    ++tick;
    // A failed login ends the update; after a post, failed or not, the update goes on.
    if (sendingActive && !sendingFinished && SendResultStep())
        return;
    if (!replayQueue.empty()) {
        // Loading waits until the loading screen has been drawn; until then each update just asks
        // for a redraw.
        if (!loadingScreenDrawn) {
            if (host)
                host->MarkDirty();
            return;
        }
        if (host)
            host->SetCursorKind(ck_pointer);
        CMissionNode* node = replayQueue.front();
        // Removed before the start, so a mission that cannot start is not tried again on the next
        // update.
        replayQueue.pop_front();
        // Set before StartMission, since any value other than -1 marks a replay: LeaveRoom then
        // records no attempt and RestartRoom no event.
        g_ReplayStep = 0;
        // The replay waits, paused, for the player to start it.
        g_ReplaySpeed = 1;
        g_ReplayRunning = true;
        const bool started = StartMission(node, false);
        ResetFade();
        const CRoomStats* record = node->GetStats();
        // HasSolution is tested before the string is cut, because substr(1) throws on an empty
        // one. The moves handed to the room leave out the first character.
        if (started && g_ActRoom && record && record->HasSolution())
            g_ActRoom->movesRecord = record->bestSolution.substr(1);
        else
            g_ReplayStep = -1;  // nothing started: the next mission is played, not replayed
        ResetFade();
        return;
    }
    if (playQueue.empty()) {
        MapUpdate();
        return;
    }
    CMissionNode* front = playQueue.front();
    // The film plays before its mission, which stays at the front of the queue. Clearing
    // firstEntry lets the next update go on to the loading screen instead of playing the film
    // again.
    if (IsDefault() && firstEntry && EqualNoCase(front->name, "Tutorial0")) {
        if (host)
            host->PlayVideo(std::string(kVideoFolder) + "intro.ogg");
        firstEntry = false;
    } else if (IsDefault() && firstEntry && EqualNoCase(front->name, "Ubercritter")) {
        if (host)
            host->PlayVideo(std::string(kVideoFolder) + "labenter.ogg");
        firstEntry = false;
    } else if (loadingScreenDrawn) {
        if (host)
            host->SetCursorKind(ck_pointer);
        playQueue.pop_front();
        StartMission(front, false);
        ResetFade();
    } else if (host) {
        host->MarkDirty();
    }
}

// Loads the node's room and switches to room play. A null node or a missing room file returns
// false before anything global is changed, so the previous current node stays in place.
bool CCampaign::StartMission(CMissionNode* node, bool restart) {
    if (!node)
        return false;
    node->CheckRoomFiles();
    if (!node->roomExists)
        return false;
    g_CurrentMissionNode = node;
    if (g_ActProfile) {
        // Makes this room's record the profile's current one; LeaveRoom later writes the attempt
        // to whichever record is current.
        CRoomStats* record = g_ActProfile->GetRoomStats(node->GetRecordName(), true, node->intro);
        g_ActProfile->SetCurrentRoomStats(record);
        g_ActProfile->ScanSavedPositions(record);
        record->ResetCurrentAttempt();
    }
    LoadRoomFile(node->GetRoomPath());
    // The script snapshot goes back in only after the room is loaded, and the restart event
    // follows it, so handlers run with the restored state.
    if (restart) {
        LoadScriptSnapshot();
        if (g_ScriptHost)
            g_ScriptHost->RaiseScriptEvent(se_restart, {});
    }
    if (host)
        host->SetMode(sm_room);
    std::string title = RoomTitle(*this, node->name);
    if (host)
        host->SetWindowCaption(title.empty() ? node->name : title);
    // An intro is watched rather than played: the interface and the player's control are switched
    // off before the room enters game mode.
    if (node->intro && g_ActRoom) {
        if (host)
            host->SetInterfaceActive(false);
        g_ActRoom->DisableControl();
        g_ActRoom->SetAsIntro();
    }
    if (g_ActRoom)
        g_ActRoom->EnterGameMode(false, false, false, false);
    // The music's name comes from the room file: one outside the game's folders is missing.
    if (host && !host->IsEditorView() && g_SoundSystem && g_ActRoom &&
        platform::ContentNameOpens(g_ActRoom->musicFileName))
        g_SoundSystem->PlayMusic(g_ActRoom->musicFileName, true,
                                 g_Settings ? g_Settings->musicVolume : kDefaultMusicVolume);
    // True says that the room file was found and loading was attempted. g_ActRoom can still be
    // null, which is why the replay branch of Update tests both.
    return true;
}

// Saves the script state, leaves the room and starts the same node again. The snapshot must come
// first, as LeaveRoom destroys the room. Passing keepSounds also keeps LeaveRoom from switching to
// the map.
void CCampaign::RestartRoom() {
    SaveScriptSnapshot();
    // A restart is recorded during normal play only, not while a replay is running.
    if (g_SessionRecorder && g_SessionRecorder->IsRecording() && g_ReplayStep == -1)
        g_SessionRecorder->RecordEvent(kRecordRestart);
    LeaveRoom(false, true);
    StartMission(g_CurrentMissionNode, true);
}

// Records the attempt, starts what follows from a solution and destroys the room. The order is
// binding: the film, the sending and the next room all depend on the room or on the result of
// recording it. Does nothing without an active room.
void CCampaign::LeaveRoom(bool solved, bool keepSounds) {
    if (!g_ActRoom)
        return;
    if (g_SoundSystem) {
        g_SoundSystem->StopCategory(kSoundCategoryEffects, !keepSounds, kRoomSoundFadeMs);
        g_SoundSystem->StopCategory(kSoundCategorySpeech, !keepSounds, kRoomSoundFadeMs);
        if (!keepSounds)
            g_SoundSystem->UnloadRoomSounds();
    }
    if (host)
        host->SetWindowCaption(std::string());
    CRoom& room = *g_ActRoom;
    // A value of 0 already counts as solved; a negative one means unsolved.
    const bool roomSolved = room.HowLongIsRoomSolved() >= 0;
    bool newBest = false;
    CRoomStats* record = g_ActProfile ? g_ActProfile->GetCurrentRoomStats() : nullptr;
    if (g_ReplayStep == -1 && record)
        newBest = record->RecordAttempt(roomSolved, room.collectedStars, room.GetTotalStars(), room.GetNMoves(),
                                        room.movesRecord);
    // A best result that the profile cannot write is not treated as new, so it is not sent either.
    if (!g_ActProfile || !g_ActProfile->CanWrite())
        newBest = false;
    // Needs both the caller's word and the room's own state: a restart passes false, so even a
    // solved room then starts no film, sending or next mission.
    if (solved && roomSolved) {
        // The film's name comes from the room file: one outside the game's folders is missing.
        if (!room.successVideo.empty() && host && platform::ContentNameOpens(room.successVideo))
            host->PlayVideo(room.successVideo);
        CMissionNode* current = g_CurrentMissionNode;
        if (IsDefault() && newBest && g_Settings && g_Settings->autoSend && current && !current->intro) {
            // Points at the profile's record, not at the room, so it remains usable after the room
            // is gone. The actual sending happens in later updates.
            sendingRecord = record;
            sendingActive = true;
            // Both flags are reset for each sending; left over from an earlier one, they would
            // skip the overlay or keep the step from running.
            sendingOverlayDrawn = false;
            sendingFinished = false;
        }
        // Considers the first child alone, and queues it only if its file exists and it is not
        // passed yet.
        if (room.autoEnterNextRoom && current && !current->children.empty()) {
            CMissionNode* next = current->children.front().get();
            next->CheckRoomFiles();
            if (next->roomExists && !next->IsPassed()) {
                // A flag still set from the previous mission would start the next one without its
                // loading screen.
                loadingScreenDrawn = false;
                QueueMission(next);
            }
        }
    }
    if (!keepSounds) {
        if (host)
            host->SetMode(sm_campaign);
        // The room view deletes the room when it leaves room play; without one it goes here.
        g_ActRoom.reset();
        // Runs after the attempt has been recorded, so the campaign is evaluated with the new
        // result. A restart skips this and stays in room mode.
        Evaluate();
    } else {
        g_ActRoom.reset();
    }
}

// Setting sendingFinished stops Update from calling SendResultStep again, while sendingActive
// stays set until the dialog is answered.
void CCampaign::ShowSendingMessage(const std::string& text) {
    sendingFinished = true;
    messageOpen = true;
    if (host && host->HasMainDialog())
        host->ShowMessage(text + " " + Text("DISABLING_AUTOSEND"), kSendingDialog, this);
}

// Logs in, posts the record and logs out within a single call. Returns true only when the login
// fails, which makes Update stop there; a failed post shows its message but returns false.
bool CCampaign::SendResultStep() {
    // The requests below hold up the update until they are answered, so the overlay has to be on
    // the screen first.
    if (!sendingOverlayDrawn) {
        if (host)
            host->MarkDirty();
        return false;
    }
    COnlineService service;
    std::string serviceProfile;
    switch (service.Login(serviceProfile)) {
        case or_cannot_connect:
            ShowSendingMessage(Text("CANNOTCONNECT"));
            return true;
        case or_server_error:
            ShowSendingMessage(Text("SERVERERR"));
            return true;
        case or_not_logged_in:
            ShowSendingMessage(Text("WRONGINFO") + " " + Text("RETRIEVEPASSWD"));
            return true;
        default:
            break;
    }
    bool shown = false;
    if (sendingRecord) {
        std::string room = sendingRecord->roomName;
        // Cuts the first ".txt" found at index 4 or later: "Stopper.txt" becomes "Stopper". This
        // works on a copy, so the record keeps its name.
        const size_t at = room.find(".txt", 4);
        if (at != std::string::npos)
            room.erase(at, 4);
        SSolutionItem item{room, std::string()};
        EncryptWithResultPassphrase(*sendingRecord, item.encryptedSolution);
        switch (service.PostSolution(item)) {
            case or_cannot_connect:
                ShowSendingMessage(Text("CANNOTCONNECT"));
                shown = true;
                break;
            case or_server_error:
                ShowSendingMessage(Text("SERVERERR"));
                shown = true;
                break;
            case or_solution_rejected:
                ShowSendingMessage(FormatWithTitle(Text("SOLUTION_NOT_ACCEPTED"),
                                                   g_TextTable ? g_TextTable->GetRoomTitle(room) : room));
                shown = true;
                break;
            default:
                break;
        }
    }
    // Reached after every post, successful or not, since the login had succeeded by then.
    service.Logout();
    // With a message open, the sending state is left for the dialog's answer to clear.
    if (!shown) {
        sendingActive = false;
        sendingRecord = nullptr;
    }
    return false;
}

void CCampaign::DrawLoadingScreen(const CMissionNode& node) {
    // Custom campaigns, and a missing text table, get '?', which shares its text with 'r'. A kind
    // not listed below leaves the format empty, and the box is drawn without text.
    const char kind = IsDefault() && g_TextTable ? g_TextTable->GetRoomType(node.name) : '?';
    std::string formatKey;
    switch (kind) {
        case 'r':
        case '?':
            formatKey = "LOADING_MISSION_R";
            break;
        case 'b':
            formatKey = "LOADING_MISSION_B";
            break;
        case 'f':
            formatKey = "LOADING_MISSION_F";
            break;
        case 'i':
            formatKey = "LOADING_MISSION_I";
            break;
        case 't':
            formatKey = "LOADING_MISSION_T";
            break;
        default:
            break;
    }
    // For kind 'i' the title is looked up by the cluster's name when there is a cluster; if no
    // title is found, the node's own name is shown.
    std::string title = RoomTitle(*this, kind == 'i' && node.cluster ? node.cluster->name : node.name);
    if (title.empty())
        title = node.name;
    DrawTextBox(host, FormatWithTitle(formatKey.empty() ? std::string() : Text(formatKey), title),
                CColor(0, 0, 0, 255));
}

// Draws the box but does not set sendingOverlayDrawn, the flag SendResultStep waits for.
void CCampaign::DrawSendingOverlay() {
    DrawTextBox(host, Text("AUTOSENDINGRESULT"), CColor(0, 0, 0, 255));
}
