// The whole game against its aims, on the launcher's game and the built data folder: the main menu's
// first frame after the start with the logo skipped, a room's first frame after the campaign is asked
// for it, the peak memory of play, and the processor time of a room, or of the campaign map, left idle
// in the game's own loop.
//
// A start is only a start in a fresh process, and peak memory is a figure of a whole process: every
// measure runs in a child process of this program (`--stage ...`), which plays the game and reports
// its figures, one "name value" line each, on a pipe. The children run on the real clock in the
// game's own loop, with a stand-in player among the widgets, except for the play stage, which solves
// the whole campaign with its recorded solutions on a stepped clock, the way the gameplay test does.
//
// The video and audio drivers are the caller's: SDL's dummy driver and OpenAL's null output unless
// SDL_VIDEODRIVER or ALSOFT_DRIVERS say otherwise (SDL_VIDEODRIVER=x11 with DISPLAY for a real window).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/board.h"
#include "app/screen_mode.h"
#include "app/slideshow.h"
#include "data/string_utils.h"
#include "framework/key_codes.h"
#include "framework/widget.h"
#include "framework/widget_manager.h"
#include "game_folder.h"
#include "gamedata/game_data.h"
#include "gameplay/game_driver.h"
#include "launcher/game_start.h"
#include "launcher/launch_options.h"
#include "menus/campaign/campaign.h"
#include "menus/main_menu/main_menu.h"
#include "menus/profile/profile.h"
#include "platform/clock.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "support/temp_dir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The child writes its report here; the parent hands it the pipe under this number.
constexpr int kReportFd = 3;
constexpr const char* kProfileName = "Bench";
// A room is idle once it is at rest and this many updates have passed; it is then watched this long.
constexpr int kSettleUpdates = 100;
constexpr double kIdleSeconds = 5.0;
// The map is shown this many updates before a room is asked for, as a player looks at it first.
constexpr int kMapUpdates = 50;
constexpr double kKiB = 1024.0;

int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The process's peak resident memory so far, in MiB (VmHWM).
double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / kKiB;
    return 0.0;
}

void Report(const std::string& name, double value) {
    char line[128];
    const int n = std::snprintf(line, sizeof line, "%s %.6f\n", name.c_str(), value);
    if (n > 0 && write(kReportFd, line, size_t(n)) != n)
        std::perror("bench_game: report");
}

// ---- the child: one stage of the game --------------------------------------------------------------

enum class EStage { menu, room, idle, mapIdle };

struct SStageRequest {
    EStage stage = EStage::menu;
    std::string room;
};

CMissionNode* FindMission(const std::string& name) {
    if (!g_Campaign)
        return nullptr;
    std::vector<CMissionNode*> nodes;
    for (const auto& cluster : g_Campaign->clusters)
        cluster->root->CollectNodes(nodes);
    for (CMissionNode* node : nodes)
        if (EqualNoCase(node->name, name))
            return node;
    return nullptr;
}

// A player among the game's widgets, last of them, drawing nothing: it presses what a player would at
// each update step, notes the time of the frames that it waits for and ends the game's loop once its
// stage is measured.
class CStandInPlayer : public Sexy::Widget {
public:
    CStandInPlayer(CGame& game, SStageRequest request) : game(game), request(std::move(request)) {
        mClip = false;
        mMouseVisible = false;
    }

    bool Failed() const { return failed; }

    void Update() override {
        ++updates;
        CBoard& board = game.GetBoard();
        switch (step) {
            case EStep::skipLogo:
                // The first update has started the logo's film: the player skips it at once.
                board.HandleKeyDown(Sexy::KEYCODE_ESCAPE, false, false, false);
                board.HandleKeyUp(Sexy::KEYCODE_ESCAPE, false, false, false);
                step = EStep::awaitMenu;
                break;
            case EStep::awaitMenu:
                break;
            case EStep::openMap:
                if (request.stage == EStage::menu)
                    return Finish();
                if (!g_ActProfile->SetActiveProfile(kProfileName, true))
                    return Fail("no profile could be made");
                g_Campaign->Refresh();
                g_MainMenu->GoToCampaignMap();
                // A new player is sent into the first mission; this one asks for its own room, as the
                // launcher's replay does.
                g_Campaign->playQueue.clear();
                stepStart = updates;
                step = EStep::lookAtMap;
                break;
            case EStep::lookAtMap:
                // The map at rest: its pearls shown and its cluster images made.
                if (request.stage == EStage::mapIdle) {
                    if (updates - stepStart >= kSettleUpdates)
                        StartWatch();
                    break;
                }
                if (updates - stepStart < kMapUpdates)
                    break;
                if (CMissionNode* node = FindMission(request.room)) {
                    // What a click on the mission does.
                    askedNs = SteadyNs();
                    g_Campaign->loadingScreenDrawn = false;
                    g_Campaign->QueueMission(node);
                    step = EStep::awaitRoom;
                } else {
                    Fail("no mission " + request.room);
                }
                break;
            case EStep::awaitRoom:
                // A film before the room (the campaign's first, an intro's) is skipped as the logo was.
                if (const CSlideshow* film = board.GetSlideshow(); film && !film->IsIdle()) {
                    board.HandleKeyDown(Sexy::KEYCODE_ESCAPE, false, false, false);
                    board.HandleKeyUp(Sexy::KEYCODE_ESCAPE, false, false, false);
                }
                break;
            case EStep::settle:
                if (request.stage == EStage::room)
                    return Finish();
                if (!gameplay::AtRest())
                    stepStart = updates;
                else if (updates - stepStart >= kSettleUpdates)
                    StartWatch();
                break;
            case EStep::watchIdle:
                if (double(SteadyNs() - watchNs) * 1e-9 >= kIdleSeconds)
                    EndWatch();
                break;
            case EStep::done:
                break;
        }
    }

    void Draw(Sexy::Graphics*) override {
        ++draws;
        const int mode = game.GetBoard().GetMode();
        if (step == EStep::awaitMenu && mode == sm_main_menu) {
            Report("menu_frame_ns", double(SteadyNs()));
            Report("menu_peak_mib", PeakResidentMiB());
            step = EStep::openMap;
        } else if (step == EStep::awaitRoom && mode == sm_room && g_ActRoom) {
            Report("room_ms", double(SteadyNs() - askedNs) * 1e-6);
            Report("room_peak_mib", PeakResidentMiB());
            stepStart = updates;
            step = EStep::settle;
        }
    }

private:
    enum class EStep { skipLogo, awaitMenu, openMap, lookAtMap, awaitRoom, settle, watchIdle, done };

    void StartWatch() {
        watchNs = SteadyNs();
        watchCpu = CpuSeconds(RUSAGE_SELF);
        watchThreadCpu = CpuSeconds(RUSAGE_THREAD);
        watchUpdates = updates;
        watchDraws = draws;
        step = EStep::watchIdle;
    }

    void EndWatch() {
        const double wall = double(SteadyNs() - watchNs) * 1e-9;
        Report("idle_seconds", wall);
        Report("idle_cores", (CpuSeconds(RUSAGE_SELF) - watchCpu) / wall);
        Report("idle_main_thread_cores", (CpuSeconds(RUSAGE_THREAD) - watchThreadCpu) / wall);
        Report("idle_updates_per_s", double(updates - watchUpdates) / wall);
        Report("idle_frames_per_s", double(draws - watchDraws) / wall);
        Report("idle_peak_mib", PeakResidentMiB());
        Finish();
    }

    void Fail(const std::string& why) {
        std::fprintf(stderr, "bench_game: %s\n", why.c_str());
        failed = true;
        Finish();
    }

    void Finish() {
        step = EStep::done;
        game.GetApp().Shutdown();
    }

    CGame& game;
    const SStageRequest request;
    EStep step = EStep::skipLogo;
    int64_t updates = 0, draws = 0, stepStart = 0;
    int64_t askedNs = 0, watchNs = 0;
    int64_t watchUpdates = 0, watchDraws = 0;
    double watchCpu = 0.0, watchThreadCpu = 0.0;
    bool failed = false;
};

// What the launcher's main does before it makes the game.
SLaunchOptions EnterDataFolder(const std::string& dataFolder) {
    SLaunchOptions options;
    if (options.profilesFolder = UserProfilesFolder(); !options.profilesFolder.empty())
        options.profilesFolder = fs::absolute(options.profilesFolder).string();
    fs::current_path(dataFolder);
    return options;
}

int RunStage(const SStageRequest& request, const std::string& dataFolder) {
    const SLaunchOptions options = EnterDataFolder(dataFolder);
    CGame game(options);
    CStandInPlayer player(game, request);
    game.GetApp().mWidgetManager->AddWidget(&player);
    game.Run();
    game.GetApp().mWidgetManager->RemoveWidget(&player);
    return player.Failed() ? 1 : 0;
}

// Every mission in map order, each solved through the room view with its recorded solution (and the
// intros queued before it), with the peak memory after the first room and after the whole campaign.
int RunPlay(const std::string& dataFolder) {
    const SLaunchOptions options = EnterDataFolder(dataFolder);
    platform::UseSteppedClock();
    const std::vector<gamedata::SSolution> solutions = gamedata::ReadSolutions();
    CGame game(options);
    CBoard& board = game.GetBoard();
    if (!gameplay::ReachedTheMenu(game) || !g_ActProfile->SetActiveProfile(kProfileName, true))
        return 1;
    g_Campaign->Refresh();
    g_MainMenu->GoToCampaignMap();
    std::vector<CMissionNode*> nodes;
    for (const auto& cluster : g_Campaign->clusters)
        cluster->root->CollectNodes(nodes);
    int rooms = 0;
    for (CMissionNode* node : nodes) {
        g_Campaign->Evaluate();
        if (node->IsPassed())
            continue;
        g_Campaign->QueueMission(node);
        while (!node->IsPassed()) {
            if (!gameplay::FramesUntil(game,
                                       [&] { return board.GetMode() == sm_room && g_ActRoom && gameplay::AtRest(); }))
                return 1;
            const std::string roomFile = g_ActRoom->GetFileName();
            const auto solution = std::find_if(solutions.begin(), solutions.end(), [&](const gamedata::SSolution& s) {
                return EqualNoCase(s.room, roomFile);
            });
            if (solution == solutions.end())
                return 1;
            for (const std::string& word : solution->keys)
                gameplay::PlayWord(game, word);
            if (!gameplay::FramesUntil(game, [&] { return board.GetMode() == sm_campaign && !g_ActRoom; }))
                return 1;
            if (++rooms == 1)
                Report("first_room_peak_mib", PeakResidentMiB());
            g_Campaign->Evaluate();
        }
    }
    Report("rooms", rooms);
    Report("play_peak_mib", PeakResidentMiB());
    platform::UseSystemClock();
    return 0;
}

int RunChild(const std::vector<std::string>& args) {
    std::map<std::string, std::string> named;
    for (size_t i = 0; i + 1 < args.size(); i += 2)
        named[args[i]] = args[i + 1];
    const std::string stage = named["--stage"], data = named["--data"];
    if (stage == "play")
        return RunPlay(data);
    SStageRequest request;
    request.room = named["--room"];
    if (stage == "menu")
        request.stage = EStage::menu;
    else if (stage == "room")
        request.stage = EStage::room;
    else if (stage == "idle")
        request.stage = EStage::idle;
    else if (stage == "map")
        request.stage = EStage::mapIdle;
    else
        return 2;
    return RunStage(request, data);
}

// ---- the parent: a benchmark for each stage --------------------------------------------------------

std::string g_DataFolder;

struct SChildRun {
    bool ok = false;
    int64_t startNs = 0;
    std::map<std::string, double> values;
    double operator[](const std::string& name) const {
        const auto it = values.find(name);
        return it == values.end() ? 0.0 : it->second;
    }
};

// Starts this program again with `args` in a home of its own (settings, profiles) and reads its report.
SChildRun SpawnStage(std::vector<std::string> args) {
    SChildRun run;
    test::TempDir home;
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    args.insert(args.begin(), {"/proc/self/exe", "--data", g_DataFolder});
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);
    pid_t pid = 0;
    run.startNs = SteadyNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return run;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::istringstream lines(text);
    std::string name;
    double value = 0.0;
    while (lines >> name >> value)
        run.values[name] = value;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void BM_MenuAfterStart(benchmark::State& state) {
    double peak = 0.0;
    for (auto _ : state) {
        const SChildRun run = SpawnStage({"--stage", "menu"});
        if (!run.ok)
            return state.SkipWithError("the game did not reach its menu");
        state.SetIterationTime((run["menu_frame_ns"] - double(run.startNs)) * 1e-9);
        peak = std::max(peak, run["menu_peak_mib"]);
    }
    state.counters["peak_MiB"] = peak;
}

void BM_RoomEntered(benchmark::State& state, const std::string& room) {
    double peak = 0.0;
    for (auto _ : state) {
        const SChildRun run = SpawnStage({"--stage", "room", "--room", room});
        if (!run.ok)
            return state.SkipWithError("the room was not entered");
        state.SetIterationTime(run["room_ms"] * 1e-3);
        peak = std::max(peak, run["room_peak_mib"]);
    }
    state.counters["peak_MiB"] = peak;
}

// A room at rest, or the campaign map at rest when `room` is empty.
void BM_Idle(benchmark::State& state, const std::string& room) {
    SChildRun run;
    for (auto _ : state) {
        run = room.empty() ? SpawnStage({"--stage", "map"}) : SpawnStage({"--stage", "idle", "--room", room});
        if (!run.ok)
            return state.SkipWithError(room.empty() ? "the map was not watched idle" : "the room was not watched idle");
        state.SetIterationTime(run["idle_seconds"]);
    }
    state.counters["cores"] = run["idle_cores"];
    state.counters["main_thread_cores"] = run["idle_main_thread_cores"];
    state.counters["updates_per_s"] = run["idle_updates_per_s"];
    state.counters["frames_per_s"] = run["idle_frames_per_s"];
    state.counters["peak_MiB"] = run["idle_peak_mib"];
}

void BM_PeakMemoryInPlay(benchmark::State& state) {
    SChildRun run;
    for (auto _ : state) {
        const int64_t start = SteadyNs();
        run = SpawnStage({"--stage", "play"});
        if (!run.ok)
            return state.SkipWithError("the campaign was not played through");
        state.SetIterationTime(double(SteadyNs() - start) * 1e-9);
    }
    state.counters["rooms"] = run["rooms"];
    state.counters["first_room_peak_MiB"] = run["first_room_peak_mib"];
    state.counters["peak_MiB"] = run["play_peak_mib"];
}

// The campaign's missions, in the order of its map file.
std::vector<std::string> MapMissions() {
    std::vector<std::string> missions;
    std::ifstream map(fs::path(g_DataFolder) / "Rooms" / "_room_map.txt");
    std::string word, name;
    while (map >> word)
        if (word == "ROOM" && map >> name)
            missions.push_back(name);
    return missions;
}

void RegisterStages() {
    benchmark::RegisterBenchmark("MenuAfterStart", BM_MenuAfterStart)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    const std::vector<std::string> missions = MapMissions();
    for (const std::string& room : missions)
        benchmark::RegisterBenchmark(("RoomEntered/" + room).c_str(), BM_RoomEntered, room)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    benchmark::RegisterBenchmark("IdleMap", BM_Idle, std::string())
        ->UseManualTime()
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    for (const std::string& room : missions)
        benchmark::RegisterBenchmark(("IdleRoom/" + room).c_str(), BM_Idle, room)
            ->UseManualTime()
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
    benchmark::RegisterBenchmark("PeakMemoryInPlay", BM_PeakMemoryInPlay)
        ->UseManualTime()
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--data")
        return RunChild(args);
    g_DataFolder = bench::GameFolder().string();
    RegisterStages();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
