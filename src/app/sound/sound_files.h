// Where sound bytes come from.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Loaded sounds (effects, interface) are read from loose files only.
std::optional<std::string> ReadLooseSoundFile(const std::string& name);
// Streams ask the packet manager first, then the disk. An entry that is packed but cannot be read
// counts as missing.
// Both read within the bound of a sound file.
std::optional<std::vector<unsigned char>> ReadStreamedSoundFile(const std::string& name);
