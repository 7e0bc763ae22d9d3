/*
 * Builds small sound files in memory, so that tests need no recorded ones. The Ogg tone passes
 * through the Vorbis encoder, whose packets are gathered into Ogg pages and appended to a string;
 * the wave tone is written byte by byte. Both are sines at half of full scale, with the same
 * signal in each channel. A finished Ogg file can also have the position in its last page
 * rewritten.
 */
#include "support/sound_files.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace test {
namespace {
// Writes the low byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void Append32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 255);
}
void Append16(std::string& s, uint16_t v) {
    s += char(v & 255);
    s += char(v >> 8);
}
// With flush even a partly filled page is written out; without it a page comes only once libogg
// has gathered enough. The page points into the stream's own buffers, so it is copied before the
// next call.
void AppendPages(std::string& out, ogg_stream_state& os, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
}
}  // namespace

std::string MakeOggTone(double seconds, int channels, int rate, double frequency) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, channels, rate, 0.3f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    std::string out;
    // Vorbis requires the audio to begin on a fresh page, so the three headers are flushed here.
    AppendPages(out, os, true);

    long frames = long(seconds * rate);
    long done = 0;
    const long chunk = 1024;
    bool eos = false;
    while (!eos) {
        // 2500 frames go in as 1024, 1024 and 452; the next round gets 0 and ends the stream.
        long n = std::min(chunk, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (long i = 0; i < n; ++i) {
                // The phase counts from the start of the tone, not of the chunk, so the chunks
                // join without a jump.
                float v = float(0.5 * std::sin(2 * M_PI * frequency * double(done + i) / rate));
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = v;
            }
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        } else {
            // Zero samples mark the end of input. The encoder then sets e_o_s on its last packet,
            // the only thing that ends the outer loop.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                AppendPages(out, os, false);
                if (packet.e_o_s)
                    eos = true;
            }
        }
    }
    AppendPages(out, os, true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// Text without a page header, or with fewer than 27 bytes from the last one on, comes back
// unchanged.
std::string WithLastGranule(std::string ogg, int64_t granule) {
    const size_t at = ogg.rfind("OggS");
    if (at == std::string::npos || at + 27 > ogg.size())
        return ogg;
    auto* header = reinterpret_cast<unsigned char*>(ogg.data() + at);
    const size_t segments = header[26];
    size_t bodyLength = 0;
    // The body's length is not stored directly; it is the sum of the segment table that follows
    // the 27 fixed bytes.
    for (size_t i = 0; i < segments; ++i)
        bodyLength += header[27 + i];
    for (int i = 0; i < 8; ++i)
        header[6 + i] = uint8_t(uint64_t(granule) >> (8 * i));
    ogg_page page{header, long(27 + segments), header + 27 + segments, long(bodyLength)};
    // The checksum covers the header, so without a new one a reader would reject the changed page.
    ogg_page_checksum_set(&page);
    return ogg;
}

std::string MakeWaveTone(double seconds, int channels, int rate, int bits) {
    uint32_t frames = uint32_t(seconds * rate);
    uint32_t dataSize = frames * uint32_t(channels * bits / 8);
    std::string s = "RIFF";
    // The 36 bytes are "WAVE" (4), the format chunk (24) and the data chunk's header (8). One
    // second of 16-bit stereo at 44100 has 176400 data bytes, so 176436 is written.
    Append32(s, 36 + dataSize);
    s += "WAVEfmt ";
    Append32(s, 16);
    Append16(s, 1);
    Append16(s, uint16_t(channels));
    Append32(s, uint32_t(rate));
    Append32(s, uint32_t(rate * channels * bits / 8));
    Append16(s, uint16_t(channels * bits / 8));
    Append16(s, uint16_t(bits));
    s += "data";
    Append32(s, dataSize);
    for (uint32_t i = 0; i < frames; ++i) {
        double v = 0.5 * std::sin(2 * M_PI * 440.0 * i / rate);
        for (int c = 0; c < channels; ++c) {
            // 16-bit samples are signed, while 8-bit ones are unsigned around 128, so a peak of
            // 0.5 is stored as 191.
            if (bits == 16)
                Append16(s, uint16_t(int16_t(v * 32767)));
            else
                s += char(uint8_t(128 + v * 127));
        }
    }
    return s;
}

}  // namespace test
