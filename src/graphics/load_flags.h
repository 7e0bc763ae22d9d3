// Flags shared by the element leaves and the readers of representations.
#pragma once

// While set, sprite and sprite-set elements load no images (reading or building the representation
// database: images load when a tree is used).
extern bool g_SkipImageLoading;
// Set by the leaves when they end without an image or with a set without frames; representation
// readers clear it, read, and rebuild when it was set.
extern bool g_ImageLoadFailed;
