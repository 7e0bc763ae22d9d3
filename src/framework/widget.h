// The widget tree: containers hold child widgets in z-order (back to front), each placed in its
// parent's coordinates. A container only observes its children: whoever creates a widget owns it,
// and a widget that is destroyed detaches itself from its parent, its children and the manager.
#pragma once

#include <initializer_list>
#include <vector>

#include "framework/color.h"
#include "framework/key_codes.h"
#include "framework/rect.h"

namespace Sexy {

class Graphics;
class Widget;
class WidgetManager;

// Margins inside a rectangle.
struct Insets {
    int mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
    Insets() = default;
    Insets(int left, int top, int right, int bottom) : mLeft(left), mTop(top), mRight(right), mBottom(bottom) {}
};

// The mouse buttons behind a signed click count: positive counts are the left button (2 is a
// double click), negative counts the right button, and 3 the middle button.
enum MouseButton { kMouseButtonLeft = 0, kMouseButtonRight = 1, kMouseButtonMiddle = 2 };
inline constexpr int kMiddleClickCount = 3;
MouseButton ButtonOfClickCount(int clickCount);
// The number of clicks (1, or 2 for a double click) of a signed click count.
int ClicksOfClickCount(int clickCount);
// The signed click count of a button pressed `clicks` times.
int ClickCountOf(MouseButton button, int clicks);

class WidgetContainer {
public:
    WidgetContainer() = default;
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;
    virtual ~WidgetContainer();

    // Adds on top of the z-order. Adding a child that is already here, or null, changes nothing;
    // a widget that belongs to another container moves here.
    virtual void AddWidget(Widget* widget);
    // Removing null or a widget that is not a child changes nothing.
    virtual void RemoveWidget(Widget* widget);
    // Takes every child off (none is deleted).
    virtual void RemoveAllWidgets();
    bool HasWidget(const Widget* widget) const;
    // Moves a child to the top of the z-order (drawn last, hit first).
    virtual void BringToFront(Widget* widget);
    virtual void BringToBack(Widget* widget);
    // Places `widget` directly above `other` (both children).
    virtual void PutInfront(Widget* widget, Widget* other);
    const std::vector<Widget*>& GetChildren() const { return mWidgets; }

    // Marks this container (and, through its parents, the screen) for redrawing.
    virtual void MarkDirty();
    // Marks this container and what lies beneath it (its parent), for translucent widgets.
    void MarkDirtyFull();
    // Marks every widget below this one as well.
    virtual void MarkAllDirty();

    // Called once per update step for every widget of the managed tree, parents before their
    // children (the manager walks the tree, so an override need not call the base). A hidden
    // widget and everything below it are paused.
    virtual void Update() {}
    virtual void Draw(Graphics* g);
    // Drawn after the children.
    virtual void DrawOverlay(Graphics* g);

    // Placement of this container in its parent's coordinates.
    Rect GetRect() const { return Rect(mX, mY, mWidth, mHeight); }
    // The position of this container on the screen.
    Point GetAbsPos() const;
    WidgetContainer* GetParent() const { return mParent; }
    WidgetManager* GetWidgetManager() const { return mWidgetManager; }
    bool IsDirty() const { return mDirty; }

    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;
    bool mDirty = false;
    // Children that opt in are clipped to this container's rectangle less these margins.
    Insets mClipInsets;

protected:
    friend class WidgetManager;
    friend class Widget;

    virtual void AddedToManager(WidgetManager* manager);
    virtual void RemovedFromManager(WidgetManager* manager);
    // The screen is redrawn when any widget is dirty; marks travel up to the manager.
    void PropagateDirty();
    // Visits `root` and every widget below it, parents first.
    template <class Visit>
    static void ForEachInSubtree(Widget& root, Visit&& visit);

    std::vector<Widget*> mWidgets;
    WidgetContainer* mParent = nullptr;
    WidgetManager* mWidgetManager = nullptr;
};

class Widget : public WidgetContainer {
public:
    Widget() = default;
    ~Widget() override;

    virtual void Resize(int x, int y, int width, int height);
    void Resize(const Rect& rect) { Resize(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }
    virtual void Move(int x, int y) { Resize(x, y, mWidth, mHeight); }
    virtual void SetVisible(bool visible);
    // A disabled widget still receives its input (and decides what to do with it), but never the
    // focus from a click.
    virtual void SetDisabled(bool disabled);

    // The colour table of the widget; an index outside it reads as opaque black.
    void SetColors(std::initializer_list<Color> colors);
    void SetColors(const int table[][3], int count);
    void SetColor(int index, const Color& color);
    const Color& GetColor(int index) const;
    const std::vector<Color>& GetColors() const { return mColors; }

    // Keyboard focus.
    virtual bool WantsFocus() { return false; }
    virtual void GotFocus() { mHasFocus = true; }
    virtual void LostFocus() { mHasFocus = false; }
    // Links the tab chain both ways: `next` becomes this widget's next neighbour and this widget
    // `next`'s previous one. Null unlinks.
    void SetTabNext(Widget* next);
    Widget* GetTabNext() const { return mTabNext; }
    Widget* GetTabPrev() const { return mTabPrev; }

    // Input, in this widget's coordinates. The click forms pass the signed click count; their
    // defaults split it and call the button forms, and MouseUp calls MouseUpXY.
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseMove(int /*x*/, int /*y*/) {}
    // A move while a button that went down on this widget is held (the widget has the capture).
    virtual void MouseDrag(int /*x*/, int /*y*/) {}
    virtual void MouseDownClicks(int x, int y, int clickCount);
    virtual void MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clicks*/) {}
    virtual void MouseUpClicks(int x, int y, int clickCount);
    virtual void MouseUp(int x, int y, int /*button*/, int /*clicks*/) { MouseUpXY(x, y); }
    virtual void MouseUpXY(int /*x*/, int /*y*/) {}
    // Wheel turns in notches, positive away from the user; sent to the focus.
    virtual void MouseWheel(int /*delta*/) {}
    virtual void KeyDown(KeyCode /*key*/) {}
    virtual void KeyUp(KeyCode /*key*/) {}
    // A typed character in Windows-1252.
    virtual void KeyChar(char /*c*/) {}

    // Whether the point (in this widget's coordinates) belongs to the widget for the mouse.
    virtual bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }

    int mId = 0;
    bool mVisible = true;
    bool mDisabled = false;
    // False lets the mouse pass through this widget (and only this one) to what lies beneath.
    bool mMouseVisible = true;
    // False lets the widget and its children draw (and be hit) outside its rectangle.
    bool mClip = true;
    // False exempts this widget from its parent's clip insets.
    bool mClipToParentInsets = true;
    bool mHasFocus = false;
    // The hand cursor shows while the pointer is over this widget.
    bool mHandCursor = false;
    bool mIsOver = false;
    bool mIsDown = false;

private:
    std::vector<Color> mColors;
    Widget* mTabNext = nullptr;
    Widget* mTabPrev = nullptr;
};

}  // namespace Sexy
