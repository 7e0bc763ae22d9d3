#include "framework/stretched_layer.h"

#include "framework/color.h"
#include "framework/graphics.h"

namespace Sexy {

void StretchedLayer::Draw(Graphics& g, const Image& image, const Rect& dest) {
    const Rect whole = Bounds(image);
    Image* frame = g.GetDestImage();
    if (!frame || g.GetDrawMode() != kDrawModeNormal || g.GetColorizeImages()) {
        g.DrawImage(&image, dest, whole);
        return;
    }
    const Key key{
        &image, image.GetWidth(), image.GetHeight(), frame->GetWidth(), frame->GetHeight(), g.mTransX, g.mTransY,
        dest,   g.GetClipRect()};
    if (!mLayer || !(key == mKey)) {
        mLayer = std::make_unique<MemoryImage>(frame->GetWidth(), frame->GetHeight());
        Graphics onLayer(mLayer.get());
        onLayer.mTransX = g.mTransX;
        onLayer.mTransY = g.mTransY;
        onLayer.SetClipRect(g.GetClipRect());
        onLayer.DrawImage(&image, dest, whole);
        mOpaque = IsOpaque(*mLayer, Bounds(*mLayer));
        mKey = key;
    }
    if (mOpaque)
        CoverPendingFill(*frame, g.GetClipRect());
    // The layer is in frame coordinates: it is copied without the translation, inside the same clip.
    const float transX = g.mTransX, transY = g.mTransY;
    g.mTransX = 0;
    g.mTransY = 0;
    g.DrawImage(mLayer.get(), 0, 0);
    g.mTransX = transX;
    g.mTransY = transY;
}

void StretchedLayer::Reset() {
    mLayer.reset();
    mOpaque = false;
    mKey = Key{};
}

}  // namespace Sexy
