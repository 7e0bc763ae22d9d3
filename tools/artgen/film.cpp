#include "film.h"

#include <cstdio>
#include <memory>
#include <string>

namespace artgen {

namespace {

struct PipeCloser {
    void operator()(FILE* pipe) const {
        if (pipe)
            pclose(pipe);
    }
};

}  // namespace

bool EncodeTheora(const std::filesystem::path& file, int frames, const std::function<Surface(int)>& frame) {
    // Cairo keeps its pixels as 32-bit words, which on a little-endian machine are bytes B, G, R, A. The
    // game plays 4:2:0 pictures only.
    const std::string command = "ffmpeg -loglevel error -y -f rawvideo -pix_fmt bgra -s " + std::to_string(kFilmWidth) +
                                "x" + std::to_string(kFilmHeight) + " -r " + std::to_string(kFilmRate) +
                                " -i - -an -pix_fmt yuv420p -c:v libtheora -q:v 7 -f ogg '" + file.string() + "'";
    FILE* raw = popen(command.c_str(), "w");
    if (!raw)
        return false;
    std::unique_ptr<FILE, PipeCloser> pipe(raw);
    for (int n = 0; n < frames; ++n) {
        const Surface picture = frame(n);
        picture.Flush();
        for (int y = 0; y < kFilmHeight; ++y)
            if (std::fwrite(picture.Row(y), sizeof(uint32_t), kFilmWidth, pipe.get()) != size_t(kFilmWidth))
                return false;
    }
    return pclose(pipe.release()) == 0;
}

}  // namespace artgen
