// What a campaign map may make. Custom campaigns are downloaded from strangers, and a map turns a
// few lines into a tree of nodes and, for each cluster, an image built at twice its size: a map
// beyond these bounds is refused as a map with an error is, with a line in the log.
#pragma once

// Missions of one map. The built-in campaign has ten; a thousand would take years to play, and
// the layout walks a chain once for every node in it.
inline constexpr int kMaxMapNodes = 1024;
// Clusters of one map, rooms or none. The built-in campaign has three.
inline constexpr int kMaxMapClusters = 256;
// "BRANCH" blocks inside one another: each is read by a nested call.
inline constexpr int kMaxBranchNesting = 64;
// Angular slots of a cluster's widest ring. The slot spread multiplies the children counts along
// a path, which can exceed any integer in a few dozen nodes; a ring of this many slots already
// puts its missions on top of one another.
inline constexpr int kMaxLayoutSlots = 1 << 16;
// Map coordinates ("POS", "ROOT") and ring distance ("RADIUS"), in pixels: the decoder takes no
// background larger than 16,384 pixels a side, so nothing farther than that can be seen.
inline constexpr float kMaxMapCoordinate = 16384.0f;
inline constexpr float kMaxClusterRadius = 16384.0f;
// Side of a cluster image, in map pixels, hollows included. The relief is carved at twice this
// size, blurred twenty times: an image of 1,828 x 1,651 takes about a second and 180 MB, while
// the built-in clusters measure a few hundred pixels.
inline constexpr int kMaxClusterImageSide = 2048;
// The cluster images of one map together, in pixels, each taken as its tree's extent widened by
// kImageAllowance (the hollow brush and the margins): they stay in memory while the map is open,
// and this keeps them to 64 MB. The three clusters of the built-in map measure a few hundred
// pixels a side.
inline constexpr long long kMaxMapImagePixels = 16LL << 20;
inline constexpr int kImageAllowance = 48;
