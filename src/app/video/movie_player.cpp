#include "app/video/movie_player.h"

#include <theora/theora.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "app/video/yuv_convert.h"
#include "data/packet_manager.h"
#include "graphics/image.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/missing_files.h"
#include "platform/paths.h"

namespace {

constexpr int kChunkBytes = 16384;
constexpr int kTheoraHeaderCount = 3;
// A film's three headers open it: a few kilobytes, with a long comment some more. A file whose
// headers are not complete within this many bytes is not played, so that opening reads no further.
constexpr uint64_t kMaxFilmHeaderBytes = uint64_t(16) << 20;
// A film is read no further than this, as if it ended there: the game's films are some tens of
// megabytes, and a file that runs on and on (a sparse one, say) ends.
constexpr uint64_t kMaxFilmBytes = uint64_t(4) << 30;

struct SMovieState {
    bool playing = false;
    bool stopRequested = false;
    FILE* file = nullptr;
    uint64_t bytesRead = 0;
    std::string extractedFile;  // the temporary copy of a packed video, deleted at the end
    ogg_sync_state sync{};
    ogg_page page{};
    ogg_packet packet{};
    ogg_stream_state video{};
    theora_info info{};
    theora_comment comment{};
    theora_state decoder{};
    bool decoderReady = false;
    int headerCount = 0;
    bool headersDone = false;
    bool framePending = false;
    double frameTime = 0;
    double frameDuration = 0;
    ogg_int64_t granulePos = -1;
    bool clockStarted = false;
    int64_t startTime = 0;
    std::unique_ptr<CImage> frameImage;
    std::vector<uint8_t> packed;
    int packedRowSize = 0;
};

SMovieState g_movie;

bool AtEndOfFile() {
    return !g_movie.file || std::feof(g_movie.file) || std::ferror(g_movie.file) || g_movie.bytesRead >= kMaxFilmBytes;
}

void CloseFile() {
    if (g_movie.file)
        std::fclose(g_movie.file);
    g_movie.file = nullptr;
    if (!g_movie.extractedFile.empty()) {
        std::error_code ec;
        std::filesystem::remove(g_movie.extractedFile, ec);
        g_movie.extractedFile.clear();
    }
}

// A C stream over a file that the one file reader opened.
FILE* StreamOver(platform::CReadableFile file) {
    if (!file)
        return nullptr;
    const int fd = file.ReleaseDescriptor();
    FILE* stream = ::fdopen(fd, "rb");
    if (!stream)
        ::close(fd);
    return stream;
}

// A packed film is read from a temporary copy.
FILE* OpenVideoFile(const std::string& name) {
    if (g_PacketManager && g_PacketManager->FileExists(name)) {
        std::string temp = CPacketManager::GetTempFileName(name);
        if (!g_PacketManager->ExtractToFile(name, temp))
            return nullptr;
        g_movie.extractedFile = temp;
        return StreamOver(platform::CReadableFile(temp, platform::ENameOrigin::Engine));
    }
    return StreamOver(platform::CReadableFile(name, platform::ENameOrigin::Engine));
}

int ReadChunkIntoSync() {
    if (AtEndOfFile())
        return 0;
    const size_t wanted = size_t(std::min<uint64_t>(kChunkBytes, kMaxFilmBytes - g_movie.bytesRead));
    char* buffer = ogg_sync_buffer(&g_movie.sync, long(wanted));
    size_t got = std::fread(buffer, 1, wanted, g_movie.file);
    ogg_sync_wrote(&g_movie.sync, long(got));
    g_movie.bytesRead += got;
    return int(got);
}

bool HeadersTooLong() {
    return g_movie.bytesRead > kMaxFilmHeaderBytes;
}

// Reads pages until the Theora stream and its first header packet are found.
bool FindTheoraStream() {
    bool found = false;
    while (!g_movie.headersDone) {
        if (HeadersTooLong() || ReadChunkIntoSync() == 0)
            break;
        while (ogg_sync_pageout(&g_movie.sync, &g_movie.page) > 0) {
            if (!ogg_page_bos(&g_movie.page)) {
                if (found)
                    ogg_stream_pagein(&g_movie.video, &g_movie.page);
                g_movie.headersDone = true;
                break;
            }
            ogg_stream_state test;
            ogg_stream_init(&test, ogg_page_serialno(&g_movie.page));
            ogg_stream_pagein(&test, &g_movie.page);
            ogg_packet first;
            bool theora = ogg_stream_packetout(&test, &first) > 0 && !found &&
                          theora_decode_header(&g_movie.info, &g_movie.comment, &first) >= 0;
            if (theora) {
                g_movie.video = test;
                g_movie.headerCount = 1;
                found = true;
            } else {
                ogg_stream_clear(&test);
            }
        }
    }
    return found;
}

// Reads the second and third header packets.
bool ReadRemainingHeaders() {
    while (g_movie.headerCount < kTheoraHeaderCount) {
        int result = ogg_stream_packetout(&g_movie.video, &g_movie.packet);
        if (result < 0)
            return false;
        if (result > 0) {
            if (theora_decode_header(&g_movie.info, &g_movie.comment, &g_movie.packet) < 0)
                return false;
            ++g_movie.headerCount;
            continue;
        }
        if (ogg_sync_pageout(&g_movie.sync, &g_movie.page) > 0) {
            ogg_stream_pagein(&g_movie.video, &g_movie.page);
            continue;
        }
        if (HeadersTooLong() || ReadChunkIntoSync() == 0)
            return false;
    }
    return true;
}

// Hands every complete page the sync buffer holds to the video stream.
void MoveBufferedPages() {
    while (ogg_sync_pageout(&g_movie.sync, &g_movie.page) > 0)
        ogg_stream_pagein(&g_movie.video, &g_movie.page);
}

void ReleaseDecoderState(bool streamOpen) {
    ogg_sync_clear(&g_movie.sync);
    if (streamOpen)
        ogg_stream_clear(&g_movie.video);
    if (g_movie.decoderReady)
        theora_clear(&g_movie.decoder);
    g_movie.decoderReady = false;
    theora_comment_clear(&g_movie.comment);
    theora_info_clear(&g_movie.info);
}

void FailOpen(bool streamOpen) {
    ReleaseDecoderState(streamOpen);
    CloseFile();
    g_movie.playing = false;
}

int SoundTrackVolume() {
    if (!g_Settings)
        return 255;
    return std::max({g_Settings->sfxVolume, g_Settings->speechVolume, g_Settings->musicVolume});
}

}  // namespace

int CMoviePlayer::ReadChunk() {
    return ReadChunkIntoSync();
}

void CMoviePlayer::Open(const std::string& videoName, const std::string& soundName) {
    if (g_movie.playing)
        return;
    g_movie = SMovieState();
    g_movie.playing = true;
    g_movie.file = OpenVideoFile(videoName);
    if (!g_movie.file) {
        platform::ReportMissingFile(videoName);
        CloseFile();
        g_movie.playing = false;
        return;
    }
    ogg_sync_init(&g_movie.sync);
    theora_comment_init(&g_movie.comment);
    theora_info_init(&g_movie.info);
    if (!FindTheoraStream())
        return FailOpen(false);
    if (!ReadRemainingHeaders())
        return FailOpen(true);
    const theora_info& info = g_movie.info;
    // Only 4:2:0 pictures that fit their coded frame are played.
    bool usable = info.pixelformat == OC_PF_420 && info.frame_width > 0 && info.frame_height > 0 &&
                  info.frame_width <= 4096 && info.frame_height <= 4096 &&
                  info.offset_x + info.frame_width <= info.width && info.offset_y + info.frame_height <= info.height &&
                  info.fps_numerator > 0 && info.fps_denominator > 0;
    if (!usable || theora_decode_init(&g_movie.decoder, &g_movie.info) != 0)
        return FailOpen(true);
    g_movie.decoderReady = true;
    // The decoder times a frame by its end; frames are shown from their start.
    g_movie.frameDuration = double(info.fps_denominator) / double(info.fps_numerator);

    int width = int(info.frame_width), height = int(info.frame_height);
    g_movie.frameImage = std::make_unique<CImage>();
    g_movie.frameImage->Create(width, height + 1);
    std::fill_n(g_movie.frameImage->GetBits() + size_t(width) * size_t(height), width, 0u);
    g_movie.frameImage->BitsChanged();
    g_movie.packedRowSize = ((width + 1) / 2) * 4;
    g_movie.packed.assign(size_t(g_movie.packedRowSize) * size_t(height), 0);

    // Pages read along with the headers are ready for the first step.
    MoveBufferedPages();
    if (g_SoundSystem)
        g_SoundSystem->PlayMusic(soundName, false, SoundTrackVolume());
}

void CMoviePlayer::TearDown() {
    ReleaseDecoderState(g_movie.headerCount > 0);
    CloseFile();
    if (g_SoundSystem)
        g_SoundSystem->StopMusic();
    g_movie.stopRequested = false;
    g_movie.playing = false;
    g_movie.packed = {};
    g_movie.frameImage.reset();
}

void CMoviePlayer::Update() {
    if (!g_movie.playing)
        return;
    if (g_movie.stopRequested)
        return TearDown();
    double t = double(GetElapsedMs()) * 0.001;
    if (g_movie.headerCount > 0 && !g_movie.framePending && t >= g_movie.frameTime &&
        ogg_stream_packetout(&g_movie.video, &g_movie.packet) > 0) {
        // An empty packet repeats the previous frame; the decoder still advances its position.
        theora_decode_packetin(&g_movie.decoder, &g_movie.packet);
        g_movie.granulePos = g_movie.decoder.granulepos;
        g_movie.frameTime = theora_granule_time(&g_movie.decoder, g_movie.granulePos) - g_movie.frameDuration;
        g_movie.framePending = true;
    }
    if (t >= g_movie.frameTime && !g_movie.framePending) {
        if (!AtEndOfFile())
            ReadChunk();
        MoveBufferedPages();
    }
    if (g_movie.headersDone && g_movie.framePending && t >= g_movie.frameTime) {
        ConvertFrame();
        g_movie.framePending = false;
    }
    g_movie.headersDone = true;
    // The video ends once the file is read and its last frame has been shown.
    if (AtEndOfFile() && !g_movie.framePending && ogg_stream_packetpeek(&g_movie.video, nullptr) <= 0)
        g_movie.stopRequested = true;
}

bool CMoviePlayer::IsPlaying() {
    return g_movie.playing;
}

void CMoviePlayer::RequestStop() {
    if (g_movie.playing)
        g_movie.stopRequested = true;
}

CImage* CMoviePlayer::GetFrameImage() {
    return g_movie.playing ? g_movie.frameImage.get() : nullptr;
}
int CMoviePlayer::GetWidth() {
    return g_movie.frameImage ? g_movie.frameImage->GetWidth() : 0;
}
int CMoviePlayer::GetHeight() {
    return g_movie.frameImage ? g_movie.frameImage->GetHeight() : 0;
}

int64_t CMoviePlayer::GetElapsedMs() {
    int64_t now = platform::NowMs();
    if (!g_movie.clockStarted) {
        g_movie.clockStarted = true;
        g_movie.startTime = now;
        return 0;
    }
    return now - g_movie.startTime;
}

void CMoviePlayer::ConvertFrame() {
    yuv_buffer yuv;
    if (theora_decode_YUVout(&g_movie.decoder, &yuv) != 0)
        return;
    const theora_info& info = g_movie.info;
    int width = int(info.frame_width), height = int(info.frame_height);
    int ox = int(info.offset_x), oy = int(info.offset_y);
    int chromaRows = (height + 1) / 2;
    for (int i = 0; i < height; ++i) {
        // Row i of the packed frame holds picture row height - 2 - i: the frame image shows each picture
        // row one row lower, its first row repeating the picture's top row.
        int lumaRow = std::clamp(height - 2 - i, 0, height - 1);
        int chromaRow = std::clamp((height - 2) / 2 - i / 2, 0, chromaRows - 1);
        const uint8_t* y = yuv.y + ptrdiff_t(oy + lumaRow) * yuv.y_stride + ox;
        const uint8_t* u = yuv.u + ptrdiff_t(oy / 2 + chromaRow) * yuv.uv_stride + ox / 2;
        const uint8_t* v = yuv.v + ptrdiff_t(oy / 2 + chromaRow) * yuv.uv_stride + ox / 2;
        uint8_t* out = g_movie.packed.data() + size_t(i) * size_t(g_movie.packedRowSize);
        for (int x = 0; x < width; x += 2) {
            *out++ = y[x];
            *out++ = u[x / 2];
            *out++ = y[std::min(x + 1, width - 1)];
            *out++ = v[x / 2];
        }
    }
    ConvertYUY2ToRGB32(g_movie.packed.data(), g_movie.frameImage->GetBits(),
                       g_movie.packed.data() + g_movie.packed.size(), g_movie.packedRowSize, g_movie.packedRowSize,
                       width, kYuvBt601);
    g_movie.frameImage->BitsChanged();
}
