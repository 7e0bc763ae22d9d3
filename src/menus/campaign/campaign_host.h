// What the campaign map and the profile panel need of the room view and of the main menu dialog
// that it holds. The room view (CBoard) implements it; tests give a recording stand-in.
#pragma once

#include <string>
#include "app/screen_mode.h"

// Receives the answer to a message that the host showed.
class CMessageListener {
public:
    virtual ~CMessageListener() = default;
    virtual void DialogButtonDepress(int dialogId, int button) = 0;
};

// Cursor kinds of the room view.
enum ECursorKind { ck_pointer = 0, ck_hand = 1, ck_dragging = 2 };

class CCampaignHost {
public:
    virtual ~CCampaignHost() = default;

    // The room view's size in pixels (the screen size of the map).
    virtual int GetViewWidth() const = 0;
    virtual int GetViewHeight() const = 0;
    // Marks the view for redrawing.
    virtual void MarkDirty() = 0;
    virtual void SetMode(int mode) = 0;
    virtual void SetCursorKind(int kind) = 0;
    // The view was made for the room editor: no music, and solved rooms are not left.
    virtual bool IsEditorView() const = 0;

    // The main menu dialog. Without it no bonus is available, no joker counted and no message shown.
    virtual bool HasMainDialog() const = 0;
    virtual bool IsBonusAvailable(const std::string& bonus) = 0;
    virtual void RefreshBonusCounts(int starsGained, int starsTotal) = 0;
    virtual int CountJokers() = 0;
    // A modal message with one "OK" button; the answer goes to the listener with the dialog id.
    virtual void ShowMessage(const std::string& text, int dialogId, CMessageListener* listener) = 0;
    // Asks the main menu to open on its bonus page.
    virtual void RequestBonusPage() = 0;

    // Full-screen video of the slideshow player.
    virtual void PlayVideo(const std::string& path) = 0;
    // The window caption: the bare title, followed by the text when it is not empty.
    virtual void SetWindowCaption(const std::string& text) = 0;
    // The in-room interface takes input (off for intro rooms).
    virtual void SetInterfaceActive(bool active) = 0;
};
