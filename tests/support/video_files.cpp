/*
 * Encodes frames computed by a callback into an Ogg Theora file held in a string. Each frame is
 * turned from RGB into three planes and handed to the encoder, and the packets that come back pass
 * through one Ogg stream, whose finished pages are appended to the result. The header packets have
 * to go out before the first frame is encoded.
 */
#include "support/video_files.h"

#include <theora/theoraenc.h>

#include <algorithm>
#include <vector>

namespace test {
namespace {
void AppendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}
uint8_t Clamp(double v) {
    return uint8_t(std::clamp(v, 0.0, 255.0));
}
}  // namespace

std::string MakeTheoraVideo(int width, int height, int frames, int fps,
                            const std::function<uint32_t(int, int, int)>& pixel, EChroma chroma) {
    th_info info;
    th_info_init(&info);
    // Theora codes whole blocks of 16 pixels, so the frame is rounded up while the picture keeps
    // its size: a width of 20 gives (20 + 15) & ~15 = 32.
    info.frame_width = uint32_t((width + 15) & ~15);
    info.frame_height = uint32_t((height + 15) & ~15);
    info.pic_width = uint32_t(width);
    info.pic_height = uint32_t(height);
    info.pic_x = 0;
    info.pic_y = 0;
    info.colorspace = TH_CS_ITU_REC_470BG;
    info.pixel_fmt = chroma == EChroma::k420 ? TH_PF_420 : chroma == EChroma::k422 ? TH_PF_422 : TH_PF_444;
    info.fps_numerator = uint32_t(fps);
    info.fps_denominator = 1;
    info.quality = 63;
    th_enc_ctx* enc = th_encode_alloc(&info);
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    ogg_page page;
    std::string out;
    while (th_encode_flushheader(enc, &comment, &packet) > 0) {
        ogg_stream_packetin(&os, &packet);
        // Ogg wants the first packet of a stream alone on its page, so it is flushed at once.
        if (packet.b_o_s)
            while (ogg_stream_flush(&os, &page))
                AppendPage(out, page);
    }
    while (ogg_stream_flush(&os, &page))
        AppendPage(out, page);

    int fw = int(info.frame_width), fh = int(info.frame_height);
    // Chroma planes are halved across for 4:2:x and down for 4:2:0.
    const int sx = chroma == EChroma::k444 ? 1 : 2, sy = chroma == EChroma::k420 ? 2 : 1;
    const int cw = fw / sx, ch = fh / sy;
    std::vector<uint8_t> y(size_t(fw * fh)), u(size_t(cw * ch)), v(size_t(cw * ch));
    for (int f = 0; f < frames; ++f) {
        for (int row = 0; row < fh; ++row) {
            for (int col = 0; col < fw; ++col) {
                // Columns and rows past the picture repeat its last pixel, so the callback is not
                // asked for one outside it.
                uint32_t c = pixel(f, std::min(col, width - 1), std::min(row, height - 1));
                double r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
                // Studio-range BT.601.
                y[size_t(row * fw + col)] = Clamp(16 + 0.257 * r + 0.504 * g + 0.098 * b);
                // One chroma sample is taken from the top left pixel of its group, without
                // averaging: in 4:2:0, column 6 of row 4 fills index 2 * cw + 3.
                if (row % sy == 0 && col % sx == 0) {
                    size_t ci = size_t((row / sy) * cw + col / sx);
                    u[ci] = Clamp(128 - 0.148 * r - 0.291 * g + 0.439 * b);
                    v[ci] = Clamp(128 + 0.439 * r - 0.368 * g - 0.071 * b);
                }
            }
        }
        th_ycbcr_buffer buffer;
        buffer[0] = {fw, fh, fw, y.data()};
        buffer[1] = {cw, ch, cw, u.data()};
        buffer[2] = {cw, ch, cw, v.data()};
        th_encode_ycbcr_in(enc, buffer);
        // The encoder has to be told of the last frame so that its packet carries the
        // end-of-stream mark.
        bool last = f + 1 == frames;
        while (th_encode_packetout(enc, last ? 1 : 0, &packet) > 0) {
            ogg_stream_packetin(&os, &packet);
            while (ogg_stream_pageout(&os, &page))
                AppendPage(out, page);
        }
    }
    while (ogg_stream_flush(&os, &page))
        AppendPage(out, page);
    ogg_stream_clear(&os);
    th_comment_clear(&comment);
    th_encode_free(enc);
    th_info_clear(&info);
    return out;
}

}  // namespace test
