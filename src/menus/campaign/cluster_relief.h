// The relief of a cluster image: the mission tree carved into the sea floor under the cluster.
#pragma once

#include <memory>
#include <vector>

class CImage;
class CMissionNode;

struct SReliefBrushes {
    CImage* hollow = nullptr;  // stamped at every mission
    CImage* groove = nullptr;  // stamped along every link to a parent; null: no links
};

// An image of w x h (map pixels) for the nodes, whose screen positions without the map origin lie
// relative to (left, top). The floor is the background's rectangle at (bgX, bgY) of the same size;
// where nothing is carved the image is transparent. Null when a size is not positive.
std::unique_ptr<CImage> CarveRelief(const std::vector<CMissionNode*>& nodes, const SReliefBrushes& brushes, int left,
                                    int top, int w, int h, CImage* background, int bgX, int bgY);
