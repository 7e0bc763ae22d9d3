// A picture stretched onto the frame the same way frame after frame, such as the one behind the room
// interface: filtered once onto a clear layer of the frame's size, then copied from there. A copy
// at scale 1 is exact and the layer is clear wherever the stretched picture does not reach, so the
// frame comes out as if the picture were stretched onto it every time.
#pragma once

#include <memory>

#include "framework/image.h"
#include "framework/rect.h"

namespace Sexy {

class Graphics;

class StretchedLayer {
public:
    // Draws `image` stretched to `dest` as g.DrawImage(image, dest, whole image) would. Only a plain
    // draw (normal mode, no colouring) goes through the layer; any other is drawn directly.
    void Draw(Graphics& g, const Image& image, const Rect& dest);
    // Forgets the layer; needed when the picture's pixels change in place.
    void Reset();
    bool HasLayer() const { return mLayer != nullptr; }

private:
    // Everything that decides the layer's pixels.
    struct Key {
        const Image* mImage = nullptr;
        int mImageWidth = 0, mImageHeight = 0;
        int mFrameWidth = 0, mFrameHeight = 0;
        float mTransX = 0, mTransY = 0;
        Rect mDest, mClip;
        bool operator==(const Key&) const = default;
    };

    std::unique_ptr<MemoryImage> mLayer;
    // Every pixel of the layer is opaque: its copy covers whatever the frame held.
    bool mOpaque = false;
    Key mKey;
};

}  // namespace Sexy
