#include "imaging/scene/replay_band.h"

#include <algorithm>

namespace {

// The replay time keeps this distance from the right edge while the title leaves room for it.
constexpr int kTimeReserve = 100;
constexpr const char* kEllipsis = "...";

}  // namespace

std::string FitBandText(const std::string& text, int room, const TextWidth& measure) {
    if (measure(text) <= room)
        return text;
    // Widths grow with the length of a start: the longest one that fits is found by halving.
    size_t fits = 0, tooLong = text.size();
    if (measure(kEllipsis) > room)
        return std::string();
    while (tooLong - fits > 1) {
        const size_t mid = (fits + tooLong) / 2;
        if (measure(text.substr(0, mid) + kEllipsis) <= room)
            fits = mid;
        else
            tooLong = mid;
    }
    return text.substr(0, fits) + kEllipsis;
}

SReplayBandLayout LayOutReplayBand(int width, const SReplayBandTexts& texts, const TextWidth& measure) {
    SReplayBandLayout out;
    const int secondRow = kReplayBandRowHeight;

    out.speed = {texts.speed, width - measure(texts.speed), 0};
    const int beforeSpeed = std::max(0, out.speed.x - kReplayBandGap);
    out.time.text = FitBandText(texts.time, beforeSpeed, measure);
    const int timeWidth = measure(out.time.text);
    const int latestTime = std::max(0, beforeSpeed - timeWidth);
    const int titleEnd = measure(texts.title) + kReplayBandGap;
    out.time.x = std::clamp(std::max(width - timeWidth - kTimeReserve, titleEnd), 0, latestTime);
    out.title = {FitBandText(texts.title, out.time.x - kReplayBandGap, measure), 0, 0};

    out.status = {texts.status, width - measure(texts.status), secondRow};
    out.description = {FitBandText(texts.description, out.status.x - kReplayBandGap, measure), 0, secondRow};
    return out;
}
