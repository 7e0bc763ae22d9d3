// Spoken lines as subtitles: wrapped to the window, typed in character by character with a small
// bounce, kept while their sound plays and faded out two seconds after.
#include <algorithm>
#include <cmath>

#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "framework/font.h"
#include "graphics/cell_view.h"
#include "graphics/graphics.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/model/room.h"

namespace {

constexpr int kLineHeight = 24;
constexpr int kSubtitlePadding = 4;
constexpr int kBoxPadding = 8;
// Ticks a subtitle stays after its sound ends; the last 100 of them fade it out.
constexpr int kLinger = 200;

struct SSpeakerColor {
    char letter;
    CColor color;
};

const SSpeakerColor kSpeakerColors[] = {
    {'a', {255, 255, 128, 255}}, {'s', {255, 255, 128, 255}}, {'b', {240, 200, 96, 255}},
    {'c', {224, 255, 96, 255}},  {'f', {224, 192, 255, 255}}, {'g', {255, 240, 64, 255}},
    {'k', {255, 0, 255, 255}},   {'t', {192, 192, 96, 255}},  {'v', {255, 128, 128, 255}},
};

// Without a style or font every width is 0, and AddSubtitle then stores a subtitle with no lines.
int TextWidth(const CTextStyle* style, const std::string& text) {
    return style && style->font ? style->font->StringWidth(text) : 0;
}

// Two lines take 24 * 2 + 4 = 52 pixels. Drawing and removal both rely on this sum, so a change to
// the spacing in DrawSubtitles must be made here too.
int SubtitleHeight(const SSubtitle& s) {
    return kLineHeight * int(s.lines.size()) + kSubtitlePadding;
}

}  // namespace

// The match is case-sensitive, and a letter that is not in the table gives opaque white.
CColor CRoomGrRepresentation::ColorFromCode(char letter) {
    for (const SSpeakerColor& s : kSpeakerColors)
        if (s.letter == letter)
            return s.color;
    return CColor(255, 255, 255, 255);
}

// Wraps the text greedily and queues it. The loop runs one word behind: each pass first adds the
// word read by the pass before, then reads the next one and closes the line if that word would not
// fit. The first pass therefore adds only an empty word.
void CRoomGrRepresentation::AddSubtitle(const std::string& text, const CColor& color, int sound) {
    const int maxWidth = int(GetCellView().dX * wndSizeX);
    const int blank = TextWidth(subtitleStyle, " ");
    SSubtitle sub;
    size_t pos = 0;
    int wordWidth = 0, lineWidth = 0;
    std::string line, word;
    // The width test grants one more pass after the text is used up, to add the last word that was
    // read.
    while (pos < text.size() || wordWidth > 0) {
        // A width of 0 means the line is still empty, so the word starts it without a leading
        // space. A word wider than the window gets a line of its own and is not split.
        if (lineWidth == 0) {
            line = word;
            lineWidth = wordWidth;
        } else {
            lineWidth += blank + wordWidth;
            line += ' ';
            line += word;
        }
        if (pos < text.size()) {
            const size_t end = std::min(text.find(' ', pos), text.size());
            word = text.substr(pos, end - pos);
        } else {
            word.clear();
        }
        // The extra 1 skips the space. After the last word pos ends up past the text's size, which
        // is why the loop compares with < and not for equality.
        pos += word.size() + 1;
        wordWidth = TextWidth(subtitleStyle, word);
        // Keeps 20 pixels free. With a window of 800, a blank of 5 and a line of 700, a word of 80
        // makes 785 > 780 and goes to the next line, while one of 70 makes 775 and stays.
        if (lineWidth > 0 && blank + lineWidth + wordWidth > maxWidth - 20) {
            sub.lines.push_back(line);
            line.clear();
            lineWidth = 0;
        }
    }
    if (lineWidth > 0)
        sub.lines.push_back(line);
    sub.startTime = RoomTime();
    // -1 means the sound has not yet been found silent; DrawSubtitles replaces it with a real end
    // time.
    sub.endTime = -1;
    sub.color = color;
    sub.sound = sound;
    subtitles.push_back(std::move(sub));
}

void CRoomGrRepresentation::ClearSubtitles() {
    subtitles.clear();
    // The box height is left alone, so StepSubtitleBox shrinks the box by one pixel a call instead
    // of making it vanish.
    subtitleBoxTarget = 0;
}

// The height moves first; only when it has reached its target is the space of removed subtitles,
// held in subtitleBoxCollapse, worked off.
void CRoomGrRepresentation::StepSubtitleBox() {
    if (subtitleBoxHeight == subtitleBoxTarget) {
        if (subtitleBoxCollapse > 0)
            --subtitleBoxCollapse;
    } else {
        subtitleBoxHeight += subtitleBoxHeight < subtitleBoxTarget ? 1 : -1;
    }
}

// Does more than draw: it also sets end times, removes expired subtitles and computes the target
// that StepSubtitleBox moves towards. With subtitles switched off in the settings none of this
// happens.
void CRoomGrRepresentation::DrawSubtitles() {
    if (g_Settings && !g_Settings->subtitled)
        return;
    const SCellView cell = GetCellView();
    const int t = RoomTime();
    const int W = int(cell.dX * wndSizeX), H = int(cell.dY * wndSizeY);
    const int X0 = int(cell.dX * wndPosX.PeekValue()), Y0 = int(cell.dY * wndPosY.PeekValue());

    subtitleBoxTarget = 0;
    for (auto it = subtitles.begin(); it != subtitles.end();) {
        // A missing sound system counts as silence. Silence noticed at tick 1000 sets the end to
        // 1200, and the first draw after that tick removes the subtitle.
        if (it->endTime == -1 && !(g_SoundSystem && g_SoundSystem->IsPlaying(it->sound)))
            it->endTime = t + kLinger;
        if (it->endTime != -1 && it->endTime < t) {
            // The removed height moves from one counter to the other, so the box keeps its size in
            // this frame. A single one-line subtitle in a full box of 36 leaves 8 in the height
            // and 28 in the collapse, still 36 in total.
            const int h = SubtitleHeight(*it);
            subtitleBoxCollapse += h;
            subtitleBoxHeight -= h;
            it = subtitles.erase(it);
        } else {
            subtitleBoxTarget += SubtitleHeight(*it);
            ++it;
        }
    }
    if (subtitleBoxTarget > 0)
        subtitleBoxTarget += kBoxPadding;
    const int total = subtitleBoxHeight + subtitleBoxCollapse;
    if (total == 0 || !subtitleStyle)
        return;
    g_Graphics->SetDrawMode(0);
    g_Graphics->SetColor(CColor(0, 0, 0, 128));
    g_Graphics->FillRect(X0, Y0 + H - total, W, total);
    // Text is placed from the height without the collapse, measured up from the bottom edge. When
    // the first of two one-line subtitles goes, the height drops from 64 to 36 and the second
    // stays where it was, 32 pixels above the bottom.
    int c = subtitleBoxHeight;
    for (const SSubtitle& sub : subtitles) {
        int A = sub.color.a;
        // Full strength until 100 ticks before the end; with 50 ticks left the alpha is halved.
        if (sub.endTime != -1)
            A = int(A * std::clamp((sub.endTime - t) * 0.01, 0.0, 1.0));
        c -= kSubtitlePadding;
        int y = Y0 + H - c;
        int n = 0;
        const int age = t - sub.startTime;
        for (const std::string& line : sub.lines) {
            int x = X0 + (W - TextWidth(subtitleStyle, line)) / 2;
            // Text is single-byte: one byte is one character of the font.
            for (char ch : line) {
                const std::string glyph(1, ch);
                // n runs on across the lines of one subtitle, so the second line starts typing
                // after the first. Each character starts about 0.83 ticks after the one before it
                // and needs 25 ticks to become opaque; character 30 starts at age 25.
                const double v = age * 0.04 - n * 0.033333335;
                const double a = std::clamp(v, 0.0, 1.0);
                const double s = std::clamp(v * 0.6666667, 0.0, 1.0);
                A = int(A * a);  // the fade carries on from character to character
                // A character starts 10 pixels low, swings through one and a half sine waves that
                // weaken as s grows, and rests at 0 once s is 1.
                const int dy = int(((1 - s) * std::sin(9.424778 * s) + (1 - a)) * 10);
                // The shadow, one pixel right and down, goes first so that the glyph covers it.
                subtitleStyle->color = CColor(0, 0, 0, int(a * 128));
                g_Graphics->DrawString(glyph, subtitleStyle, x + 1, y + dy + 1, ta_left);
                subtitleStyle->color = CColor(sub.color.r, sub.color.g, sub.color.b, A);
                g_Graphics->DrawString(glyph, subtitleStyle, x, y + dy, ta_left);
                x += TextWidth(subtitleStyle, glyph);
                ++n;
            }
            c -= kLineHeight;
            y += kLineHeight;
        }
    }
}
