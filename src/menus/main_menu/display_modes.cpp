#include "menus/main_menu/display_modes.h"

#include <iterator>

void CDisplayModeList::Enumerate(const std::vector<Sexy::DisplayMode>& modes) {
    for (size_t i = 0; i < modes.size(); ++i)
        Add(int(i), modes[i]);
}

bool CDisplayModeList::Add(int index, const Sexy::DisplayMode& mode) {
    // A negative size is no size, not a huge one.
    if (mode.mWidth < int(kMinWidth) || mode.mHeight < int(kMinHeight) || modes_.count(index))
        return false;
    const auto size = std::make_pair(unsigned(mode.mWidth), unsigned(mode.mHeight));
    if (sizes_.count(size))
        return false;
    sizes_.insert(size);
    modes_[index] = mode;
    return true;
}

std::vector<std::string> CDisplayModeList::Lines() const {
    std::vector<std::string> lines;
    for (const auto& [index, mode] : modes_)
        lines.push_back(std::to_string(mode.mWidth) + "x" + std::to_string(mode.mHeight));
    return lines;
}

int CDisplayModeList::LineOf(int width, int height) const {
    int line = 0;
    for (const auto& [index, mode] : modes_) {
        if (mode.mWidth == width && mode.mHeight == height)
            return line;
        ++line;
    }
    return -1;
}

int CDisplayModeList::KeyAt(int line) const {
    if (line < 0 || line >= int(modes_.size()))
        return -1;
    return std::next(modes_.begin(), line)->first;
}

const Sexy::DisplayMode* CDisplayModeList::ModeAt(int line) const {
    if (line < 0 || line >= int(modes_.size()))
        return nullptr;
    return &std::next(modes_.begin(), line)->second;
}
