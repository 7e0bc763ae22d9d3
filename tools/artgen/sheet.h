// Contact sheets: every frame of some folders side by side on a dark water colour, one folder a row,
// so that a person can see at a glance whether an animation reads.
#pragma once

#include <string>
#include <vector>

namespace artgen {

bool WriteContactSheet(const std::string& outPng, const std::vector<std::string>& folders);

}  // namespace artgen
