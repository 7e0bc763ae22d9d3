/*
 * Dispatches input, updates and drawing over a tree of widgets whose handlers may change that tree
 * while it is being walked. Mouse events settle the hover and the capture first, then reach their
 * target in its own coordinates. Walks and dispatches hold widgets through Watch and
 * WatchedChildren, which register their pointers with the manager; DisownWidget nulls those along
 * with the manager's own references. DispatchScope counts nested dispatches, and the outermost one
 * frees what SafeDeleteWidget queued. Focus requests and hit tests share IsInputAllowed, which
 * applies the modal stack.
 */
#include "framework/widget_manager.h"

#include <algorithm>

#include "framework/cursor.h"
#include "framework/graphics.h"
#include "framework/image.h"

namespace Sexy {
namespace {

// The chain of containers from the root down to `widget`, both included.
std::vector<const WidgetContainer*> AncestorChain(const Widget* widget) {
    std::vector<const WidgetContainer*> chain;
    for (const WidgetContainer* node = widget; node; node = node->GetParent())
        chain.push_back(node);
    // Root first, so that two chains can be compared index by index until they part.
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// The index doubles as z-order, since later children are drawn over earlier ones; -1 means not a
// child.
int IndexOfChild(const WidgetContainer& parent, const WidgetContainer* child) {
    const std::vector<Widget*>& children = parent.GetChildren();
    auto it = std::find(children.begin(), children.end(), child);
    return it == children.end() ? -1 : int(it - children.begin());
}

bool HasInsets(const Insets& insets) {
    return insets.mLeft != 0 || insets.mTop != 0 || insets.mRight != 0 || insets.mBottom != 0;
}

Rect Inset(const Rect& rect, const Insets& insets) {
    return Rect(rect.mX + insets.mLeft, rect.mY + insets.mTop, rect.mWidth - insets.mLeft - insets.mRight,
                rect.mHeight - insets.mTop - insets.mBottom);
}

void ClearDirtyMarks(WidgetContainer& container) {
    container.mDirty = false;
    for (Widget* child : container.GetChildren())
        ClearDirtyMarks(*child);
}

}  // namespace

// A pointer that the manager clears when its widget leaves the tree or dies, so that a dispatch
// can tell whether the widget it is about to call is still there.
class WidgetManager::Watch {
public:
    Watch(WidgetManager& manager, WidgetContainer* target) : mManager(manager), mTarget(target) {
        // The manager stores the address of mTarget, not the widget, so this object must stay
        // where it is; that is why it cannot be copied.
        mManager.mWatches.push_back(&mTarget);
    }
    ~Watch() { std::erase(mManager.mWatches, &mTarget); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    WidgetContainer* get() const { return mTarget; }
    // Only for a Watch made from a Widget. UpdateTree and DrawTree also watch the manager itself,
    // which is a container but no Widget, and read that one with get().
    Widget* widget() const { return static_cast<Widget*>(mTarget); }

private:
    WidgetManager& mManager;
    WidgetContainer* mTarget;
};

// A snapshot of a container's children whose entries the manager clears as they leave the tree
// or die (an address freed during the walk may come back as a new widget).
class WidgetManager::WatchedChildren {
public:
    // Entries are nulled in place and the vector never changes size, so iterating over it stays
    // valid. Children added during the walk wait for the next one.
    WatchedChildren(WidgetManager& manager, const WidgetContainer& container)
        : mManager(manager), mChildren(container.GetChildren().begin(), container.GetChildren().end()) {
        mManager.mWatchedLists.push_back(&mChildren);
    }
    ~WatchedChildren() { std::erase(mManager.mWatchedLists, &mChildren); }
    WatchedChildren(const WatchedChildren&) = delete;
    WatchedChildren& operator=(const WatchedChildren&) = delete;
    const std::vector<WidgetContainer*>& get() const { return mChildren; }

private:
    WidgetManager& mManager;
    std::vector<WidgetContainer*> mChildren;
};

WidgetManager::DispatchScope::DispatchScope(WidgetManager& manager) : mManager(manager) {
    ++mManager.mDispatchDepth;
}

WidgetManager::DispatchScope::~DispatchScope() {
    if (--mManager.mDispatchDepth == 0)
        mManager.FlushDeletions();
}

WidgetManager::WidgetManager() {
    mWidgetManager = this;
}

WidgetManager::~WidgetManager() {
    // The tree is emptied while the focus, modal and watch lists still exist, because leaving
    // widgets call DisownWidget, which uses them.
    RemoveAllWidgets();
    mPendingDeletes.clear();
    mWidgetManager = nullptr;
}

void WidgetManager::SetSize(int width, int height) {
    mWidth = width;
    mHeight = height;
    MarkDirty();
}

// ---- focus and modality ---------------------------------------------------------------------

bool WidgetManager::IsInputAllowed(const Widget* widget) const {
    if (!widget || widget->GetWidgetManager() != this)
        return false;
    const Widget* modal = GetBaseModal();
    if (!modal)
        return true;
    std::vector<const WidgetContainer*> widgetChain = AncestorChain(widget);
    std::vector<const WidgetContainer*> modalChain = AncestorChain(modal);
    // Counts the leading nodes both chains share; the three outcomes below depend on which chain,
    // if either, ran out first.
    size_t common = 0;
    while (common < widgetChain.size() && common < modalChain.size() && widgetChain[common] == modalChain[common])
        ++common;
    if (common == modalChain.size())
        return true;  // the modal widget itself or one of its descendants
    if (common == widgetChain.size() || common == 0)
        return false;  // a container that holds the modal widget, or another tree
    // Both chains go on below the fork, so the order of the two siblings there decides. With the
    // modal widget inside child 1 of the root, a widget inside child 2 gets input and one inside
    // child 0 does not.
    const WidgetContainer& fork = *widgetChain[common - 1];
    return IndexOfChild(fork, widgetChain[common]) > IndexOfChild(fork, modalChain[common]);
}

bool WidgetManager::SetFocus(Widget* widget) {
    // Asking again for the current focus calls no handler. Null passes both checks, clears the
    // focus and returns false.
    if (widget && widget == mFocusWidget)
        return true;
    if (widget && !IsInputAllowed(widget)) {
        if (widget->GetWidgetManager() == this && !mModalStack.empty())
            mModalStack.back().mFocusToRestore = widget;
        return false;
    }
    // Declared before the Watch and so destroyed after it: queued deletions run once the watch is
    // unregistered.
    DispatchScope scope(*this);
    Watch next(*this, widget);
    Widget* previous = mFocusWidget;
    // Cleared before LostFocus, so that a SetFocus made by that handler is recognised below and
    // wins over this one.
    mFocusWidget = nullptr;
    if (previous)
        previous->LostFocus();
    // The old focus may have moved the focus itself, or removed the new one, while losing it.
    if (mFocusWidget || !next.get())
        return mFocusWidget == widget && widget;
    mFocusWidget = next.widget();
    mFocusWidget->GotFocus();
    // GotFocus may have passed the focus on, so the result is compared afresh.
    return mFocusWidget == widget;
}

void WidgetManager::AddBaseModal(Widget* widget) {
    if (!widget || widget->GetWidgetManager() != this)
        return;
    // Keeps a widget on the stack at most once. If it was the top and held the focus, the removal
    // gives the focus back first, so the new entry records the earlier holder and not the modal
    // widget itself.
    RemoveBaseModal(widget);
    mModalStack.push_back({widget, mFocusWidget});
    // A focus inside the new modal widget or above it stays. No focus at all counts as not
    // allowed, so the modal widget takes it then too.
    if (!IsInputAllowed(mFocusWidget))
        SetFocus(widget);
    // The widget under the pointer may now be blocked, so the hover is looked up again without
    // waiting for a mouse move. During a capture the hover is left to MouseMove.
    if (mMouseInWindow && !mCaptureWidget)
        SetOverWidget(GetWidgetAt(mMousePos.mX, mMousePos.mY));
}

void WidgetManager::RemoveBaseModal(Widget* widget) {
    auto it = std::find_if(mModalStack.begin(), mModalStack.end(),
                           [widget](const ModalEntry& entry) { return entry.mWidget == widget; });
    if (it == mModalStack.end())
        return;
    bool wasTop = it + 1 == mModalStack.end();
    // With X focused, pushing A and then B gives the entries {A, X} and {B, A}. Removing A first
    // turns the other into {B, X}, so B does not later restore the focus to a widget that is no
    // longer modal.
    Widget* restore = it->mFocusToRestore;
    // A modal widget above this one inherits the focus to restore.
    if (!wasTop)
        (it + 1)->mFocusToRestore = restore;
    // Erased before the focus is restored, because SetFocus and IsInputAllowed must judge by the
    // modal widget that is now on top.
    mModalStack.erase(it);
    if (!wasTop)
        return;
    // No focus counts as inside, which covers DisownWidget: it has already cleared the focus of
    // the leaving widget when it calls here. A focus held elsewhere, such as in a widget above the
    // modal one, is left alone.
    bool focusWasInside = !mFocusWidget;
    for (const WidgetContainer* node = mFocusWidget; node && !focusWasInside; node = node->GetParent())
        focusWasInside = node == widget;
    if (focusWasInside)
        SetFocus(IsInputAllowed(restore) ? restore : nullptr);
    if (mMouseInWindow && !mCaptureWidget)
        SetOverWidget(GetWidgetAt(mMousePos.mX, mMousePos.mY));
}

void WidgetManager::DisownWidget(Widget* widget) {
    if (!widget)
        return;
    // Watches and lists are cleared before any handler below runs, so a dispatch further up the
    // call stack finds null instead of this widget.
    for (WidgetContainer** watched : mWatches) {
        if (*watched == widget)
            *watched = nullptr;
    }
    for (std::vector<WidgetContainer*>* list : mWatchedLists)
        std::replace(list->begin(), list->end(), static_cast<WidgetContainer*>(widget),
                     static_cast<WidgetContainer*>(nullptr));
    // The hover and the capture end without MouseLeave or a release being sent to the widget.
    if (mOverWidget == widget) {
        widget->mIsOver = false;
        mOverWidget = nullptr;
    }
    if (mCaptureWidget == widget) {
        widget->mIsDown = false;
        mCaptureWidget = nullptr;
        mCaptureButtons = 0;
    }
    // Must precede RemoveBaseModal below, which could otherwise hand the focus back to the widget
    // that is leaving.
    for (ModalEntry& entry : mModalStack) {
        if (entry.mFocusToRestore == widget)
            entry.mFocusToRestore = nullptr;
    }
    if (mFocusWidget == widget) {
        mFocusWidget = nullptr;
        // Safe from a destructor too: the call then reaches only the base's handler.
        widget->LostFocus();
    }
    // A modal widget that leaves the tree takes its place on the stack with it.
    if (std::any_of(mModalStack.begin(), mModalStack.end(),
                    [widget](const ModalEntry& entry) { return entry.mWidget == widget; })) {
        RemoveBaseModal(widget);
    }
}

// ---- deferred deletion ----------------------------------------------------------------------

void WidgetManager::SafeDeleteWidget(std::unique_ptr<Widget> widget) {
    if (!widget)
        return;
    if (WidgetContainer* parent = widget->GetParent())
        parent->RemoveWidget(widget.get());
    // Outside a dispatch the widget is not queued and dies with the parameter when this method
    // returns.
    if (mDispatchDepth > 0)
        mPendingDeletes.push_back(std::move(widget));
}

void WidgetManager::FlushDeletions() {
    // A destructor can start a dispatch of its own, for example when a modal widget dies and the
    // focus is restored. Its scope ends at depth zero and calls here again; the outer loop then
    // picks up whatever it queued.
    if (mFlushingDeletions)
        return;
    mFlushingDeletions = true;
    // Destructors may queue further deletions.
    while (!mPendingDeletes.empty()) {
        // The batch is moved to a local vector because destructors may append to mPendingDeletes,
        // which must not happen to a vector that is being cleared.
        std::vector<std::unique_ptr<Widget>> pending;
        pending.swap(mPendingDeletes);
        pending.clear();
    }
    mFlushingDeletions = false;
}

// ---- mouse ----------------------------------------------------------------------------------

namespace {

// The topmost widget under a point given in `container`'s coordinates.
Widget* FindWidgetAt(const WidgetContainer& container, int x, int y, int* localX, int* localY) {
    const std::vector<Widget*>& children = container.GetChildren();
    Rect insetArea = Inset(Rect(0, 0, container.mWidth, container.mHeight), container.mClipInsets);
    // Back to front, the reverse of the drawing order, so the first hit is the topmost one.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Widget& child = **it;
        if (!child.mVisible)
            continue;
        // The same condition by which DrawTree clips to the insets, so a part that is not drawn
        // there cannot be hit either.
        if (child.mClipToParentInsets && HasInsets(container.mClipInsets) && !insetArea.Contains(x, y))
            continue;
        // A point (50, 40) over a child at (30, 10) becomes (20, 30) in that child.
        int cx = x - child.mX;
        int cy = y - child.mY;
        bool inside = child.Contains(cx, cy);
        // A child that does not clip may have descendants outside its own bounds, so they are
        // searched even when the point misses the child.
        if (inside || !child.mClip) {
            if (Widget* hit = FindWidgetAt(child, cx, cy, localX, localY))
                return hit;
        }
        // Tested after the descendants, which lie on top. A child with mMouseVisible off lets the
        // point through to what is behind it, yet its descendants can still be hit.
        if (inside && child.mMouseVisible) {
            *localX = cx;
            *localY = cy;
            return *it;
        }
    }
    return nullptr;
}

}  // namespace

Widget* WidgetManager::GetWidgetAt(int x, int y, int* localX, int* localY) const {
    int lx = 0, ly = 0;
    Widget* hit = FindWidgetAt(*this, x, y, &lx, &ly);
    // A blocked widget still covers what lies beneath it: the result is null, not the next allowed
    // widget below.
    if (hit && !IsInputAllowed(hit))
        hit = nullptr;
    if (localX)
        *localX = hit ? lx : 0;
    if (localY)
        *localY = hit ? ly : 0;
    return hit;
}

void WidgetManager::SetOverWidget(Widget* widget) {
    if (widget == mOverWidget)
        return;
    DispatchScope scope(*this);
    Watch next(*this, widget);
    Widget* previous = mOverWidget;
    // Cleared before MouseLeave so that a hover set by that handler is noticed below and kept.
    mOverWidget = nullptr;
    if (previous) {
        previous->mIsOver = false;
        // The cursor is reset before the handler runs, so a kind that MouseLeave chooses itself is
        // not overwritten.
        if (previous->mHandCursor)
            SetCursor(CURSOR_POINTER);
        previous->MouseLeave();
    }
    if (next.get() && !mOverWidget) {
        mOverWidget = next.widget();
        mOverWidget->mIsOver = true;
        if (mOverWidget->mHandCursor)
            SetCursor(CURSOR_HAND);
        mOverWidget->MouseEnter();
    }
}

void WidgetManager::MouseMove(int x, int y) {
    mMousePos = {x, y};
    mMouseInWindow = true;
    DispatchScope scope(*this);
    if (mCaptureWidget) {
        Watch capture(*this, mCaptureWidget);
        // During a capture only the capturing widget can be hovered; other widgets under the
        // pointer get no MouseEnter. The change of hover may remove the target, hence the Watch.
        SetOverWidget(GetWidgetAt(x, y) == mCaptureWidget ? mCaptureWidget : nullptr);
        if (Widget* target = capture.widget()) {
            Point origin = target->GetAbsPos();
            target->MouseDrag(x - origin.mX, y - origin.mY);
        }
        return;
    }
    SetOverWidget(GetWidgetAt(x, y));
    if (mOverWidget) {
        Point origin = mOverWidget->GetAbsPos();
        mOverWidget->MouseMove(x - origin.mX, y - origin.mY);
    }
}

void WidgetManager::MouseDown(int x, int y, int clickCount) {
    mMousePos = {x, y};
    mMouseInWindow = true;
    DispatchScope scope(*this);
    // A further button pressed during a capture goes to the same widget, wherever the pointer is.
    if (!mCaptureWidget) {
        SetOverWidget(GetWidgetAt(x, y));
        mCaptureWidget = mOverWidget;
        mCaptureButtons = 0;
    }
    if (!mCaptureWidget)
        return;
    mCaptureButtons |= 1 << ButtonOfClickCount(clickCount);
    // SetFocus runs focus handlers, which may remove the widget; the press is then dropped. A
    // disabled widget is only denied the focus here and still gets the press.
    Watch target(*this, mCaptureWidget);
    // Only widgets that want the focus take it from a click: a click on a button leaves the
    // keyboard with whoever had it.
    if (mCaptureWidget->WantsFocus() && !mCaptureWidget->mDisabled)
        SetFocus(mCaptureWidget);
    if (Widget* widget = target.widget()) {
        widget->mIsDown = true;
        Point origin = widget->GetAbsPos();
        widget->MouseDownClicks(x - origin.mX, y - origin.mY, clickCount);
    }
}

void WidgetManager::MouseUp(int x, int y, int clickCount) {
    mMousePos = {x, y};
    mMouseInWindow = true;
    DispatchScope scope(*this);
    Widget* widget = mCaptureWidget;
    if (widget) {
        mCaptureButtons &= ~(1 << ButtonOfClickCount(clickCount));
        // With two buttons held, the first release leaves one bit set and the capture stays. The
        // last one ends it before the handler runs, so the handler already sees mIsDown false and
        // no capture.
        if (mCaptureButtons == 0) {
            mCaptureWidget = nullptr;
            widget->mIsDown = false;
        }
    } else {
        // A release without its press (it happened before the window had the mouse).
        widget = GetWidgetAt(x, y);
    }
    Watch target(*this, widget);
    if (widget) {
        Point origin = widget->GetAbsPos();
        widget->MouseUpClicks(x - origin.mX, y - origin.mY, clickCount);
    }
    // The handler may have moved, hidden or removed widgets, so the hover is looked up again.
    if (!mCaptureWidget)
        SetOverWidget(GetWidgetAt(mMousePos.mX, mMousePos.mY));
}

void WidgetManager::MouseWheel(int delta) {
    DispatchScope scope(*this);
    if (mFocusWidget)
        mFocusWidget->MouseWheel(delta);
}

void WidgetManager::MouseExit() {
    mMouseInWindow = false;
    // A capturing widget keeps its hover state until the next move or the last release.
    if (!mCaptureWidget)
        SetOverWidget(nullptr);
}

void WidgetManager::SetCursor(int cursorKind) {
    mCursor = cursorKind;
    if (mCursorHandler)
        mCursorHandler(cursorKind);
}

// ---- keyboard -------------------------------------------------------------------------------

bool WidgetManager::IsKeyDown(KeyCode key) const {
    return key > 0 && key < kKeyCodeCount && mKeyDown[size_t(key)];
}

void WidgetManager::KeyDown(KeyCode key) {
    // Recorded before the dispatch, so IsKeyDown is already true inside the handler. A code
    // outside the table is not recorded but still reaches the focus.
    if (key > 0 && key < kKeyCodeCount)
        mKeyDown[size_t(key)] = true;
    DispatchScope scope(*this);
    if (mFocusWidget)
        mFocusWidget->KeyDown(key);
}

void WidgetManager::KeyUp(KeyCode key) {
    if (key > 0 && key < kKeyCodeCount)
        mKeyDown[size_t(key)] = false;
    DispatchScope scope(*this);
    if (mFocusWidget)
        mFocusWidget->KeyUp(key);
}

void WidgetManager::KeyChar(char c) {
    DispatchScope scope(*this);
    if (mFocusWidget)
        mFocusWidget->KeyChar(c);
}

void WidgetManager::SetModifiers(bool shift, bool control, bool alt) {
    // Only the table changes; the focus widget gets no KeyDown or KeyUp for it.
    mKeyDown[KEYCODE_SHIFT] = shift;
    mKeyDown[KEYCODE_CONTROL] = control;
    mKeyDown[KEYCODE_MENU] = alt;
}

void WidgetManager::ReleaseAllInput() {
    mKeyDown.fill(false);
    // The capture is dropped without calling the widget. A release that still arrives is treated
    // by MouseUp as one without a press.
    if (mCaptureWidget) {
        mCaptureWidget->mIsDown = false;
        mCaptureWidget = nullptr;
        mCaptureButtons = 0;
    }
}

// ---- update and draw ------------------------------------------------------------------------

void WidgetManager::UpdateFrame() {
    DispatchScope scope(*this);
    UpdateTree(*this);
}

void WidgetManager::UpdateTree(WidgetContainer& container) {
    // A child removed or destroyed by an earlier update is skipped; so is everything once the
    // container itself is gone.
    Watch parent(*this, &container);
    WatchedChildren children(*this, container);
    for (WidgetContainer* entry : children.get()) {
        if (!parent.get())
            return;
        Widget* child = static_cast<Widget*>(entry);
        if (!child || !child->mVisible)
            continue;
        Watch current(*this, child);
        child->Update();
        // Visibility was tested before Update, so a child that hides itself there still has its
        // descendants updated in this step.
        if (current.get())
            UpdateTree(*current.get());
    }
}

bool WidgetManager::DrawScreen(Image& frame, bool force) {
    if (!mDirty && !force)
        return false;
    DispatchScope scope(*this);
    Rect screen(0, 0, frame.GetWidth(), frame.GetHeight());
    // The frame starts black; a widget that covers it whole with opaque pixels takes the fill back.
    frame.DeferFill(Color(0, 0, 0, 255).ToArgb());
    Graphics g(&frame);
    g.SetClipRect(screen);
    // Cleared before the walk, so that a mark found on the root afterwards must have been set
    // while drawing.
    mDirty = false;
    DrawTree(*this, g, screen);
    // Marks set while drawing (an animation asking for the next frame) stay for the next pass.
    bool dirtyDuringDraw = mDirty;
    // This also wipes marks that single widgets got while drawing; the root's mark, put back
    // below, is what makes the next call draw.
    ClearDirtyMarks(*this);
    mDirty = dirtyDuringDraw;
    return true;
}

void WidgetManager::DrawTree(WidgetContainer& container, Graphics& g, const Rect& clip) {
    Watch parent(*this, &container);
    // In frame coordinates, as all clips here are: the translation of g is the container's origin.
    Rect insetArea =
        Inset(Rect(int(g.mTransX), int(g.mTransY), container.mWidth, container.mHeight), container.mClipInsets);
    WatchedChildren children(*this, container);
    for (WidgetContainer* entry : children.get()) {
        if (!parent.get())
            return;
        Widget* child = static_cast<Widget*>(entry);
        if (!child || !child->mVisible)
            continue;
        Rect childClip = clip;
        if (child->mClipToParentInsets && HasInsets(container.mClipInsets))
            childClip = childClip.Intersection(insetArea);
        // With g translated by (100, 50), a 30 x 40 child at (10, 20) covers (110, 70, 30, 40).
        Rect childRect(int(g.mTransX) + child->mX, int(g.mTransY) + child->mY, child->mWidth, child->mHeight);
        if (child->mClip)
            childClip = childClip.Intersection(childRect);
        // Skipping a clipping child skips its whole subtree. One that does not clip is still drawn
        // and walked.
        if (childClip.IsEmpty() && child->mClip)
            continue;
        // Draw, the descendants and the overlay each start from their own context made from g, so
        // a colour or translation that one sets does not reach the next.
        Graphics childGraphics(g);
        childGraphics.Translate(float(child->mX), float(child->mY));
        childGraphics.SetClipRect(childClip);
        Watch current(*this, child);
        child->Draw(&childGraphics);
        if (!current.get())
            continue;
        Graphics treeGraphics(g);
        treeGraphics.Translate(float(child->mX), float(child->mY));
        treeGraphics.SetClipRect(childClip);
        DrawTree(*current.get(), treeGraphics, childClip);
        if (!current.get())
            continue;
        // The overlay comes after the descendants and covers them, but siblings later in the list
        // are drawn over it.
        Graphics overlayGraphics(g);
        overlayGraphics.Translate(float(child->mX), float(child->mY));
        overlayGraphics.SetClipRect(childClip);
        current.widget()->DrawOverlay(&overlayGraphics);
    }
}

}  // namespace Sexy
