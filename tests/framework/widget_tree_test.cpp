/*
 * Checks how a widget tree adds, orders, updates, draws and deletes its widgets. Event tests let
 * several recording widgets share one log and compare it whole, so both the order and the absence
 * of calls count; drawing tests read single pixels from a frame instead. The tests own the widgets
 * through unique_ptr while the tree holds plain pointers, so resetting a pointer is how a widget
 * vanishes from under the manager. Locals are declared with the manager and log before the
 * widgets, so widgets are destroyed first and can still detach and log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/image.h"
#include "framework/widget_manager.h"
#include "widget_recorder.h"

namespace {

using Sexy::Color;
using Sexy::MemoryImage;
using Sexy::WidgetManager;
using test::EventLog;
using test::RecordingWidget;

// The widget comes back sized but in no tree, and the caller owns it. A null log suits tests that
// look only at structure or pixels.
std::unique_ptr<RecordingWidget> Make(const std::string& name, EventLog* log, int x, int y, int w, int h) {
    auto widget = std::make_unique<RecordingWidget>(name, log);
    widget->Resize(x, y, w, h);
    return widget;
}

uint32_t PixelAt(const MemoryImage& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}

TEST(WidgetTree, AddAndRemoveAreIdempotentAndAcceptNull) {
    WidgetManager wm;
    EventLog log;
    auto a = Make("a", &log, 0, 0, 10, 10);
    auto b = Make("b", &log, 0, 0, 10, 10);
    wm.AddWidget(a.get());
    wm.AddWidget(a.get());
    wm.AddWidget(nullptr);
    wm.AddWidget(b.get());
    // The second add of a neither lists it twice nor notifies it again, and the null add leaves no
    // entry.
    EXPECT_EQ(wm.GetChildren(), (std::vector<Sexy::Widget*>{a.get(), b.get()}));
    EXPECT_EQ(log, (EventLog{"a added", "b added"}));

    wm.RemoveWidget(a.get());
    wm.RemoveWidget(a.get());
    wm.RemoveWidget(nullptr);
    EXPECT_EQ(wm.GetChildren(), (std::vector<Sexy::Widget*>{b.get()}));
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(a->GetWidgetManager(), nullptr);
    EXPECT_EQ(log.back(), "a removed");

    // This only detaches: b is still owned by its unique_ptr, so it can be asked for its manager
    // afterwards.
    wm.RemoveAllWidgets();
    EXPECT_TRUE(wm.GetChildren().empty());
    EXPECT_EQ(b->GetWidgetManager(), nullptr);
}

TEST(WidgetTree, ZOrderOperations) {
    WidgetManager wm;
    auto a = Make("a", nullptr, 0, 0, 1, 1), b = Make("b", nullptr, 0, 0, 1, 1), c = Make("c", nullptr, 0, 0, 1, 1);
    for (auto* w : {a.get(), b.get(), c.get()})
        wm.AddWidget(w);
    using V = std::vector<Sexy::Widget*>;
    // The child list runs from back to front, so the front widget is the last one: a, b, c becomes
    // b, c, a.
    wm.BringToFront(a.get());
    EXPECT_EQ(wm.GetChildren(), (V{b.get(), c.get(), a.get()}));
    wm.BringToBack(a.get());
    EXPECT_EQ(wm.GetChildren(), (V{a.get(), b.get(), c.get()}));
    // The first argument moves to just after the second: from a, b, c, taking a out and putting it
    // behind b in the list gives b, a, c.
    wm.PutInfront(a.get(), b.get());
    EXPECT_EQ(wm.GetChildren(), (V{b.get(), a.get(), c.get()}));
    // A widget that is no child of the manager, like null, must leave the order alone rather than
    // be added.
    RecordingWidget stranger("s", nullptr);
    wm.BringToFront(&stranger);
    wm.BringToFront(nullptr);
    EXPECT_EQ(wm.GetChildren(), (V{b.get(), a.get(), c.get()}));
}

TEST(WidgetTree, ManagerNotificationsReachWholeSubtreesOnce) {
    WidgetManager wm;
    EventLog log;
    auto parent = Make("parent", &log, 0, 0, 50, 50);
    auto child = Make("child", &log, 0, 0, 10, 10);
    parent->AddWidget(child.get());
    EXPECT_TRUE(log.empty());  // not in a managed tree yet
    wm.AddWidget(parent.get());
    // Children are told before their parent, and each of them once, though only the parent was
    // passed to the manager.
    EXPECT_EQ(log, (EventLog{"child added", "parent added"}));
    EXPECT_EQ(child->GetWidgetManager(), &wm);

    // Moving a widget between containers of the same tree keeps it managed.
    log.clear();
    // The child is still in parent here. Adding it elsewhere takes it out of the old container
    // first, which is why it logs a removal even though the manager stays the same.
    wm.AddWidget(child.get());
    EXPECT_EQ(child->GetParent(), &wm);
    EXPECT_FALSE(parent->HasWidget(child.get()));
    EXPECT_EQ(log, (EventLog{"child removed", "child added"}));

    parent->AddWidget(child.get());
    // Cleared after the child went back under parent, so that only the removal of the whole
    // subtree is compared.
    log.clear();
    wm.RemoveWidget(parent.get());
    EXPECT_EQ(log, (EventLog{"child removed", "parent removed"}));
    EXPECT_EQ(child->GetWidgetManager(), nullptr);
    // Removing a subtree from the manager does not take it apart: the child loses its manager but
    // keeps its parent.
    EXPECT_EQ(child->GetParent(), parent.get());
}

TEST(WidgetTree, DestroyedWidgetsDetachEverywhere) {
    WidgetManager wm;
    auto parent = Make("parent", nullptr, 0, 0, 50, 50);
    auto child = Make("child", nullptr, 0, 0, 10, 10);
    auto focus = std::make_unique<RecordingWidget>("focus", nullptr, true);
    auto next = Make("next", nullptr, 0, 0, 1, 1);
    parent->AddWidget(child.get());
    wm.AddWidget(parent.get());
    wm.AddWidget(focus.get());
    wm.AddWidget(next.get());
    // The link works both ways: next gets focus as its previous stop, a pointer that would dangle
    // once focus is destroyed.
    focus->SetTabNext(next.get());
    // Fatal on failure, since the later check for no focus would prove nothing if focus had never
    // been held. The widget was made with wantsFocus true for this.
    ASSERT_TRUE(wm.SetFocus(focus.get()));

    focus.reset();
    EXPECT_EQ(wm.GetFocus(), nullptr);
    EXPECT_EQ(next->GetTabPrev(), nullptr);
    // Parent and next are left; child does not count, being a child of parent.
    EXPECT_EQ(wm.GetChildren().size(), 2u);

    // Destroying a parent orphans its children without deleting them; child still belongs to its
    // own unique_ptr.
    parent.reset();
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetWidgetManager(), nullptr);
    EXPECT_EQ(wm.GetChildren(), (std::vector<Sexy::Widget*>{next.get()}));
}

TEST(WidgetTree, UpdateReachesVisibleChildrenParentsFirst) {
    WidgetManager wm;
    EventLog log;
    auto parent = Make("parent", &log, 0, 0, 50, 50);
    auto child = Make("child", &log, 0, 0, 10, 10);
    auto hidden = Make("hidden", &log, 0, 0, 10, 10);
    auto hiddenChild = Make("hiddenChild", &log, 0, 0, 10, 10);
    parent->AddWidget(child.get());
    hidden->AddWidget(hiddenChild.get());
    wm.AddWidget(parent.get());
    wm.AddWidget(hidden.get());
    // Only hidden itself is made invisible. Its child keeps its own flag and must be skipped
    // because the walk does not go below a hidden widget.
    hidden->SetVisible(false);
    log.clear();
    wm.UpdateFrame();
    EXPECT_EQ(log, (EventLog{"parent update", "child update"}));
}

TEST(WidgetTree, UpdateSurvivesWidgetsDeletingAndAddingOthers) {
    WidgetManager wm;
    EventLog log;
    auto first = Make("first", &log, 0, 0, 10, 10);
    auto victim = Make("victim", &log, 0, 0, 10, 10);
    auto victimChild = Make("victimChild", &log, 0, 0, 10, 10);
    // Lives outside the hook so that the new widget is still there when the hook returns and the
    // walk goes on.
    std::unique_ptr<RecordingWidget> late;
    victim->AddWidget(victimChild.get());
    wm.AddWidget(first.get());
    wm.AddWidget(victim.get());
    log.clear();
    // Runs in the middle of the walk, while victim is still waiting for its turn. No "victim
    // removed" appears in the log: by the time the base destructor detaches it, its recording
    // override is no longer reachable. Its child is still a whole object and does log.
    first->mOnUpdate = [&] {
        victim.reset();  // deleted outright, not deferred
        late = Make("late", &log, 0, 0, 1, 1);
        wm.AddWidget(late.get());
    };
    wm.UpdateFrame();
    // The deleted widget and its subtree get no update; a widget added during the walk starts next time.
    EXPECT_EQ(log, (EventLog{"first update", "victimChild removed", "late added"}));
    EXPECT_EQ(victimChild->GetParent(), nullptr);
}

TEST(WidgetTree, ParentDeletedByChildUpdateStopsTheWalk) {
    WidgetManager wm;
    EventLog log;
    auto parent = Make("parent", &log, 0, 0, 50, 50);
    auto a = Make("a", &log, 0, 0, 10, 10);
    auto b = Make("b", &log, 0, 0, 10, 10);
    parent->AddWidget(a.get());
    parent->AddWidget(b.get());
    wm.AddWidget(parent.get());
    // Destroys the parent whose children are being walked, from inside one of them. Both children
    // outlive it through their own pointers, so each logs its removal, and b, detached before its
    // turn, gets no update.
    a->mOnUpdate = [&] { parent.reset(); };
    log.clear();
    wm.UpdateFrame();
    EXPECT_EQ(log, (EventLog{"parent update", "a update", "a removed", "b removed"}));
}

TEST(WidgetTree, SafeDeleteWaitsForTheDispatchToEnd) {
    WidgetManager wm;
    EventLog log;
    auto owner = Make("owner", &log, 0, 0, 10, 10);
    RecordingWidget* raw = owner.get();
    wm.AddWidget(raw);
    bool alive = true;
    struct Tracker : RecordingWidget {
        using RecordingWidget::RecordingWidget;
        // The destructor writes through this without a check, so it must be set before the object
        // can be destroyed.
        bool* alive = nullptr;
        ~Tracker() override { *alive = false; }
    };
    auto tracked = std::make_unique<Tracker>("tracked", &log);
    tracked->alive = &alive;
    // Kept because the hook moves the unique_ptr away, leaving tracked null.
    Tracker* trackedRaw = tracked.get();
    wm.AddWidget(trackedRaw);
    trackedRaw->mOnUpdate = [&] {
        // Ownership passes to the manager. The widget leaves the tree at once, and only its
        // destruction waits, until the update that called this hook has ended.
        wm.SafeDeleteWidget(std::move(tracked));
        EXPECT_TRUE(alive);  // still running its own handler
        EXPECT_FALSE(wm.HasWidget(trackedRaw));
    };
    wm.UpdateFrame();
    EXPECT_FALSE(alive);
}

class DrawTest : public ::testing::Test {
protected:
    // The frame and the manager share one size, so widget positions on the manager are frame
    // pixels.
    DrawTest() : frame(40, 40) { wm.SetSize(40, 40); }
    WidgetManager wm;
    MemoryImage frame;
    // Pixels are 0xAARRGGBB. A Color made from three parts is opaque, so Color(255, 0, 0) reads
    // back as kRed.
    static constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kBlack = 0xFF000000;
};

TEST_F(DrawTest, ChildrenDrawInZOrderClippedToThemselves) {
    // Back covers 0 to 19 and front 10 to 29 in both directions, so 15,15 lies in both, while 25,5
    // is in front's columns but above its rows.
    auto back = Make("back", nullptr, 0, 0, 20, 20);
    auto front = Make("front", nullptr, 10, 10, 20, 20);
    back->mFill = Color(255, 0, 0);
    front->mFill = Color(0, 255, 0);
    wm.AddWidget(back.get());
    wm.AddWidget(front.get());
    ASSERT_TRUE(wm.DrawScreen(frame));
    EXPECT_EQ(PixelAt(frame, 5, 5), kRed);
    EXPECT_EQ(PixelAt(frame, 15, 15), kGreen);  // front is drawn last
    EXPECT_EQ(PixelAt(frame, 35, 35), kBlack);  // outside both
    EXPECT_EQ(PixelAt(frame, 25, 5), kBlack);

    // Nothing is dirty any more: no redraw until something asks.
    EXPECT_FALSE(wm.DrawScreen(frame));
    EXPECT_FALSE(back->IsDirty());
    back->MarkDirty();
    EXPECT_TRUE(wm.DrawScreen(frame));
    // Changing the order must itself ask for a redraw, as nothing is marked dirty by hand here.
    // Back then wins the shared pixel.
    wm.BringToFront(back.get());
    ASSERT_TRUE(wm.DrawScreen(frame));
    EXPECT_EQ(PixelAt(frame, 15, 15), kRed);
}

TEST_F(DrawTest, ParentInsetsClipChildrenThatDoNotOptOut) {
    auto parent = Make("parent", nullptr, 0, 0, 30, 30);
    // Insets of 5 in a 30 by 30 parent leave 5 to 24 in both directions for clipped children.
    // Inside takes columns 0 to 14 and exempt 15 to 29, so each has rows in the top margin.
    parent->mClipInsets = Sexy::Insets(5, 5, 5, 5);
    auto inside = Make("inside", nullptr, 0, 0, 15, 30);
    auto exempt = Make("exempt", nullptr, 15, 0, 15, 30);
    inside->mFill = Color(255, 0, 0);
    exempt->mFill = Color(0, 0, 255);
    exempt->mClipToParentInsets = false;
    parent->AddWidget(inside.get());
    parent->AddWidget(exempt.get());
    wm.AddWidget(parent.get());
    wm.DrawScreen(frame);
    EXPECT_EQ(PixelAt(frame, 2, 10), kBlack);  // in the left margin
    EXPECT_EQ(PixelAt(frame, 6, 2), kBlack);   // in the top margin
    EXPECT_EQ(PixelAt(frame, 6, 10), kRed);
    EXPECT_EQ(PixelAt(frame, 20, 2), kBlue);  // the exempt child reaches into the margin
    EXPECT_EQ(PixelAt(frame, 28, 10), kBlue);
    EXPECT_EQ(PixelAt(frame, 32, 10), kBlack);  // but still not beyond its own rectangle
}

TEST_F(DrawTest, UnclippedWidgetsDrawBeyondTheirRectangle) {
    auto widget = Make("w", nullptr, 10, 10, 5, 5);
    widget->mFill = Color(0, 255, 0);
    // The fill starts 1000 pixels up and left of the widget and is 3000 wide and high, so without
    // the clip a 5 by 5 widget covers both far corners of the frame.
    widget->mClip = false;
    wm.AddWidget(widget.get());
    wm.DrawScreen(frame);
    EXPECT_EQ(PixelAt(frame, 0, 0), kGreen);
    EXPECT_EQ(PixelAt(frame, 39, 39), kGreen);

    // Hidden widgets draw nothing.
    widget->SetVisible(false);
    // Hiding must ask for a redraw, and that redraw must clear the green left by the last one.
    ASSERT_TRUE(wm.DrawScreen(frame));
    EXPECT_EQ(PixelAt(frame, 0, 0), kBlack);
}

TEST(WidgetTree, ColourTables) {
    RecordingWidget widget("w", nullptr);
    static const int kTable[][3] = {{0, 0, 0}, {107, 191, 255}};
    widget.SetColors(kTable, 2);
    EXPECT_EQ(widget.GetColor(1), Color(107, 191, 255));
    // An index outside the table, on either side, gives opaque black rather than an error.
    EXPECT_EQ(widget.GetColor(7), Color(0, 0, 0, 255));
    EXPECT_EQ(widget.GetColor(-1), Color(0, 0, 0, 255));
    // Setting an index past the end grows the table: from 2 entries, writing index 4 makes 5.
    widget.SetColor(4, Color(1, 2, 3));
    EXPECT_EQ(widget.GetColors().size(), 5u);
    EXPECT_EQ(widget.GetColor(4), Color(1, 2, 3));
}

}  // namespace
