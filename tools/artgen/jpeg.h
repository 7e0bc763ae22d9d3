// Writing an image as a JPEG file, for the pictures the game names with ".jpg".
#pragma once

#include <string>

#include "surface.h"

namespace artgen {

bool WriteJpeg(const Surface& image, const std::string& path, int quality = 90);

}  // namespace artgen
