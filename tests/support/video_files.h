// Small Theora videos made for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace test {

enum class EChroma { k420, k422, k444 };

// An Ogg file with one Theora stream of `frames` frames at `fps`; `pixel(frame, x, y)` gives each
// pixel as 0xRRGGBB.
std::string MakeTheoraVideo(int width, int height, int frames, int fps,
                            const std::function<uint32_t(int frame, int x, int y)>& pixel,
                            EChroma chroma = EChroma::k420);

}  // namespace test
