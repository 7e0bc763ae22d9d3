// The display sizes that the options page offers: every size of at least 800 x 600 once, with the
// record of its first enumeration, in the order the display reports them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/window_display.h"

class CDisplayModeList {
public:
    static constexpr unsigned kMinWidth = 800;
    static constexpr unsigned kMinHeight = 600;

    // Enters the display's modes, by their enumeration index, that Add accepts. Modes already
    // offered stay; a size never enters twice.
    void Enumerate(const std::vector<Sexy::DisplayMode>& modes);
    // Accepts a mode of a size not offered yet, at least 800 x 600.
    bool Add(int index, const Sexy::DisplayMode& mode);

    // The list lines ("1024x768"), in ascending index order.
    std::vector<std::string> Lines() const;
    // The line of a size, or -1.
    int LineOf(int width, int height) const;
    // The index of the mode at that line, or -1.
    int KeyAt(int line) const;
    const Sexy::DisplayMode* ModeAt(int line) const;
    bool Empty() const { return modes_.empty(); }

private:
    std::map<int, Sexy::DisplayMode> modes_;
    std::set<std::pair<unsigned, unsigned>> sizes_;
};
