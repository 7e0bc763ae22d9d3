// A widget manager with a frame to draw into, input helpers and a listener that logs every call
// of the widget set's listener interfaces.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/button_listener.h"
#include "framework/checkbox_listener.h"
#include "framework/dialog_listener.h"
#include "framework/edit_listener.h"
#include "framework/image.h"
#include "framework/list_listener.h"
#include "framework/scroll_listener.h"
#include "framework/slider_listener.h"
#include "framework/widget_manager.h"

namespace test {

class WidgetStage {
public:
    // The manager and the frame get the same size, so a point passed to the input helpers is the
    // same point passed to Pixel().
    explicit WidgetStage(int width = 320, int height = 240) : mFrame(width, height) { mManager.SetSize(width, height); }

    Sexy::WidgetManager& wm() { return mManager; }
    void Move(int x, int y) { mManager.MouseMove(x, y); }
    void Press(int x, int y, int clickCount = 1) {
        // The pointer is moved first, so the manager knows its position before the button goes
        // down, as with a real mouse. Handlers may therefore log motion before the press.
        mManager.MouseMove(x, y);
        mManager.MouseDown(x, y, clickCount);
    }
    // Moving first lets a test press at one point and release at another without a separate
    // Move().
    void Release(int x, int y, int clickCount = 1) {
        mManager.MouseMove(x, y);
        mManager.MouseUp(x, y, clickCount);
    }
    void Click(int x, int y, int clickCount = 1) {
        Press(x, y, clickCount);
        Release(x, y, clickCount);
    }
    // Sends characters only, with no key down or up. The text goes byte by byte, so a multi-byte
    // UTF-8 character arrives as several calls.
    void Type(const std::string& text) {
        for (char c : text)
            mManager.KeyChar(c);
    }
    // The counterpart of Type(): a key down and up with no character between them.
    void Key(Sexy::KeyCode key) {
        mManager.KeyDown(key);
        mManager.KeyUp(key);
    }
    void Updates(int count) {
        for (int i = 0; i < count; ++i)
            mManager.UpdateFrame();
    }
    // Returns the stage's own frame, not a copy, so the next Draw() changes what an earlier
    // reference shows.
    Sexy::MemoryImage& Draw() {
        mManager.DrawScreen(mFrame, true);
        return mFrame;
    }
    // Reads what the last Draw() left and does not draw by itself. The point must lie inside the
    // frame. Rows follow one another, so in a 320 wide frame 5,2 is element 645.
    uint32_t Pixel(int x, int y) const { return mFrame.GetBits()[y * mFrame.GetWidth() + x]; }

private:
    Sexy::WidgetManager mManager;
    Sexy::MemoryImage mFrame;
};

// An image of one colour.
inline std::unique_ptr<Sexy::MemoryImage> SolidImage(int width, int height, uint32_t argb) {
    auto image = std::make_unique<Sexy::MemoryImage>(width, height);
    std::fill(image->GetBits(), image->GetBits() + width * height, argb);
    return image;
}

// Logs every listener call as text, e.g. "depress 3" or "slider 7 0.5".
class ListenerLog : public Sexy::ButtonListener,
                    public Sexy::CheckboxListener,
                    public Sexy::SliderListener,
                    public Sexy::ScrollListener,
                    public Sexy::ListListener,
                    public Sexy::EditListener,
                    public Sexy::DialogListener {
public:
    std::vector<std::string> mCalls;

    // The id comes first and the click count second: a double click on button 3 gives "press 3 2".
    void ButtonPressClicks(int id, int clickCount) override { Log("press", id, clickCount); }
    void ButtonDepress(int id) override { Log("depress", id); }
    void ButtonDownTick(int id) override { Log("tick", id); }
    void ButtonMouseEnter(int id) override { Log("enter", id); }
    void ButtonMouseLeave(int id) override { Log("leave", id); }
    // The flag is logged as a number: "checked 4 1" when ticked and "checked 4 0" when cleared.
    void CheckboxChecked(int id, bool checked) override { Log("checked", id, checked); }
    void SliderVal(int id, double value) override { mCalls.push_back("slider " + Num(id) + " " + Num(value)); }
    void ScrollPosition(int id, double position) override {
        mCalls.push_back("scroll " + Num(id) + " " + Num(position));
    }
    void ListClicked(int id, int index, int clickCount) override { Log("list", id, index, clickCount); }
    // Shares its first word with ButtonMouseEnter, so Count("enter") counts both; the text after
    // the id tells them apart.
    void EditWidgetText(int id, const std::string& text) override { mCalls.push_back("enter " + Num(id) + " " + text); }
    // A negative id accepts every character, even the refused one.
    bool AllowChar(int id, char c) override { return mRefusedChar != c || id < 0; }
    bool AllowText(int /*id*/, const std::string& text) override { return text != mRefusedText; }
    bool AllowKey(int /*id*/, int key) override { return key != mRefusedKey; }
    void DialogButtonPress(int dialogId, int buttonId) override { Log("dlgpress", dialogId, buttonId); }
    void DialogButtonDepress(int dialogId, int buttonId) override {
        Log("dlgdepress", dialogId, buttonId);
        if (mOnDialogDepress)
            mOnDialogDepress(dialogId, buttonId);
    }

    // Counts the calls that start with `prefix`.
    int Count(const std::string& prefix) const {
        // rfind from position 0 can match only at the very start. A prefix may end inside a
        // number: "depress 1" also counts "depress 12".
        int n = 0;
        for (const std::string& call : mCalls)
            n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // Hands over the calls so far and leaves the log empty, so a test can check one step at a
    // time.
    std::vector<std::string> Take() { return std::exchange(mCalls, {}); }

    char mRefusedChar = 0;
    // A lone control character stands for no refusal, so ordinary text, the empty string included,
    // is allowed until a test sets this.
    std::string mRefusedText = "\x01";
    int mRefusedKey = -1;
    std::function<void(int, int)> mOnDialogDepress;

private:
    // Cuts the six decimals of std::to_string down to the shortest form: 0.500000 becomes 0.5 and
    // 7.000000 becomes 7. Removing the point ends the loop, so 10.000000 stops at 10 and keeps its
    // own zero. Anything finer than six decimals is rounded away.
    static std::string Num(double v) {
        std::string s = std::to_string(v);
        while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
            const bool dot = s.back() == '.';
            s.pop_back();
            if (dot)
                break;
        }
        return s;
    }
    // Adds each argument after a space, in order. They all pass through double, so ints, bools and
    // the like share one number format.
    template <class... Args>
    void Log(const char* what, Args... args) {
        std::string line = what;
        ((line += " " + Num(double(args))), ...);
        mCalls.push_back(line);
    }
};

}  // namespace test
