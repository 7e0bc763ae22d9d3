#include "framework/stretched_layer.h"

#include "framework/color.h"
#include "framework/copy_span.h"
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
    if (mOpaque) {
        // Every pixel is opaque, so the draw below would copy the layer inside the clip: the rows are
        // copied as they are.
        CoverPendingFill(*frame, g.GetClipRect());
        const Rect area = g.GetClipRect().Intersection(Bounds(*mLayer));
        uint32_t* to = frame->GetBits();
        const uint32_t* from = mLayer->GetBits();
        for (int y = area.mY; y < area.mY + area.mHeight; ++y) {
            const size_t start = size_t(y) * size_t(frame->GetWidth()) + size_t(area.mX);
            CopySpan(to + start, from + start, area.mWidth);
        }
        return;
    }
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
