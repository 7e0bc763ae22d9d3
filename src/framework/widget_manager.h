// The root of the widget tree. It routes input (mouse to the widget under the pointer or to the
// one holding the capture, keys and wheel to the focus), keeps the modal stack, runs the update
// walk and draws the tree into a frame.
//
// Handlers may change the tree while they run: a widget removed or destroyed during a dispatch
// gets no further event from it, and SafeDeleteWidget defers a deletion until the outermost
// dispatch or update has returned.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "framework/key_codes.h"
#include "framework/widget.h"

namespace Sexy {

class Image;

class WidgetManager : public WidgetContainer {
public:
    WidgetManager();
    ~WidgetManager() override;

    void SetSize(int width, int height);

    // Keyboard focus. Null clears it. A widget behind the top modal widget cannot take the
    // focus: it is kept as the focus to restore when that modal widget goes. Returns whether
    // `widget` has the focus now.
    bool SetFocus(Widget* widget);
    Widget* GetFocus() const { return mFocusWidget; }

    // The modal stack: while a modal widget is present, only it, its descendants and widgets
    // above it in z-order receive input. Pushing gives it the focus; removing it restores the
    // focus that was current before.
    void AddBaseModal(Widget* widget);
    void RemoveBaseModal(Widget* widget);
    Widget* GetBaseModal() const { return mModalStack.empty() ? nullptr : mModalStack.back().mWidget; }
    // Whether input may reach `widget` under the current modal stack.
    bool IsInputAllowed(const Widget* widget) const;

    // Takes the widget off the tree at once and deletes it once no dispatch is running.
    void SafeDeleteWidget(std::unique_ptr<Widget> widget);

    // Input, in screen coordinates (the window's client area).
    void MouseMove(int x, int y);
    void MouseDown(int x, int y, int clickCount);
    void MouseUp(int x, int y, int clickCount);
    void MouseWheel(int delta);
    // The pointer left the window.
    void MouseExit();
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void KeyChar(char c);

    // The mouse cursor kind (CursorKind) that widgets ask for. Entering a widget with the hand
    // cursor on shows the hand, leaving it the pointer; a widget may set another kind itself. The
    // application installs the handler that shows it.
    void SetCursor(int cursorKind);
    int GetCursor() const { return mCursor; }
    void SetCursorHandler(std::function<void(int)> handler) { mCursorHandler = std::move(handler); }

    bool IsKeyDown(KeyCode key) const;
    bool IsShiftDown() const { return IsKeyDown(KEYCODE_SHIFT); }
    bool IsControlDown() const { return IsKeyDown(KEYCODE_CONTROL); }
    bool IsAltDown() const { return IsKeyDown(KEYCODE_MENU); }
    // Takes the modifier keys' state from the window system (their presses may have gone to
    // another window).
    void SetModifiers(bool shift, bool control, bool alt);
    // Forgets held keys and buttons (the window lost the focus: their releases go elsewhere).
    void ReleaseAllInput();

    // The topmost widget that takes the mouse at a screen point, with the point in its coordinates.
    Widget* GetWidgetAt(int x, int y, int* localX = nullptr, int* localY = nullptr) const;
    Widget* GetOverWidget() const { return mOverWidget; }
    // The widget that got the press of the buttons now held; it receives their drags and releases.
    Widget* GetCaptureWidget() const { return mCaptureWidget; }

    // One update step: Update of every visible widget, parents first; then pending deletions.
    void UpdateFrame();
    // Draws the whole tree into `frame` when anything is dirty (or always with `force`), clears
    // every dirty mark and returns whether it drew.
    bool DrawScreen(Image& frame, bool force = false);

    // Called by widgets as they leave the tree or die.
    void DisownWidget(Widget* widget);

private:
    struct ModalEntry {
        Widget* mWidget;
        Widget* mFocusToRestore;
    };
    class Watch;
    class WatchedChildren;
    // Counts nested dispatches; deletions wait until the count is back at zero.
    class DispatchScope {
    public:
        explicit DispatchScope(WidgetManager& manager);
        ~DispatchScope();

    private:
        WidgetManager& mManager;
    };

    void UpdateTree(WidgetContainer& container);
    void DrawTree(WidgetContainer& container, Graphics& g, const Rect& clip);
    void SetOverWidget(Widget* widget);
    void FlushDeletions();

    Widget* mFocusWidget = nullptr;
    Widget* mOverWidget = nullptr;
    Widget* mCaptureWidget = nullptr;
    int mCaptureButtons = 0;  // bit per MouseButton held since the capture began
    std::vector<ModalEntry> mModalStack;
    std::vector<std::unique_ptr<Widget>> mPendingDeletes;
    std::vector<WidgetContainer**> mWatches;
    std::vector<std::vector<WidgetContainer*>*> mWatchedLists;
    int mDispatchDepth = 0;
    bool mFlushingDeletions = false;
    Point mMousePos;
    bool mMouseInWindow = false;
    int mCursor = 0;
    std::function<void(int)> mCursorHandler;
    std::array<bool, kKeyCodeCount> mKeyDown{};
};

}  // namespace Sexy
