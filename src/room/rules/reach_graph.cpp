/*
 * Walks the edges from all starts with one stack of (node, start) pairs, keeping the first two
 * distinct starts that arrive at each node; the forward and backward questions differ only in the
 * arrays handed in.
 */
#include "room/rules/reach_graph.h"

#include <utility>

CReachGraph::SReachedBy CReachGraph::Spread(const std::vector<int32_t>& starts, const std::vector<char>& passesOn,
                                            const std::vector<int32_t>& first, const std::vector<int32_t>& next) {
    const size_t count = first.empty() ? 0 : first.size() - 1;
    SReachedBy reached;
    reached.sources.assign(count, {-1, -1});
    // A node that gains a start spreads it on once, if it passes on: each node does so at most twice.
    std::vector<std::pair<int32_t, int32_t>> toSpread;  // (node, start)
    const auto spreadFrom = [&](int32_t node, int32_t start) {
        for (int32_t e = first[size_t(node)]; e < first[size_t(node) + 1]; ++e) {
            const int32_t to = next[size_t(e)];
            auto& got = reached.sources[size_t(to)];
            // A node holding {4, 7} ignores start 9, and a repeated start stops here too, so
            // cycles end.
            if (got[0] == start || got[1] == start || got[1] != -1)
                continue;
            (got[0] == -1 ? got[0] : got[1]) = start;
            if (size_t(to) < passesOn.size() && passesOn[size_t(to)])
                toSpread.emplace_back(to, start);
        }
    };
    // A start spreads whatever its own passesOn says, and is listed at itself only if a path leads
    // back.
    for (const int32_t start : starts)
        if (start >= 0 && size_t(start) < count)
            spreadFrom(start, start);
    while (!toSpread.empty()) {
        const auto [node, start] = toSpread.back();
        toSpread.pop_back();
        spreadFrom(node, start);
    }
    return reached;
}
