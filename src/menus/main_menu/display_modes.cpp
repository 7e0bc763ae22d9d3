/*
 * Reduces the modes a display reports to one entry for each accepted size and turns those entries
 * into list lines. The map's index order fixes the line order, while the size set remembers what
 * was already accepted.
 */
#include "menus/main_menu/display_modes.h"

bool OfferDisplaySize(DisplaySizeSet& sizes, const SDisplayMode& mode) {
    if (mode.width < kMinDisplayWidth || mode.height < kMinDisplayHeight)
        return false;
    return sizes.insert({mode.width, mode.height}).second;
}

void EnumerateDisplayModes(const std::vector<Sexy::DisplayMode>& reported, DisplayModeMap& modes,
                           DisplaySizeSet& sizes) {
    for (size_t i = 0; i < reported.size(); ++i) {
        const Sexy::DisplayMode& m = reported[i];
        // Tested before the cast below, which would turn -1 into 4294967295 and pass the minimum.
        if (m.mWidth < 0 || m.mHeight < 0 || modes.count(int(i)))
            continue;
        const SDisplayMode mode{uint32_t(m.mWidth), uint32_t(m.mHeight)};
        if (OfferDisplaySize(sizes, mode))
            modes[int(i)] = mode;
    }
}

std::vector<std::string> DisplayModeLines(const DisplayModeMap& modes) {
    std::vector<std::string> lines;
    for (const auto& [index, mode] : modes)
        lines.push_back(std::to_string(mode.width) + "x" + std::to_string(mode.height));
    return lines;
}

int DisplayModeLineOf(const DisplayModeMap& modes, int width, int height) {
    int line = 0;
    for (const auto& [index, mode] : modes) {
        if (int64_t(mode.width) == width && int64_t(mode.height) == height)
            return line;
        ++line;
    }
    return -1;
}
