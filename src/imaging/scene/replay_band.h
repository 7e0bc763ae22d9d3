// Where the band over a replayed game puts its five texts.
//
// The band has two rows. The first holds the session's title on the left, the speed on the right
// and the replay time 100 px left of the right edge; the second holds the description on the left
// and the status on the right. In a narrow room the time moves right, up to the speed, as far as
// the title needs, and a left text that still does not fit is shortened with "...", so that no two
// texts overlap.
#pragma once

#include <functional>
#include <string>

struct SReplayBandTexts {
    std::string title, description, speed, status, time;
};

struct SBandText {
    std::string text;
    int x = 0, y = 0;
};

struct SReplayBandLayout {
    SBandText title, description, speed, status, time;
};

// The pixels between two texts of one row.
inline constexpr int kReplayBandGap = 8;
inline constexpr int kReplayBandRowHeight = 24;

using TextWidth = std::function<int(const std::string&)>;

// The texts laid out in a band `width` pixels wide, measured by `measure`.
SReplayBandLayout LayOutReplayBand(int width, const SReplayBandTexts& texts, const TextWidth& measure);

// The longest start of text that fits in `room` pixels with "..." after it; the whole text when it
// fits, and nothing when not even "..." does.
std::string FitBandText(const std::string& text, int room, const TextWidth& measure);
