// Texts of the game's data that the room view reads line by line: dialogue files, and slideshow
// scripts with the subtitle files of videos. The input is written to a file of a private folder
// and read the way the engine reads it, then played through.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/slideshow.h"
#include "app/sound/room_sound.h"
#include "app/sound/sound_system.h"
#include "framework/key_codes.h"
#include "fuzz_bodies.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/temp_folder.h"
#include "room/model/critter.h"
#include "room/model/room.h"

namespace fuzz {

namespace {

// The dialogue's room holds one critter of each kind that speaks, so that lines find their speaker.
constexpr ECritterType kSpeakers[] = {ct_small_fish, ct_big_fish, ct_seahorse, ct_sea_turtle,
                                      ct_small_crab, ct_big_crab, ct_snail};
constexpr int kRoomWidth = 12;
constexpr int kRoomHeight = 8;
constexpr int kCellSize = 30;
// Lines of one input that are said, and the auto numbers that are tried for each dialogue.
constexpr size_t kMaxSaidLines = 256;
constexpr int kAutoNumbers = 4;
// Long enough for any timed silence of a line that the input can hold to end.
constexpr int64_t kTalkStepMs = 1000;

// A slideshow of one input runs at most this many steps; waits are skipped by a click.
constexpr int kMaxSlideshowSteps = 4096;

std::filesystem::path InputFolder(const char* name) {
    const std::filesystem::path folder = platform::PrivateTempFolder() / "fuzz_input" / name;
    std::filesystem::create_directories(folder);
    return folder;
}

bool WriteInput(const std::filesystem::path& path, std::string_view bytes) {
    return platform::SaveFileAtomically(path.string(), bytes);
}

// Dialogue keys are "<dialogue>-<suffix>".
void SplitKey(const std::string& key, std::string& dialogue, std::string& suffix) {
    const size_t hyphen = key.find('-');
    dialogue = key.substr(0, hyphen);
    suffix = hyphen == std::string::npos ? std::string() : key.substr(hyphen + 1);
}

// The clock steps only inside a body, so that a fuzzed input cannot wait on real time.
struct SSteppedClock {
    SSteppedClock() { platform::UseSteppedClock(); }
    ~SSteppedClock() { platform::UseSystemClock(); }
};

}  // namespace

namespace {

void SayEveryLine(const std::filesystem::path& path) {
    SSteppedClock clock;
    CRoom room(kRoomWidth, kRoomHeight, kCellSize, kCellSize);
    for (ECritterType type : kSpeakers)
        room.AddObject(std::make_unique<CCritter>(type, &room));
    CRoomSound& sound = *room.GetRoomSound();
    if (!sound.LoadDialogFile(path.string(), true))
        return;

    // Copied, since saying a line may start another dialogue that the loop must not see.
    const std::vector<SDialogLine> lines = sound.GetDialogLines();
    for (size_t i = 0; i < std::min(lines.size(), kMaxSaidLines); ++i) {
        std::string dialogue, suffix;
        SplitKey(lines[i].key, dialogue, suffix);
        const bool persistent = i % 2 == 1;
        sound.StartDlg(dialogue, persistent ? int(lines[i].text.size()) : -1, persistent);
        sound.CritterToSayThis(suffix);
        sound.Say(suffix);
        sound.Say(suffix, int(i % std::size(kSpeakers)), lines[i].key.substr(0, 1));
        for (int number = 0; number < kAutoNumbers; ++number)
            if (sound.CanSay(number))
                sound.SayAuto(number);
        sound.IsTalking(lines[i].speaker);
        platform::StepClock(kTalkStepMs);
        sound.ProcessFinishedTalks();
        if (i % 3 == 2)
            sound.StopDlg(i % 2 == 0, true);
    }
    sound.StopDlg(true, true);
}

}  // namespace

int Dialogue(const uint8_t* data, size_t size) {
    const std::filesystem::path path = InputFolder("dialogue") / "dialogue.txt";
    if (!WriteInput(path, AsText(data, size)))
        return 0;
    // Without sound files every line is a timed silence, which is what a player without the
    // speech hears. One system serves every input: opening the device is slow.
    static CSoundSystem sounds;
    SayEveryLine(path);
    // Back on the real clock every silence has ended; none is carried into the next input.
    sounds.Cleanup();
    return 0;
}

// The input is a slideshow script and, after the first NUL byte, the subtitle file of a video.
int Slideshow(const uint8_t* data, size_t size) {
    const std::string_view input = AsText(data, size);
    const size_t split = input.find('\0');
    const std::filesystem::path folder = InputFolder("slideshow");
    const std::filesystem::path script = folder / "desc.txt";
    const std::filesystem::path subtitles = folder / "movie.txt";
    if (!WriteInput(script, input.substr(0, split)))
        return 0;
    std::filesystem::remove(subtitles);
    if (split != std::string_view::npos && !WriteInput(subtitles, input.substr(split + 1)))
        return 0;

    CSlideshow show(nullptr);
    show.Start(script.string());
    for (int step = 0; step < kMaxSlideshowSteps && show.GetState() == CSlideshow::st_slideshow; ++step) {
        show.Update();
        if (show.IsWaitingForKey())
            show.KeyDown(Sexy::KEYCODE_SPACE);
        else if (step % 2 == 1)
            show.MouseDown();
    }
    show.Stop();

    show.LoadSubtitles((folder / "movie.ogv").string());
    show.UpdateSubtitles();
    return 0;
}

}  // namespace fuzz
