/*
 * Keeps the widget tree's links in step while widgets are added, moved, reordered and destroyed,
 * and splits signed click counts into buttons and clicks. A parent's mWidgets and the child's
 * mParent change together, and a whole subtree shares one mWidgetManager: AddWidget sets it
 * throughout before calling AddedToManager, and RemoveWidget clears it after RemovedFromManager.
 * Changes of look or place set mDirty and, in a managed tree, the manager's mDirty too.
 */
#include "framework/widget.h"

#include <algorithm>
#include <cstdlib>

#include "framework/widget_manager.h"

namespace Sexy {
MouseButton ButtonOfClickCount(int clickCount) {
    if (clickCount == kMiddleClickCount)
        return kMouseButtonMiddle;
    return clickCount < 0 ? kMouseButtonRight : kMouseButtonLeft;
}

int ClicksOfClickCount(int clickCount) {
    if (clickCount == kMiddleClickCount)
        return 1;
    // A count of 0 reads as one click, and -2 as two; the middle button's 3 has to be caught above
    // or it would come out as 2.
    return std::clamp(std::abs(clickCount), 1, 2);
}

int ClickCountOf(MouseButton button, int clicks) {
    // Without the clamp a triple left click would come out as 3, which means the middle button.
    clicks = std::clamp(clicks, 1, 2);
    switch (button) {
        case kMouseButtonRight:
            return -clicks;
        case kMouseButtonMiddle:
            return kMiddleClickCount;
        case kMouseButtonLeft:
            break;
    }
    return clicks;
}

// ---- WidgetContainer ------------------------------------------------------------------------

template <class Visit>
void WidgetContainer::ForEachInSubtree(Widget& root, Visit&& visit) {
    // The child list is walked live, so a visitor must not add or remove widgets.
    visit(root);
    for (Widget* child : root.mWidgets)
        ForEachInSubtree(*child, visit);
}

WidgetContainer::~WidgetContainer() {
    // Children outlive an owner that forgot them; they are left detached, never dangling.
    std::vector<Widget*> children;
    // The list is emptied first, so this container no longer counts the children as its own while
    // they are let go.
    children.swap(mWidgets);
    for (Widget* child : children) {
        child->mParent = nullptr;
        if (WidgetManager* manager = child->mWidgetManager) {
            ForEachInSubtree(*child, [manager](Widget& w) {
                manager->DisownWidget(&w);
                w.mWidgetManager = nullptr;
            });
        }
    }
}

bool WidgetContainer::HasWidget(const Widget* widget) const {
    return widget && std::find(mWidgets.begin(), mWidgets.end(), widget) != mWidgets.end();
}

void WidgetContainer::AddWidget(Widget* widget) {
    if (!widget || widget == this || HasWidget(widget))
        return;
    // Leaving the old parent first keeps the widget in one list only and lets its old manager
    // release it before the new one is set.
    if (widget->mParent)
        widget->mParent->RemoveWidget(widget);
    mWidgets.push_back(widget);
    widget->mParent = this;
    if (mWidgetManager) {
        // The whole subtree gets the pointer before the first AddedToManager runs, so an override
        // can already reach the manager from any widget below it.
        ForEachInSubtree(*widget, [this](Widget& w) { w.mWidgetManager = mWidgetManager; });
        widget->AddedToManager(mWidgetManager);
    }
    widget->MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget* widget) {
    auto it = std::find(mWidgets.begin(), mWidgets.end(), widget);
    if (!widget || it == mWidgets.end())
        return;
    // The widget is out of the tree before any callback runs, so an override of RemovedFromManager
    // finds it without a parent.
    mWidgets.erase(it);
    widget->mParent = nullptr;
    if (WidgetManager* manager = widget->mWidgetManager) {
        // The manager lets go first (focus, hover, capture, modality), so the widgets leave
        // without the focus; whatever the override then does, the subtree ends up unmanaged.
        ForEachInSubtree(*widget, [manager](Widget& w) { manager->DisownWidget(&w); });
        widget->RemovedFromManager(manager);
        ForEachInSubtree(*widget, [manager](Widget& w) {
            manager->DisownWidget(&w);
            w.mWidgetManager = nullptr;
        });
    }
    MarkDirty();
}

void WidgetContainer::RemoveAllWidgets() {
    // The list is read afresh each round, so callbacks may remove further children; an override of
    // RemoveWidget must really take the child off or this never ends.
    while (!mWidgets.empty())
        RemoveWidget(mWidgets.back());
}

void WidgetContainer::BringToFront(Widget* widget) {
    auto it = std::find(mWidgets.begin(), mWidgets.end(), widget);
    if (!widget || it == mWidgets.end())
        return;
    // The others keep their order: bringing b forward in a, b, c, d gives a, c, d, b.
    std::rotate(it, it + 1, mWidgets.end());
    MarkDirty();
}

void WidgetContainer::BringToBack(Widget* widget) {
    auto it = std::find(mWidgets.begin(), mWidgets.end(), widget);
    if (!widget || it == mWidgets.end())
        return;
    std::rotate(mWidgets.begin(), it, it + 1);
    MarkDirty();
}

void WidgetContainer::PutInfront(Widget* widget, Widget* other) {
    if (widget == other || !HasWidget(widget) || !HasWidget(other))
        return;
    mWidgets.erase(std::find(mWidgets.begin(), mWidgets.end(), widget));
    // The position of other is looked up again because the erase may have shifted it: putting a
    // above c in a, b, c leaves b, c and then gives b, c, a.
    mWidgets.insert(std::find(mWidgets.begin(), mWidgets.end(), other) + 1, widget);
    MarkDirty();
}

void WidgetContainer::MarkDirty() {
    mDirty = true;
    // This goes straight to the manager and leaves the parents' own flags alone; outside a managed
    // tree only the local flag is set.
    PropagateDirty();
}

void WidgetContainer::MarkDirtyFull() {
    if (mParent)
        mParent->MarkDirty();
    MarkDirty();
}

void WidgetContainer::MarkAllDirty() {
    MarkDirty();
    for (Widget* child : mWidgets)
        child->MarkAllDirty();
}

void WidgetContainer::PropagateDirty() {
    if (mWidgetManager)
        mWidgetManager->mDirty = true;
}

void WidgetContainer::Draw(Graphics* /*g*/) {}
void WidgetContainer::DrawOverlay(Graphics* /*g*/) {}

Point WidgetContainer::GetAbsPos() const {
    Point pos{mX, mY};
    for (const WidgetContainer* parent = mParent; parent; parent = parent->mParent) {
        pos.mX += parent->mX;
        pos.mY += parent->mY;
    }
    return pos;
}

void WidgetContainer::AddedToManager(WidgetManager* manager) {
    mWidgetManager = manager;
    // Works on a copy because an override may change the list; HasWidget then skips children taken
    // off meanwhile, comparing pointers without touching the widget.
    std::vector<Widget*> children = mWidgets;
    for (Widget* child : children) {
        if (HasWidget(child))
            child->AddedToManager(manager);
    }
    // Marks made before the container had a manager reached nobody, so they are passed on now.
    if (mDirty)
        PropagateDirty();
}

// The manager pointers stay set here, so overrides can still use them; RemoveWidget clears them
// afterwards.
void WidgetContainer::RemovedFromManager(WidgetManager* manager) {
    std::vector<Widget*> children = mWidgets;
    for (Widget* child : children) {
        if (HasWidget(child))
            child->RemovedFromManager(manager);
    }
}

// ---- Widget ---------------------------------------------------------------------------------

Widget::~Widget() {
    SetTabNext(nullptr);
    if (mTabPrev && mTabPrev->mTabNext == this)
        mTabPrev->mTabNext = nullptr;
    mTabPrev = nullptr;
    // Virtual calls on this object now stop at Widget, so a derived override of RemovedFromManager
    // does not run for it, while those of its children still do.
    if (mParent)
        mParent->RemoveWidget(this);
}

void Widget::Resize(int x, int y, int width, int height) {
    if (x == mX && y == mY && width == mWidth && height == mHeight)
        return;
    // The old place must be redrawn as well as the new one.
    if (mParent)
        mParent->MarkDirty();
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    MarkDirty();
}

void Widget::SetVisible(bool visible) {
    if (mVisible == visible)
        return;
    mVisible = visible;
    if (mParent)
        mParent->MarkDirty();
    MarkDirty();
}

void Widget::SetDisabled(bool disabled) {
    if (mDisabled == disabled)
        return;
    mDisabled = disabled;
    MarkDirty();
}

void Widget::SetColors(std::initializer_list<Color> colors) {
    mColors.assign(colors.begin(), colors.end());
    MarkDirty();
}

void Widget::SetColors(const int table[][3], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        mColors.emplace_back(table[i][0], table[i][1], table[i][2]);
    MarkDirty();
}

void Widget::SetColor(int index, const Color& color) {
    if (index < 0)
        return;
    if (size_t(index) >= mColors.size())
        mColors.resize(size_t(index) + 1, Color(0, 0, 0, 255));
    mColors[size_t(index)] = color;
    MarkDirty();
}

const Color& Widget::GetColor(int index) const {
    static const Color kMissing(0, 0, 0, 255);
    if (index < 0 || size_t(index) >= mColors.size())
        return kMissing;
    // The reference points into the table, so it must not be kept across SetColors or a SetColor
    // that grows it.
    return mColors[size_t(index)];
}

void Widget::SetTabNext(Widget* next) {
    // The old neighbour is unlinked only if it still points back here; another widget may have
    // claimed it since.
    if (mTabNext && mTabNext->mTabPrev == this)
        mTabNext->mTabPrev = nullptr;
    mTabNext = next;
    if (next)
        next->mTabPrev = this;
}

void Widget::MouseDownClicks(int x, int y, int clickCount) {
    // A count of -2 arrives at MouseDown as the right button with 2 clicks; an override that skips
    // this base call gets no MouseDown.
    MouseDown(x, y, ButtonOfClickCount(clickCount), ClicksOfClickCount(clickCount));
}

void Widget::MouseUpClicks(int x, int y, int clickCount) {
    MouseUp(x, y, ButtonOfClickCount(clickCount), ClicksOfClickCount(clickCount));
}

}  // namespace Sexy
