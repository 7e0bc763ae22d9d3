#include "framework/rect.h"

#include <algorithm>

namespace Sexy {

Rect Rect::Intersection(const Rect& other) const {
    // 64-bit ends: rectangles near the int range must not wrap.
    const long long left = std::max(mX, other.mX);
    const long long top = std::max(mY, other.mY);
    const long long right = std::min((long long)mX + mWidth, (long long)other.mX + other.mWidth);
    const long long bottom = std::min((long long)mY + mHeight, (long long)other.mY + other.mHeight);
    if (right <= left || bottom <= top)
        return Rect();
    return Rect(int(left), int(top), int(right - left), int(bottom - top));
}

}  // namespace Sexy
