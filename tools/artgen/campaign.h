// Pictures the campaign map needs that follow from the map file itself: the sea floor under every cluster
// carved with the cluster's missions, made ready for the built-in campaign and the sample's custom ones.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "jobs.h"
#include "surface.h"

namespace artgen {

class Output;

// A stretch of the sea floor that a campaign map carves: a mission and the groove to its parent (a root's
// path is the mission's point alone), in the floor's pixels.
struct FloorPath {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The sea floor the map lies on, and the two carving brushes (red channel: white floor, darker deeper).
// With stones false, the same floor without its stones: what the mission hollows are carved into, so
// that no stone lies across a hollow. No stone lies near the paths in keepClear, where a carving lies
// over the floor and the floor would show through the carving's fading rim.
Surface SeaFloorImage(bool stones = true, const std::vector<FloorPath>& keepClear = {});
Surface HollowBrush();
Surface GrooveBrush();

// Appends the paths that the campaign map in mapFile carves. Returns false when it cannot be read or parsed.
bool CarvedPaths(const std::filesystem::path& mapFile, std::vector<FloorPath>& paths);

// Reads the campaign map (the game's map file format) and writes folder + "<cluster>.png" and
// "<cluster>_first.png" for each of its clusters. Returns false when the file cannot be read or parsed.
bool WriteClusterImages(Output& out, const std::filesystem::path& mapFile, const std::string& folder);

// The campaign's floor, and with SOURCE (the game's data) the carved clusters of the built-in campaign and
// of every custom campaign there that lies on this floor, the floor's stones kept clear of all of them.
// A custom campaign's images are the ones the game would otherwise carve on first showing the campaign.
void AddCampaignJobs(std::vector<Job>& jobs, const std::filesystem::path& source);

}  // namespace artgen
