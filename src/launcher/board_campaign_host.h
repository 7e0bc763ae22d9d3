// The campaign map's and the profiles' view of the game around them: the room view for the screen,
// the window for the caption, the slideshow player for videos, the main menu's dialog for bonuses,
// jokers and messages, and the in-room interface.
#pragma once

#include "framework/dialog_listener.h"
#include "launcher/session_control.h"
#include "menus/campaign/campaign_host.h"

class CBoard;

class CBoardCampaignHost : public CCampaignHost {
public:
    // The room view is observed; it outlives the host's users (campaign and profile).
    CBoardCampaignHost(CBoard* board, SSessionRequest sessions);

    int GetViewWidth() const override;
    int GetViewHeight() const override;
    void MarkDirty() override;
    // Opening room play also begins the session recording or replay that the command line asked for.
    void SetMode(int mode) override;
    void SetCursorKind(int kind) override;
    bool IsEditorView() const override;

    bool HasMainDialog() const override;
    bool IsBonusAvailable(const std::string& bonus) override;
    void RefreshBonusCounts(int starsGained, int starsTotal) override;
    int CountJokers() override;
    void ShowMessage(const std::string& text, int dialogId, CMessageListener* listener) override;
    void RequestBonusPage() override;

    void PlayVideo(const std::string& path) override;
    void SetWindowCaption(const std::string& text) override;
    void SetInterfaceActive(bool active) override;

private:
    // The menu's message boxes answer a framework listener; the campaign listens for its own kind.
    struct SAnswerForwarder : Sexy::DialogListener {
        void DialogButtonDepress(int dialogId, int button) override;
        CBoard* board = nullptr;
        CMessageListener* listener = nullptr;
    };

    CBoard* board = nullptr;
    SAnswerForwarder answers;
    SSessionRequest sessions;
};
