// What a list tells its owner.
#pragma once

namespace Sexy {

class ListListener {
public:
    virtual ~ListListener() = default;
    // A line was clicked: its index and the signed click count (2 for a double click). The list
    // does not select the line itself; the owner decides.
    virtual void ListClicked(int /*id*/, int /*index*/, int /*clickCount*/) {}
    // The line under the pointer changed (-1: none).
    virtual void ListHiliteChanged(int /*id*/, int /*oldIndex*/, int /*newIndex*/) {}
};

}  // namespace Sexy
