// A widget that writes every call it receives into a shared log, for dispatch-order tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/graphics.h"
#include "framework/widget.h"

namespace test {

using EventLog = std::vector<std::string>;

// Each handler writes its log entry before it runs its hook, so whatever the hook causes, such as
// another widget's removal, is logged after the event that set it off.
class RecordingWidget : public Sexy::Widget {
public:
    RecordingWidget(std::string name, EventLog* log, bool wantsFocus = false)
        : mName(std::move(name)), mLog(log), mWantsFocus(wantsFocus) {}

    void Update() override {
        Record("update");
        if (mOnUpdate)
            mOnUpdate();
    }
    void Draw(Sexy::Graphics* g) override {
        // The default fill has alpha 0, so a widget draws nothing until a test gives it a colour.
        if (mFill.mAlpha == 0)
            return;
        g->SetColor(mFill);
        // Far larger than the widget: what reaches the frame shows the clip.
        g->FillRect(-1000, -1000, 3000, 3000);
    }
    bool WantsFocus() override { return mWantsFocus; }
    void GotFocus() override {
        // The base class handles the event before the entry is written; the other overrides that
        // call Widget keep the same order.
        Widget::GotFocus();
        Record("gotfocus");
    }
    void LostFocus() override {
        Widget::LostFocus();
        Record("lostfocus");
        if (mOnLostFocus)
            mOnLostFocus();
    }
    void MouseEnter() override { Record("enter"); }
    void MouseLeave() override {
        Record("leave");
        if (mOnLeave)
            mOnLeave();
    }
    void MouseMove(int x, int y) override { Record("move " + std::to_string(x) + "," + std::to_string(y)); }
    void MouseDrag(int x, int y) override { Record("drag " + std::to_string(x) + "," + std::to_string(y)); }
    void MouseDown(int x, int y, int button, int clicks) override {
        // A press at 5,6 with button 0 and one click is logged as "b down 5,6 b0 c1" by a widget
        // named b.
        Record("down " + std::to_string(x) + "," + std::to_string(y) + " b" + std::to_string(button) + " c" +
               std::to_string(clicks));
        if (mOnDown)
            mOnDown();
    }
    void MouseUpXY(int x, int y) override { Record("up " + std::to_string(x) + "," + std::to_string(y)); }
    void MouseWheel(int delta) override { Record("wheel " + std::to_string(delta)); }
    void KeyDown(Sexy::KeyCode key) override {
        Record("keydown " + std::to_string(int(key)));
        if (mOnKey)
            mOnKey();
    }
    void KeyUp(Sexy::KeyCode key) override { Record("keyup " + std::to_string(int(key))); }
    // Going through unsigned char keeps bytes above 127 positive where char is signed: 0xE9 is
    // logged as 233, not -23.
    void KeyChar(char c) override { Record("char " + std::to_string(int(static_cast<unsigned char>(c)))); }

    void AddedToManager(Sexy::WidgetManager* manager) override {
        Widget::AddedToManager(manager);
        Record("added");
    }
    void RemovedFromManager(Sexy::WidgetManager* manager) override {
        Widget::RemovedFromManager(manager);
        Record("removed");
    }

    void Record(const std::string& what) {
        // A null log turns recording off, while the hooks still run.
        if (mLog)
            mLog->push_back(mName + " " + what);
    }

    std::string mName;
    // Not owned. It must outlive the widget, because being detached during teardown also writes an
    // entry.
    EventLog* mLog;
    bool mWantsFocus;
    Sexy::Color mFill{0, 0, 0, 0};
    std::function<void()> mOnUpdate, mOnDown, mOnLeave, mOnKey, mOnLostFocus;
};

}  // namespace test
