// A room view for the campaign's tests: a fixed screen size, and every request written down.
#pragma once

#include <string>
#include <vector>

#include "menus/campaign/campaign_host.h"

// The arguments of one ShowMessage call. The listener is only noted, neither owned nor called, so
// a test that wants an answer must call it itself.
struct SShownMessage {
    std::string text;
    int dialogId = 0;
    CMessageListener* listener = nullptr;
};

// Answers come from the public fields, which a test sets beforehand; requests end up in other
// fields to be checked afterwards. Nothing is carried out: PlayVideo merely notes the path.
class CCampaignHostDouble : public CCampaignHost {
public:
    int GetViewWidth() const override { return width; }
    int GetViewHeight() const override { return height; }
    void MarkDirty() override { ++dirtyMarks; }
    // Modes are appended, so their order and repeats stay visible, while the cursor below keeps
    // just the last kind.
    void SetMode(int mode) override { modes.push_back(mode); }
    void SetCursorKind(int kind) override { cursor = kind; }
    bool IsEditorView() const override { return false; }
    bool HasMainDialog() const override { return mainDialog; }
    // Compares names exactly, case included; with the list left empty no bonus is available.
    bool IsBonusAvailable(const std::string& bonus) override {
        for (const std::string& b : bonuses)
            if (b == bonus)
                return true;
        return false;
    }
    void RefreshBonusCounts(int gained, int total) override {
        starsGained = gained;
        starsTotal = total;
    }
    int CountJokers() override { return jokers; }
    void ShowMessage(const std::string& text, int dialogId, CMessageListener* listener) override {
        messages.push_back({text, dialogId, listener});
    }
    void RequestBonusPage() override { bonusPageRequested = true; }
    void PlayVideo(const std::string& path) override { videos.push_back(path); }
    void SetWindowCaption(const std::string& text) override { caption = text; }
    void SetInterfaceActive(bool active) override { interfaceActive = active; }

    int width = 800, height = 600;
    int dirtyMarks = 0;
    std::vector<int> modes;
    int cursor = -1;
    bool mainDialog = false;
    std::vector<std::string> bonuses;
    int jokers = 0;
    // Starting at -1 tells a refresh with zero stars from no refresh at all.
    int starsGained = -1, starsTotal = -1;
    std::vector<SShownMessage> messages;
    bool bonusPageRequested = false;
    std::vector<std::string> videos;
    std::string caption;
    bool interfaceActive = true;
};
