// The display sizes that the options page offers: every size of at least 800 x 600 once, with the
// record of its first enumeration, in the order the display reports them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/window_display.h"
#include "menus/main_menu/main_dlg.h"

inline constexpr unsigned kMinDisplayWidth = 800;
inline constexpr unsigned kMinDisplayHeight = 600;

using DisplayModeMap = std::map<int, SDisplayMode>;
using DisplaySizeSet = std::set<std::pair<unsigned, unsigned>>;

// Accepts a size not offered yet, of at least 800 x 600, and enters it into the set.
bool OfferDisplaySize(DisplaySizeSet& sizes, const SDisplayMode& mode);
// Enters every mode that the display reports, by its enumeration index, whose size is offered
// for the first time. A negative size is no size (and not a huge one).
void EnumerateDisplayModes(const std::vector<Sexy::DisplayMode>& reported, DisplayModeMap& modes,
                           DisplaySizeSet& sizes);
// The list lines ("1024x768") in ascending index order.
std::vector<std::string> DisplayModeLines(const DisplayModeMap& modes);
// The line of a size, or -1.
int DisplayModeLineOf(const DisplayModeMap& modes, int width, int height);
