/*
 * Plays scripted slideshows, and films with subtitles, on the board's view. Start reads a script
 * into lines, and Update runs its commands until one makes it wait: a sleep, a key press or a
 * picture still fading in. PlayVideo opens a film through StartMovie, and Update then follows the
 * player and changes the subtitle by its elapsed time. Both kinds share the state, the stretch
 * mode and the word wrap, and both end through Stop. Script time is counted in stepCounter, which
 * grows by one an update, 100 steps to a second.
 */
#include "app/slideshow.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "app/board.h"
#include "app/video/movie_player.h"
#include "data/packet_manager.h"
#include "data/string_utils.h"
#include "data/text_table.h"
#include "framework/key_codes.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/text_style.h"
#include "imaging/scene/room_gr_representation.h"
#include "platform/files.h"
#include "platform/missing_files.h"
#include "platform/paths.h"

namespace {

constexpr const char* kSubtitleTable = "Texts/Rooms/Movies.txt";
constexpr const char* kVideoFolder = "Video/";
constexpr const char* kSoundTrackSuffix = ".sound.ogg";
// Slideshow scripts, the credits and the films' texts are a few kilobytes each.
constexpr size_t kMaxGameTextBytes = size_t(4) << 20;
constexpr int kStepsPerSecond = 100;
// About 124 days at 100 steps a second. The cap keeps a huge number of seconds within the range of
// int when the step count is converted.
constexpr int kLongestSleepSteps = 1 << 30;
constexpr int kTextMargin = 20;
constexpr int kWrapMargin = 40;
constexpr int kBandAlpha = 192;
// A video is drawn at a quarter of the update rate.
constexpr int kVideoRedrawSteps = 4;
constexpr int kSubtitleLineGap = 6;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// The script's lines without comments and blanks at either end; empty lines dropped.
std::vector<std::string> ScriptLines(const std::string& text) {
    std::vector<std::string> kept;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The comment mark counts anywhere in a line, also inside the words of a TEXT command.
        if (const size_t comment = line.find("//"); comment != std::string::npos)
            line.erase(comment);
        line = Trim(line);
        if (!line.empty())
            kept.push_back(line);
    }
    return kept;
}

// Expects a line already trimmed, since a leading blank would give an empty keyword. "TEXT  Hello
// there" gives "TEXT" and "Hello there"; a line of one word gives an empty rest.
void SplitCommand(const std::string& line, std::string& keyword, std::string& rest) {
    size_t end = 0;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    keyword = line.substr(0, end);
    while (end < line.size() && IsBlank(line[end]))
        ++end;
    rest = line.substr(end);
}

// A decimal number; 0 when the text does not read as one. Seconds are a float, and so is their
// product with the step rate: 0.29 s are 29 steps (in double they would be 28).
float ReadNumber(const std::string& text) {
    if (text.empty())
        return 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // Reading stops at the first character that does not fit, so "2.5s" gives 2.5.
    return end == text.c_str() ? 0 : value;
}

int ReadInteger(const std::string& text) {
    int value = 0;
    // The value stays 0 when no digits are found or the number does not fit an int; "12abc" gives
    // 12. A leading plus sign is not accepted, so "+5" gives 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A speaker named by a single character takes the colour of that code; a longer name gives opaque
// white.
CColor SpeakerColor(const std::string& speaker) {
    return speaker.size() == 1 ? CRoomGrRepresentation::ColorFromCode(speaker[0]) : CColor(255, 255, 255, 255);
}

// A script names its images from its own folder, which the engine gives and may be a full path. The
// name stays inside the game's folders (or, below a folder given in full, inside that folder): no full
// path, no ".." above them.
bool IsImageNameInside(const std::string& folder, const std::string& name) {
    const auto isFull = [](const std::string& path) { return path.find_first_of("/\\") == 0; };
    if (isFull(name))
        return false;
    return platform::IsNameInsideGameFolders(folder.empty() || isFull(folder) ? name : folder + "/" + name);
}

}  // namespace

// On failure the caller's text is left as it was.
bool ReadGameText(const std::string& path, std::string& text) {
    std::optional<std::string> read = ReadGameFile(path, kMaxGameTextBytes, true);
    if (!read)
        return false;
    text = std::move(*read);
    return true;
}

CSlideshow::CSlideshow(CBoard* owner) : board(owner) {
    shownColor = CColor(255, 255, 255, 255);
}

CSlideshow::~CSlideshow() {
    Stop();
}

// ---- the script ----

void CSlideshow::Start(const std::string& path) {
    Stop();
    lines.clear();
    nextLine = 0;
    // The step counter runs on from one script to the next, so a sleep left over from the last
    // script would otherwise hold up this one.
    wakeStep = stepCounter;
    keyWait = false;
    transition = tr_none;
    fadeStep = 0;
    const size_t slash = path.find_last_of("/\\");
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    hJustify = 0;
    vJustify = 1;
    textColor = CColor(255, 255, 255, 255);
    stretch = sf_uniform;
    localize = true;
    textLines.clear();

    std::string text;
    if (!ReadGameText(path, text))
        return;
    lines = ScriptLines(text);
    if (lines.empty())
        return;
    // The first line must be the bare word SLIDESHOW; otherwise the state stays idle, as Stop left
    // it. This call uses that line up, so the first Update begins with the command after it.
    std::string keyword, rest;
    NextCommand(keyword, rest);
    if (EqualNoCase(keyword, "SLIDESHOW") && rest.empty())
        state = st_slideshow;
}

// Running out of lines gives an END, so a script without one still stops. A written END moves
// nextLine past the last line, so that what follows it is not run.
void CSlideshow::NextCommand(std::string& keyword, std::string& rest) {
    if (nextLine >= int(lines.size())) {
        keyword = "END";
        rest.clear();
        return;
    }
    SplitCommand(lines[size_t(nextLine)], keyword, rest);
    ++nextLine;
    if (EqualNoCase(keyword, "END"))
        nextLine = int(lines.size());
}

// Words are counted from 0: word 1 of "LEFT TOP" is "TOP". A word that is not there comes back
// empty, which the callers treat as a missing argument.
std::string CSlideshow::GetWord(int n, const std::string& text) {
    size_t pos = 0;
    for (int word = 0;; ++word) {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        if (pos >= text.size())
            return {};
        size_t end = pos;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        if (word == n)
            return text.substr(pos, end - pos);
        pos = end;
    }
}

void CSlideshow::RunCommand(const std::string& keyword, const std::string& rest) {
    const auto is = [&keyword](const char* name) { return EqualNoCase(keyword, name); };
    if (is("TEXT")) {
        textLines.clear();
        AddText(rest);
    } else if (is("TEXT_ADD")) {
        AddText(rest);
    } else if (is("IMAGE")) {
        if (!rest.empty())
            LoadImage(rest, false);
        else
            nextImage.reset();
        // With a fade the picture waits in nextImage, and Update runs no further command until it
        // has been swapped in. Without one it is shown at once and the script goes on.
        if (transition == tr_fade)
            fadeProgress = 0;
        else
            currentImage = std::move(nextImage);
    } else if (is("SLEEP")) {
        // A sleep longer than the step counter can count waits for a press.
        const float steps = std::min(ReadNumber(rest) * float(kStepsPerSecond), float(kLongestSleepSteps));
        // "SLEEP 2.5" wakes the script 250 steps from now. Less than one step, or a text that is
        // not a number, makes no pause.
        if (steps >= 1)
            wakeStep = stepCounter + int(steps);
    } else if (is("KEYPRESS")) {
        keyWait = true;
    } else if (is("END")) {
        Stop();
    } else if (is("TEXT_JUSTIFY")) {
        const std::string h = GetWord(0, rest), v = GetWord(1, rest);
        // A missing or unknown word falls back to the values Start sets, centred and at the
        // bottom: "TEXT_JUSTIFY LEFT" puts the text at the bottom left.
        hJustify = EqualNoCase(h, "LEFT") ? -1 : EqualNoCase(h, "RIGHT") ? 1 : 0;
        vJustify = EqualNoCase(v, "TOP") ? -1 : EqualNoCase(v, "CENTER") ? 0 : 1;
    } else if (is("TEXT_COLOR")) {
        int channel[4];
        // A missing channel counts as 255, so "TEXT_COLOR 255 0 0" is opaque red. A word that is
        // no number counts as 0.
        for (int i = 0; i < 4; ++i) {
            const std::string word = GetWord(i, rest);
            channel[i] = std::clamp(word.empty() ? 255 : ReadInteger(word), 0, 255);
        }
        textColor = CColor(channel[0], channel[1], channel[2], channel[3]);
    } else if (is("IMAGE_TRANSITION")) {
        const float seconds = ReadNumber(GetWord(1, rest));
        // "FADE 2" gives a step of 1 / (100 * 2) = 0.005, so the fade takes about 200 updates.
        // Missing or zero seconds switch fading off, which also keeps the division from a zero.
        if (EqualNoCase(GetWord(0, rest), "FADE") && seconds > 0) {
            transition = tr_fade;
            fadeStep = 1.0f / (float(kStepsPerSecond) * seconds);
        } else {
            transition = tr_none;
        }
    } else if (is("IMAGE_STRETCH")) {
        struct SMode {
            const char* name;
            int mode;
        };
        static constexpr SMode kModes[] = {
            {"UNIFORM", sf_uniform}, {"UNIFORM_FILL", sf_uniform_fill}, {"STRETCH", sf_stretch}, {"NONE", sf_none}};
        // An unknown mode name leaves the mode in force unchanged.
        for (const SMode& m : kModes)
            if (EqualNoCase(rest, m.name))
                stretch = m.mode;
    } else if (is("NO_LOCALIZE")) {
        localize = false;
    } else if (is("LOCALIZE")) {
        localize = true;
    }
    // "TEXT_TRANSITION" and unknown keywords change nothing.
}

void CSlideshow::AddText(const std::string& argument) {
    // TEXT has emptied the lines before it calls this, so a bare TEXT just removes the text.
    if (argument.empty())
        return;
    std::string text = argument;
    // The whole argument is the key into the text table; without an entry there it is shown as
    // written.
    if (localize && g_TextTable) {
        const std::string& localized = g_TextTable->GetText(argument);
        if (!localized.empty())
            text = localized;
    }
    const std::vector<std::string> wrapped = Wrap(text);
    textLines.insert(textLines.end(), wrapped.begin(), wrapped.end());
}

// Breaks the text into lines that fit the view less 40 pixels, the 20 of kTextMargin on either
// side. Without a text style nothing can be measured, and the text comes back as one line. An
// empty text gives no lines.
std::vector<std::string> CSlideshow::Wrap(const std::string& text) const {
    std::vector<std::string> out;
    CTextStyle* style = g_Graphics ? g_Graphics->GetTextStyle(ts_normal) : nullptr;
    const int width = (board ? board->GetViewWidth() : 0) - kWrapMargin;
    const auto fits = [&](const std::string& line) { return !style || style->GetTextWidth(line) <= width; };
    size_t start = 0;
    while (start < text.size()) {
        const std::string remaining = text.substr(start);
        if (fits(remaining)) {
            out.push_back(remaining);
            break;
        }
        // The line grows word by word; the blanks before the next word stay with it.
        size_t accepted = 0;
        size_t pos = 0;
        for (;;) {
            size_t end = pos;
            while (end < remaining.size() && !IsBlank(remaining[end]))
                ++end;
            while (end < remaining.size() && IsBlank(remaining[end]))
                ++end;
            // Reaching the end would mean taking all that remains, which was already found too
            // wide. With room for "one two " but not for "one two three", the lines are "one two "
            // and "three".
            if (end >= remaining.size() || !fits(remaining.substr(0, end)))
                break;
            accepted = end;
            pos = end;
        }
        // A first word wider than the line stands on a line of its own.
        if (accepted == 0) {
            accepted = 0;
            while (accepted < remaining.size() && !IsBlank(remaining[accepted]))
                ++accepted;
            while (accepted < remaining.size() && IsBlank(remaining[accepted]))
                ++accepted;
        }
        out.push_back(remaining.substr(0, accepted));
        // At least one character has been taken by now, even when the remainder begins with a
        // blank, so the outer loop comes to an end.
        start += accepted;
    }
    return out;
}

void CSlideshow::LoadImage(const std::string& name, bool now) {
    const std::string path = folder.empty() ? name : folder + "/" + name;
    // A refused name is reported like a missing file and leaves no picture waiting.
    if (IsImageNameInside(folder, name)) {
        nextImage.reset(CImage::GetImageFromPacket(path, true, platform::ENameOrigin::Engine));
    } else {
        platform::ReportMissingFile(path);
        nextImage.reset();
    }
    // Shows the picture without a fade, whatever transition the script has set.
    if (now)
        currentImage = std::move(nextImage);
}

// ---- steps ----

void CSlideshow::Update() {
    ++stepCounter;
    // The fade moves before any command runs. Swapping the picture in empties nextImage, and that
    // is the condition the command loop below waits for.
    if (nextImage && fadeProgress < 1.0f) {
        fadeProgress += fadeStep;
        if (board)
            board->MarkDirty();
    }
    // Checked after the step, so the update that completes the fade also swaps and the script goes on in it.
    if (nextImage && fadeProgress >= 1.0f)
        currentImage = std::move(nextImage);

    if (state == st_video) {
        CMoviePlayer::Update();
        if (!CMoviePlayer::IsPlaying())
            Stop();
        UpdateSubtitles();
        if (stepCounter % kVideoRedrawSteps == 0 && board)
            board->MarkDirty();
        return;
    }
    // Commands run in one go until something makes the script wait: IMAGE without a fade, TEXT and
    // "SLEEP 3" take effect in the same update, and the next command follows 300 steps later. END
    // leaves the loop through the state that Stop changes.
    while (state == st_slideshow && stepCounter >= wakeStep && !keyWait && !nextImage) {
        std::string keyword, rest;
        NextCommand(keyword, rest);
        RunCommand(keyword, rest);
        // Other commands ask for no redraw here; a new TEXT_COLOR, for example, shows with the
        // next one.
        if (board &&
            (EqualNoCase(keyword, "TEXT") || EqualNoCase(keyword, "TEXT_ADD") || EqualNoCase(keyword, "IMAGE"))) {
            board->RequestClear();
            board->MarkDirty();
        }
    }
}

// Ends whichever wait is on, as a sleep, a key wait and a fade are all released together. Nothing
// is run or swapped here: the next Update sees the full fadeProgress, swaps the picture in and
// goes on with the script.
void CSlideshow::SkipWait() {
    keyWait = false;
    wakeStep = stepCounter;
    fadeProgress = 1.0f;
    if (board)
        board->MarkDirty();
}

void CSlideshow::KeyDown(int key) {
    // Escape ends both a slideshow and a film. Space ends a film, but in a slideshow it skips the
    // wait like other keys; during a film the remaining keys do nothing.
    if (key == Sexy::KEYCODE_ESCAPE || (state == st_video && key == Sexy::KEYCODE_SPACE)) {
        Stop();
        return;
    }
    if (state == st_slideshow)
        SkipWait();
}

void CSlideshow::MouseDown() {
    if (state == st_video)
        Stop();
    else if (state == st_slideshow)
        SkipWait();
}

// May be called in any state; when idle it just marks the board for a redraw. The script's lines
// and texts stay until the next Start, but Draw shows them in the slideshow state alone.
void CSlideshow::Stop() {
    if (state == st_video && CMoviePlayer::IsPlaying()) {
        // The request is followed by an Update at once, because the film state in which this class
        // otherwise updates the player is left below.
        CMoviePlayer::RequestStop();
        CMoviePlayer::Update();
    }
    if (state == st_slideshow) {
        currentImage.reset();
        nextImage.reset();
    }
    state = st_idle;
    if (board)
        board->MarkDirty();
}

// ---- videos ----

void CSlideshow::PlayVideo(const std::string& name, bool inVideoFolder) {
    // "intro.ogv" gives "Video/intro.ogv" with the sound track "Video/intro.sound.ogg". A path
    // without a dot gets an empty sound path.
    const std::string path = inVideoFolder ? kVideoFolder + name : name;
    const size_t dot = path.rfind('.');
    const std::string soundPath = dot == std::string::npos ? std::string() : path.substr(0, dot) + kSoundTrackSuffix;
    StartMovie(path, soundPath);
}

void CSlideshow::StartMovie(const std::string& path, const std::string& soundPath) {
    Stop();
    subtitles.clear();
    shownLines.clear();
    // -1 stands for no subtitle yet, so that UpdateSubtitles begins with entry 0.
    shownSubtitle = -1;
    LoadSubtitles(path);
    CMoviePlayer::Open(path, soundPath);
    // If the film does not open, the state stays idle; a slideshow that was running has been ended
    // all the same.
    if (!CMoviePlayer::IsPlaying())
        return;
    state = st_video;
    stretch = sf_uniform;
    if (board) {
        board->RequestClear();
        board->MarkDirty();
    }
}

void CSlideshow::LoadSubtitleTable() {
    std::string text;
    if (!ReadGameText(kSubtitleTable, text))
        return;
    std::istringstream in(text);
    std::string key, unused;
    // A line holds a key, a word that is skipped, and the text: "M01 x Hello there" maps "M01" to
    // "Hello there". When a key occurs twice the later text wins.
    while (in >> key >> unused) {
        // Takes the one separator after the second word, so that it does not become part of the
        // text.
        in.get();
        std::string value;
        if (!std::getline(in, value))
            break;
        subtitleTable[key] = value;
    }
}

void CSlideshow::LoadSubtitles(const std::string& videoPath) {
    subtitles.clear();
    // The table is kept for later films; while it is empty, each film tries to read it again.
    if (subtitleTable.empty()) {
        const bool packed = g_PacketManager && g_PacketManager->FileExists(kSubtitleTable);
        std::string probe;
        // A table that a packet holds but cannot give means no subtitle file either.
        if (packed && !ReadGameText(kSubtitleTable, probe))
            return;
        LoadSubtitleTable();
    }
    if (videoPath.size() < 4)
        return;
    const size_t dot = videoPath.rfind('.');
    const std::string file = (dot == std::string::npos ? videoPath : videoPath.substr(0, dot)) + ".txt";
    std::string text;
    if (!ReadGameText(file, text))
        return;
    std::istringstream in(text);
    for (;;) {
        SMovieSubtitle subtitle;
        std::string speaker, line;
        // An entry is a start and an end in milliseconds, a speaker and the text, as in "1200 3500
        // A Hello". The first entry that does not read this way ends the list, and those before it
        // are kept.
        if (!(in >> subtitle.start >> subtitle.end >> speaker) || !std::getline(in, line))
            break;
        subtitle.text = Trim(line);
        // The text may be a key into the table; if it is not found there, it is shown itself.
        if (const auto found = subtitleTable.find(subtitle.text); found != subtitleTable.end())
            subtitle.text = found->second;
        subtitle.color = SpeakerColor(speaker);
        subtitles.push_back(std::move(subtitle));
    }
}

void CSlideshow::UpdateSubtitles() {
    if (subtitles.empty())
        return;
    const int64_t t = CMoviePlayer::GetElapsedMs();
    const size_t next = size_t(shownSubtitle + 1);
    // Moves on by one entry at most in a call, so the entries must be in order of their start;
    // after a jump in time it catches up one an update. An entry that starts before the last one
    // ends replaces it.
    if (next < subtitles.size() && subtitles[next].start <= t) {
        shownSubtitle = int(next);
        shownLines = Wrap(subtitles[next].text);
        shownColor = subtitles[next].color;
    }
    // The index stays when the lines are cleared, since the next entry is found from it.
    if (shownSubtitle >= 0 && subtitles[size_t(shownSubtitle)].end <= t)
        shownLines.clear();
}

// ---- drawing ----

void CSlideshow::DrawFitted(CImage* image, int w, int h) {
    if (!image || !board || !g_Graphics)
        return;
    if (w == 0)
        w = image->GetWidth();
    if (h == 0)
        h = image->GetHeight();
    if (w <= 0 || h <= 0)
        return;
    const int W = board->GetViewWidth(), H = board->GetViewHeight();
    const bool wider = float(w) / float(h) > float(W) / float(H);
    switch (stretch) {
        case sf_none:
            // A picture larger than the view gets a negative corner and stays centred.
            g_Graphics->DrawImageRect(image, (W - w) / 2, (H - h) / 2, w, h, 0, 0, w, h);
            break;
        case sf_stretch:
            g_Graphics->DrawImageStretched(image, 0, 0, W, H);
            break;
        default: {
            // Uniform shows the whole picture, uniform fill covers the whole view. In a 1024 x 768
            // view an 800 x 400 picture is the wider one: uniform makes it 1024 x 512 at y = 128,
            // fill makes it 1536 x 768 at x = -256.
            const bool fullWidth = (stretch == sf_uniform) == wider;
            if (fullWidth) {
                const int fitted = W * h / w;
                g_Graphics->DrawImageRect(image, 0, (H - fitted) / 2, W, fitted, 0, 0, w, h);
            } else {
                const int fitted = H * w / h;
                g_Graphics->DrawImageRect(image, (W - fitted) / 2, 0, fitted, H, 0, 0, w, h);
            }
            break;
        }
    }
}

void CSlideshow::Draw() {
    if (!board || !g_Graphics)
        return;
    const int W = board->GetViewWidth(), H = board->GetViewHeight();
    CTextStyle* style = g_Graphics->GetTextStyle(ts_normal);
    if (state == st_slideshow) {
        DrawFitted(currentImage.get(), 0, 0);
        // The new picture is drawn over the old with the progress as its alpha, 0.5 giving 127.
        // The progress can pass 1 on the last step, hence the cap.
        if (nextImage && fadeProgress > 0) {
            g_Graphics->SetColorizeImages(true);
            g_Graphics->SetColor(CColor(255, 255, 255, int(std::min(fadeProgress, 1.0f) * 255)));
            DrawFitted(nextImage.get(), 0, 0);
            g_Graphics->SetColorizeImages(false);
        }
        const int lh = style ? style->GetTextHeight() : 0;
        const int T = int(textLines.size()) * lh;
        if (T == 0 || !style)
            return;
        // With a view height of 768 and two lines of 20, bottom text starts at 768 - 40 - 20 =
        // 708, and the band reaches from 698 to 758.
        const int y = vJustify == 1 ? H - T - kTextMargin : vJustify == -1 ? kTextMargin : (H - T) / 2;
        // x is the point the line is aligned to, so it has to agree with the alignment chosen
        // below.
        const int x = hJustify == 0 ? W / 2 : hJustify == -1 ? kTextMargin : W - kTextMargin;
        // The band lies behind the whole block, half a line beyond it on either side.
        g_Graphics->SetColor(CColor(0, 0, 0, kBandAlpha));
        g_Graphics->FillRect(0, y - lh / 2, W, T + lh);
        // Set at each draw, as the subtitles below change the colour of the same style.
        g_Graphics->SetTextStyleColor(ts_normal, textColor);
        const int align = hJustify == -1 ? ta_left : hJustify == 1 ? ta_right : ta_center;
        for (size_t i = 0; i < textLines.size(); ++i)
            g_Graphics->DrawString(textLines[i], style, x, y + int(i) * lh, align);
        return;
    }
    if (state != st_video)
        return;
    board->ClearToBlack();
    if (CImage* frame = CMoviePlayer::GetFrameImage()) {
        // A frame is fitted whole whatever the stretch mode says, and the mode is put back
        // afterwards.
        const int saved = stretch;
        stretch = sf_uniform;
        DrawFitted(frame, CMoviePlayer::GetWidth(), CMoviePlayer::GetHeight());
        stretch = saved;
    }
    if (!style)
        return;
    // A negative spacing counts as not worked out yet; once set it is kept for later films.
    if (subtitleSpacing < 0)
        subtitleSpacing = style->GetTextHeight() + kSubtitleLineGap;
    if (shownLines.empty() || shownSubtitle < 0)
        return;
    const int n = int(shownLines.size());
    const int64_t age = CMoviePlayer::GetElapsedMs() - subtitles[size_t(shownSubtitle)].start;
    // The age in milliseconds serves as the alpha, so a subtitle fades in over its first 255 ms
    // and then stays at full strength.
    const int f = int(std::clamp<int64_t>(age, 0, 255));
    for (int i = 0; i < n; ++i) {
        g_Graphics->SetTextStyleColor(ts_normal, CColor(0, 0, 0, f));
        // The shadow goes first, 2 pixels right of and below the text. Lines stack upwards from
        // the bottom: with a height of 768, a spacing of 26 and two lines, the text stands at 696
        // and 722.
        g_Graphics->DrawString(shownLines[size_t(i)], style, W / 2 + 2, H - 18 - (n - i) * subtitleSpacing, ta_center);
        CColor color = shownColor;
        color.a = color.a * f / 255;
        g_Graphics->SetTextStyleColor(ts_normal, color);
        g_Graphics->DrawString(shownLines[size_t(i)], style, W / 2, H - 20 - (n - i) * subtitleSpacing, ta_center);
    }
}
