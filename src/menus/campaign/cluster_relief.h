// The relief of a cluster image: the mission tree carved into the sea floor under the cluster.
#pragma once

#include <cstdint>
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

// One channel of an image, row-major, as the relief computes it.
struct SReliefPlane {
    SReliefPlane(int width, int height, uint8_t fill) : w(width), h(height), v(size_t(width) * size_t(height), fill) {}
    uint8_t& At(int x, int y) { return v[size_t(y) * size_t(w) + size_t(x)]; }
    int w, h;
    std::vector<uint8_t> v;
};

// The image blur (1 2 1 / 2 4 2 / 1 2 1, sum divided by 16, border kept) on one channel: the same
// values as CImage::Blur gives that channel.
void BlurPlane(SReliefPlane& plane);
