// Films: frames drawn here are encoded as Theora by ffmpeg; their sound goes beside them as Vorbis.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "audio.h"
#include "surface.h"

namespace artgen {

inline constexpr int kFilmWidth = 480, kFilmHeight = 360, kFilmRate = 15;

// Encodes `frames` pictures made by `frame(n)` (each kFilmWidth x kFilmHeight) into an Ogg Theora file.
bool EncodeTheora(const std::filesystem::path& file, int frames, const std::function<Surface(int)>& frame);

// A short score for a film of `seconds`, in the mood the seed picks.
Sound FilmScore(uint32_t seed, double seconds, bool bright);

}  // namespace artgen
