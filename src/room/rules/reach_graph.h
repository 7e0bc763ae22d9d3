// A graph over the objects of a room, each leading to a list of others, asked one question: which
// sources reach each node along paths whose inner nodes pass on. The crush test asks it of the
// holding relation, where a chain of crabs passes holding on and makes the relation's closure grow
// with the square of a stack's height.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CReachGraph {
public:
    // For each node, up to two of the sources that reach it (-1 where there are fewer): enough to
    // tell whether one other than the node itself does, and so a spread costs at most twice the
    // edges, however long the paths.
    struct SReachedBy {
        std::vector<std::array<int32_t, 2>> sources;
        bool HasOtherThan(size_t node) const {
            if (node >= sources.size())
                return false;
            const auto& s = sources[node];
            return (s[0] != -1 && size_t(s[0]) != node) || (s[1] != -1 && size_t(s[1]) != node);
        }
    };

    // Nodes 0 to count - 1; edges(t) lists where node t leads, for every node with present(t).
    template <typename Edges, typename Present>
    void Build(size_t count, Edges&& edges, Present&& present) {
        firstOut.assign(count + 1, 0);
        out.clear();
        std::vector<int32_t> inDegree(count + 1, 0);
        for (size_t t = 0; t < count; ++t) {
            firstOut[t] = int32_t(out.size());
            if (!present(t))
                continue;
            for (const int32_t s : edges(t))
                if (s >= 0 && size_t(s) < count) {
                    out.push_back(s);
                    ++inDegree[size_t(s)];
                }
        }
        firstOut[count] = int32_t(out.size());
        firstIn.assign(count + 1, 0);
        for (size_t s = 0; s < count; ++s)
            firstIn[s + 1] = firstIn[s] + inDegree[s];
        in.assign(out.size(), 0);
        std::vector<int32_t> filled(firstIn.begin(), firstIn.end() - 1);
        for (size_t t = 0; t < count; ++t)
            for (int32_t e = firstOut[t]; e < firstOut[t + 1]; ++e)
                in[size_t(filled[size_t(out[size_t(e)])]++)] = int32_t(t);
    }

    // Which sources reach each node: a path from a source along the edges, through inner nodes
    // with passesOn.
    SReachedBy SpreadForwards(const std::vector<int32_t>& sources, const std::vector<char>& passesOn) const {
        return Spread(sources, passesOn, firstOut, out);
    }
    // Which targets each node reaches: a path from the node along the edges to a target, through
    // inner nodes with passesOn.
    SReachedBy SpreadBackwards(const std::vector<int32_t>& targets, const std::vector<char>& passesOn) const {
        return Spread(targets, passesOn, firstIn, in);
    }

private:
    static SReachedBy Spread(const std::vector<int32_t>& starts, const std::vector<char>& passesOn,
                             const std::vector<int32_t>& first, const std::vector<int32_t>& next);

    // The edges, both ways, as offsets into one array: node t leads to out[firstOut[t]] up to
    // out[firstOut[t + 1]], and is led to from in[firstIn[t]] on.
    std::vector<int32_t> firstOut, out, firstIn, in;
};
