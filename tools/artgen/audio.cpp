/*
 * Builds mono sound in a float buffer and encodes it as a WAV or Ogg Vorbis file in a string.
 * Mixing may push samples beyond -1..1; the encoders clip them on the way out, so Normalize
 * belongs after the last Mix if the peaks are to survive. The Vorbis path feeds the encoder in
 * chunks and collects the finished Ogg pages as they come.
 */
#include "audio.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace artgen {

// The new samples are silent, and a negative length adds none. Half a second adds 11025 samples;
// fractions of a sample are dropped.
size_t Sound::Extend(double seconds) {
    const size_t at = samples.size();
    samples.resize(at + size_t(std::max(0.0, seconds) * kSampleRate), 0.0f);
    return at;
}

void Sound::Mix(const Sound& other, double seconds, float gain) {
    const size_t at = size_t(std::max(0.0, seconds) * kSampleRate);
    // Grows only when the other sound reaches past the end, so a shorter one leaves the length
    // alone.
    if (samples.size() < at + other.samples.size())
        samples.resize(at + other.samples.size(), 0.0f);
    for (size_t i = 0; i < other.samples.size(); ++i)
        samples[at + i] += other.samples[i] * gain;
}

void Sound::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // Silence has no peak to scale, and going on would divide by zero.
    if (loudest <= 0.0f)
        return;
    for (float& s : samples)
        s *= peak / loudest;
}

void Sound::FadeEdges(double seconds) {
    // At most half the samples, so that the two ramps never overlap. With n = 4 the factors are 0,
    // 0.25, 0.5 and 0.75, counted inwards from each end.
    const size_t n = std::min(samples.size() / 2, size_t(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const float k = float(i) / float(n);
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}

namespace {

void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

// Both ends are scaled by 32767, so -1 becomes -32767 and the lowest 16-bit value is not used.
int16_t ToPcm(float s) {
    return int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

void AppendPages(ogg_stream_state& stream, std::string& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
}

}  // namespace

std::string EncodeWav(const Sound& sound) {
    const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out the first 8 bytes: 44 header bytes less 8 are 36.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, kSampleRate, 4);
    PutLe(out, kSampleRate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (float s : sound.samples)
        PutLe(out, uint16_t(ToPcm(s)), 2);
    return out;
}

std::string EncodeVorbis(const Sound& sound, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kSampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refuses the format");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "qp2_artgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // Every stream of the game is alone in its file, so a fixed serial number is fine.
    ogg_stream_init(&stream, 0x51503200);

    std::string out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushed so that the audio starts on a fresh page, as Vorbis in Ogg demands.
    AppendPages(stream, out, true);

    // Takes out the blocks that the samples written so far complete; the encoder holds back the
    // rest until more input or the end comes.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                AppendPages(stream, out, false);
            }
        }
    };
    constexpr size_t kChunk = 4096;
    for (size_t done = 0; done < sound.samples.size();) {
        const size_t n = std::min(kChunk, sound.samples.size() - done);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        for (size_t i = 0; i < n; ++i)
            buffer[0][i] = std::clamp(sound.samples[done + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&dsp, int(n));
        done += n;
        drain();
    }
    // The end of the input: the last packet carries the end-of-stream mark.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    AppendPages(stream, out, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace artgen
