// The editor library's exported functions, called in an order and with arguments that the input
// chooses, the way a host calls them: texts are valid buffers of any size, interface handles come
// from a small pool of those the library gave out (deleted ones included) and one it never did.
// Names of files come from a fixed set inside a private working folder, since a host names the
// files it means to read and write. What a call returns must keep the boundary's rules: booleans
// are 0 or 1 and texts are handles the host's string callback made; an exception that reaches the
// host's callback is a fault.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "editor/quelpin2.h"
#include "fuzz_bodies.h"
#include "platform/temp_folder.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// One input makes at most this many calls.
constexpr int kMaxCalls = 256;
// The host keeps up to this many handles it was given (live or deleted).
constexpr size_t kHandlePool = 3;

// Files and folders a host may name, below the working folder; the game's own folders are read-only
// links in it, so only the names of the first list are ever written.
constexpr const char* kWrittenNames[] = {
    "room.txt", "Work/room.txt", "work\\ROOM.TXT", "export.bin", "Work/db.txt", "Work", "c1", "missing/none.txt", ""};
constexpr const char* kReadNames[] = {"Rooms/Welcome.txt",
                                      "Rooms/tutorial0.txt",
                                      "Rooms/LabLevel1.txt",
                                      "Rooms",
                                      "Graphics",
                                      "Objects/Critters",
                                      "Scripts/Rooms/tutorial0.lua",
                                      "/0",
                                      "/1/0"};
// The game's folders linked into the working folder, when the game's folder is present.
constexpr const char* kGameFolders[] = {"Graphics", "Objects", "Rooms", "Scripts", "Sounds", "Texts", "Video"};

// Numbers: small ones mostly, for indices and cells, then the ends of the range and raw values.
constexpr int32_t kEdgeNumbers[] = {
    std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -1, 640, 960, 4096, 1 << 20};
constexpr uint8_t kFirstEdgeTag = 0xF0;
constexpr int32_t kSmallNumberBias = 16;

// The texts the host's string callback made for the current call's result.
std::deque<std::string> g_HostStrings;

void OnException(const char* message) {
    std::fprintf(stderr, "the library reported an exception: %s\n", message ? message : "(null)");
    std::abort();
}
void OnArgument(const char*, const char*) {}
void* MakeString(const char* text) {
    return &g_HostStrings.emplace_back(text ? text : "");
}

bool IsHostString(const void* handle) {
    for (const std::string& text : g_HostStrings)
        if (&text == handle)
            return true;
    return false;
}

// The host: reads the input as the choice of calls and arguments.
class CHost {
public:
    CHost(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool AtEnd() const { return pos >= size; }
    uint8_t Byte() { return pos < size ? data[pos++] : 0; }

    template <typename T>
    T Arg();

    // Texts that name files come from the fixed sets while set.
    bool filesOnly = false;
    bool writes = false;

    std::vector<void*> handles;
    // The one interface not yet deleted, if any.
    void* live = nullptr;
    // Text arguments of the current call, alive until it returns.
    std::deque<std::string> texts;

private:
    int32_t Number() {
        const uint8_t tag = Byte();
        if (tag < kFirstEdgeTag)
            return int32_t(tag) - kSmallNumberBias;
        const size_t edge = tag - kFirstEdgeTag;
        if (edge < std::size(kEdgeNumbers))
            return kEdgeNumbers[edge];
        uint32_t raw = 0;
        for (int i = 0; i < 4; ++i)
            raw = raw << 8 | Byte();
        return int32_t(raw);
    }

    const char* Text() {
        const uint8_t tag = Byte();
        if (filesOnly || tag < 0x40) {
            const bool fromRead = !writes && tag & 1;
            const size_t count = fromRead ? std::size(kReadNames) : std::size(kWrittenNames);
            const size_t at = size_t(tag >> 1) % count;
            const char* name = fromRead ? kReadNames[at] : kWrittenNames[at];
            if (std::getenv("QP2_FUZZ_TRACE"))
                std::fprintf(stderr, "  name \"%s\"\n", name);
            return name;
        }
        // A buffer of the input's bytes, of the size (a byte) the input gives; it ends at its first NUL.
        const size_t length = std::min<size_t>(Byte(), size - pos);
        std::string& text = texts.emplace_back(reinterpret_cast<const char*>(data + pos), length);
        pos += length;
        return text.c_str();
    }

    void* Handle() {
        const uint8_t tag = Byte();
        if (handles.empty() || tag == 0xFF)
            return &notAHandle;
        return handles[tag % handles.size()];
    }

    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    int notAHandle = 0;
};

template <>
int32_t CHost::Arg<int32_t>() {
    return Number();
}
template <>
uint32_t CHost::Arg<uint32_t>() {
    // Any value is a boolean at the boundary.
    const uint8_t tag = Byte();
    return tag < 0x80 ? tag & 1 : uint32_t(tag) << 24 | tag;
}
template <>
const char* CHost::Arg<const char*>() {
    return Text();
}
template <>
void* CHost::Arg<void*>() {
    return Handle();
}

void CheckResult(uint32_t result, const char* name) {
    if (result > 1) {
        std::fprintf(stderr, "%s returned %u as a boolean\n", name, result);
        std::abort();
    }
}
void CheckResult(void* result, const char* name) {
    if (result && !IsHostString(result)) {
        std::fprintf(stderr, "%s returned a text that the host did not make\n", name);
        std::abort();
    }
}
void CheckResult(int32_t, const char*) {}
void CheckResult(float, const char*) {}

// Calls an export with arguments read in order (a braced list is evaluated left to right).
template <auto F>
struct SCall;
template <typename R, typename... A, R (*F)(A...)>
struct SCall<F> {
    static void Run(CHost& host, const char* name) {
        std::tuple<A...> args{host.Arg<A>()...};
        if constexpr (std::is_void_v<R>)
            std::apply(F, args);
        else
            CheckResult(std::apply(F, args), name);
    }
};

struct SExport {
    const char* name;
    void (*run)(CHost& host, const char* name);
    // Its texts name files or folders; `writes`: files it writes.
    bool files = false;
    bool writes = false;
};

#define QP2_EXPORT_CALL(name)                                  \
    SExport {                                                  \
#name, &SCall < &CSharp_CEditorInterface_##name> ::Run \
    }
#define QP2_EXPORT_READS(name)                                              \
    SExport {                                                               \
#name, &SCall < &CSharp_CEditorInterface_##name> ::Run, true, false \
    }
#define QP2_EXPORT_WRITES(name)                                            \
    SExport {                                                              \
#name, &SCall < &CSharp_CEditorInterface_##name> ::Run, true, true \
    }

// Every operation of the interface but CreateApp, whose two values are the host's choice of window.
constexpr SExport kExports[] = {
    QP2_EXPORT_CALL(CloseApp),
    QP2_EXPORT_CALL(PerformAppMainLoopPass),
    QP2_EXPORT_CALL(RedrawApp),
    QP2_EXPORT_CALL(GetRenderingSizeX),
    QP2_EXPORT_CALL(GetRenderingSizeY),
    QP2_EXPORT_CALL(SetRenderingSize),
    QP2_EXPORT_CALL(MouseMove),
    QP2_EXPORT_CALL(MouseDown),
    QP2_EXPORT_CALL(MouseUp),
    QP2_EXPORT_CALL(MouseWheel),
    QP2_EXPORT_CALL(KeyDown),
    QP2_EXPORT_CALL(KeyUp),
    QP2_EXPORT_CALL(KeyChar),
    QP2_EXPORT_CALL(ReloadScriptsDlgs),
    QP2_EXPORT_CALL(CreateUndo),
    QP2_EXPORT_CALL(Undo),
    QP2_EXPORT_CALL(Redo),
    QP2_EXPORT_CALL(InitGameMode),
    QP2_EXPORT_CALL(CloseGameMode),
    QP2_EXPORT_CALL(RestartGameMode),
    QP2_EXPORT_CALL(PausedGameMode),
    QP2_EXPORT_READS(LoadRoom),
    QP2_EXPORT_WRITES(SaveRoom),
    QP2_EXPORT_WRITES(ExportRoom),
    QP2_EXPORT_CALL(CreateRoom),
    QP2_EXPORT_CALL(ResizeRoom),
    QP2_EXPORT_CALL(GetRoomName),
    QP2_EXPORT_CALL(GetRoomDX),
    QP2_EXPORT_CALL(GetRoomDY),
    QP2_EXPORT_CALL(SetRoomDX),
    QP2_EXPORT_CALL(SetRoomDY),
    QP2_EXPORT_CALL(GetRoomXSize),
    QP2_EXPORT_CALL(GetRoomYSize),
    QP2_EXPORT_CALL(GetWaterLevel),
    QP2_EXPORT_CALL(SetWaterLevel),
    QP2_EXPORT_CALL(FieldInsideOfTheRoom),
    QP2_EXPORT_CALL(GetAutoEnterNextRoom),
    QP2_EXPORT_CALL(SetAutoEnterNextRoom),
    QP2_EXPORT_CALL(GetRoomMaxMoves),
    QP2_EXPORT_CALL(SetRoomMaxMoves),
    QP2_EXPORT_CALL(IsRoomVR),
    QP2_EXPORT_CALL(SetRoomVR),
    QP2_EXPORT_CALL(GetGameTime),
    QP2_EXPORT_CALL(SetGameTime),
    QP2_EXPORT_CALL(GetRoomGoal),
    QP2_EXPORT_CALL(SetRoomGoal),
    QP2_EXPORT_CALL(GetRoomScriptName),
    QP2_EXPORT_READS(SetRoomScriptName),
    QP2_EXPORT_CALL(GetRoomMusicFileName),
    QP2_EXPORT_READS(SetRoomMusicFileName),
    QP2_EXPORT_CALL(GetRoomSuccessVideoFileName),
    QP2_EXPORT_READS(SetRoomSuccessVideoFileName),
    QP2_EXPORT_CALL(GetRoomDlgFileName),
    QP2_EXPORT_READS(SetRoomDlgFileName),
    QP2_EXPORT_CALL(GetRoomImgBehindInterfaceName),
    QP2_EXPORT_READS(SetRoomImgBehindInterfaceName),
    QP2_EXPORT_WRITES(CerateCampaignPacket),
    QP2_EXPORT_WRITES(CerateMissionPacket),
    QP2_EXPORT_CALL(GetObjectAtPos),
    QP2_EXPORT_CALL(HasEditableShape),
    QP2_EXPORT_CALL(CanObjectBeMoved),
    QP2_EXPORT_CALL(IsCritter),
    QP2_EXPORT_CALL(IsStar),
    QP2_EXPORT_CALL(GetObjectXPos),
    QP2_EXPORT_CALL(GetObjectYPos),
    QP2_EXPORT_CALL(GetObjectXSize),
    QP2_EXPORT_CALL(GetObjectYSize),
    QP2_EXPORT_CALL(IsPositionLocked),
    QP2_EXPORT_CALL(IsShapeLocked),
    QP2_EXPORT_CALL(IsDangerous),
    QP2_EXPORT_CALL(IsGoalObject),
    QP2_EXPORT_CALL(GetRandSeed),
    QP2_EXPORT_CALL(SetObjectAsSelected),
    QP2_EXPORT_CALL(GetSelectedObject),
    QP2_EXPORT_CALL(AddFieldToObject),
    QP2_EXPORT_CALL(RemoveFieldFromObject),
    QP2_EXPORT_CALL(ObjectShapeEditingComplete),
    QP2_EXPORT_CALL(MoveObject),
    QP2_EXPORT_CALL(MoveObjectTo),
    QP2_EXPORT_CALL(RemoveObject),
    QP2_EXPORT_CALL(SetPositionLocked),
    QP2_EXPORT_CALL(SetShapeLocked),
    QP2_EXPORT_CALL(SetDangerous),
    QP2_EXPORT_CALL(SetGoalObject),
    QP2_EXPORT_CALL(SetRandSeed),
    QP2_EXPORT_CALL(DisplayTestedShift),
    QP2_EXPORT_CALL(CancelDispayingOfTestedShift),
    QP2_EXPORT_CALL(CreateNewItemAtCoords),
    QP2_EXPORT_READS(CreateNewObject),
    QP2_EXPORT_CALL(GetObjectType),
    QP2_EXPORT_CALL(GetObjectWeight),
    QP2_EXPORT_CALL(SetObjectWeight),
    QP2_EXPORT_CALL(IntToObjectWeight),
    QP2_EXPORT_CALL(ObjectWeightToInt),
    QP2_EXPORT_CALL(GetCritterType),
    QP2_EXPORT_CALL(GetCritterClass),
    QP2_EXPORT_CALL(GetCritterLookDir),
    QP2_EXPORT_CALL(GetCritterStickDir),
    QP2_EXPORT_CALL(SetCritterLookDir),
    QP2_EXPORT_CALL(SetCritterStickDir),
    QP2_EXPORT_CALL(GetObjectMaterial),
    QP2_EXPORT_CALL(SetObjectMaterial),
    QP2_EXPORT_CALL(GetObjectCustomMaterial),
    QP2_EXPORT_CALL(SetObjectCustomMaterial),
    QP2_EXPORT_CALL(GetShapeIdent),
    QP2_EXPORT_CALL(GetObjName),
    QP2_EXPORT_CALL(SetObjName),
    QP2_EXPORT_CALL(GetObjScriptFileName),
    QP2_EXPORT_READS(SetObjScriptFileName),
    QP2_EXPORT_CALL(SetBeamAsSelected),
    QP2_EXPORT_CALL(GetBeamAtPos),
    QP2_EXPORT_CALL(CreateBeamAtPos),
    QP2_EXPORT_CALL(RemoveBeam),
    QP2_EXPORT_CALL(GetBeamXPos),
    QP2_EXPORT_CALL(GetBeamYPos),
    QP2_EXPORT_CALL(GetBeamActLength),
    QP2_EXPORT_CALL(GetBeamType),
    QP2_EXPORT_CALL(GetBeamDir),
    QP2_EXPORT_CALL(SetBeamDir),
    QP2_EXPORT_CALL(GetNumOfBgRects),
    QP2_EXPORT_CALL(RemoveBgRect),
    QP2_EXPORT_CALL(MoveBgRectUp),
    QP2_EXPORT_CALL(MoveBgRectDown),
    QP2_EXPORT_CALL(GetBgRect),
    QP2_EXPORT_CALL(ChangeBgRect),
    QP2_EXPORT_CALL(NewSelection),
    QP2_EXPORT_CALL(DeleteSelection),
    QP2_EXPORT_CALL(GetSelectionCount),
    QP2_EXPORT_CALL(GetSelectionAt),
    QP2_EXPORT_CALL(GetSelectionName),
    QP2_EXPORT_CALL(SetSelectionName),
    QP2_EXPORT_CALL(GetSelectionIndByName),
    QP2_EXPORT_CALL(SelectionPushBackPoint),
    QP2_EXPORT_CALL(SelectionAddPointTo),
    QP2_EXPORT_CALL(SelectionRemovePoint),
    QP2_EXPORT_CALL(SelectionMovePoint),
    QP2_EXPORT_CALL(SelectionGetPointAt),
    QP2_EXPORT_CALL(SelectionGetPointCount),
    QP2_EXPORT_CALL(SelectionSetColor),
    QP2_EXPORT_CALL(SelectionOpen),
    QP2_EXPORT_CALL(SelectionClose),
    QP2_EXPORT_CALL(SelectionClosed),
    QP2_EXPORT_CALL(SelectionGetNearestEdge),
    QP2_EXPORT_CALL(SelectionGetNearestEdgeDist),
    QP2_EXPORT_CALL(SelectionCreateMedVertex),
    QP2_EXPORT_CALL(SelectionShowBorder),
    QP2_EXPORT_CALL(SelectionShowFill),
    QP2_EXPORT_CALL(SelectionBorderVisible),
    QP2_EXPORT_CALL(SelectionFillVisible),
    QP2_EXPORT_CALL(SelectionPixelIn),
    QP2_EXPORT_CALL(SelectionMove),
    QP2_EXPORT_CALL(NewGrRepres),
    QP2_EXPORT_CALL(RefreshGrRepres),
    QP2_EXPORT_CALL(RefreshRoomGrRepres),
    QP2_EXPORT_CALL(HasMainElemNonGenPart),
    QP2_EXPORT_CALL(IsGrRepresShared),
    QP2_EXPORT_CALL(SetGrRepresShared),
    QP2_EXPORT_CALL(DmyGrRepres),
    QP2_EXPORT_CALL(UseDmyGrRepres),
    QP2_EXPORT_CALL(FlushGroups),
    QP2_EXPORT_CALL(CreateGeneratedGrRepres),
    QP2_EXPORT_CALL(CreateGrElemCont),
    QP2_EXPORT_READS(CreateGrElemSprt),
    QP2_EXPORT_READS(CreateGrElemSSet),
    QP2_EXPORT_CALL(GetElemType),
    QP2_EXPORT_CALL(GetElemNongenChildrenCount),
    QP2_EXPORT_CALL(GetElemLayer),
    QP2_EXPORT_CALL(GetElemDrawingAditive),
    QP2_EXPORT_CALL(GetElemFileName),
    QP2_EXPORT_CALL(GetElemFrom),
    QP2_EXPORT_CALL(GetElemTo),
    QP2_EXPORT_CALL(GetElemStep),
    QP2_EXPORT_CALL(GetElemIdent),
    QP2_EXPORT_CALL(GetElemConstrCommands),
    QP2_EXPORT_CALL(GetSubtitleColor),
    QP2_EXPORT_CALL(SetSubtitleColor),
    QP2_EXPORT_READS(GetDXYx),
    QP2_EXPORT_READS(GetDXYy),
    QP2_EXPORT_READS(BuildGrRepresDb),
    QP2_EXPORT_READS(LoadGrRepresDb),
    QP2_EXPORT_WRITES(SaveGrRepresDb),
    QP2_EXPORT_CALL(GrRepresDbGetNum),
    QP2_EXPORT_CALL(GrRepresDbGetNumSh),
    QP2_EXPORT_CALL(GrRepresDbChangeRepres),
    QP2_EXPORT_CALL(GrRepresDbGetFileNames),
};

// Calls besides the table: the object's lifetime, the application and the undo depth.
enum EHostCall : uint8_t { hc_new, hc_delete, hc_create_app, hc_undo_depth, hc_count };

fs::path WorkingFolder() {
    return platform::PrivateTempFolder() / "fuzz_editor";
}

bool IsGameFolder(const fs::path& name) {
    for (const char* game : kGameFolders)
        if (name == game)
            return true;
    return false;
}

// Every input starts from the same files: what an earlier one wrote is gone, so that an input
// that fails, fails alone.
void ClearWrittenFiles() {
    const fs::path folder = WorkingFolder();
    for (const auto& entry : fs::directory_iterator(folder))
        if (!IsGameFolder(entry.path().filename()))
            fs::remove_all(entry.path());
    fs::create_directories(folder / "Work");
}

// The working folder: fresh for the process, with the game's folders linked in when there is one.
// The process works in it, so that the library's own relative paths land there too.
void EnterWorkingFolder() {
    static const bool entered = [] {
        const fs::path folder = WorkingFolder();
        fs::create_directories(folder / "Work");
        const fs::path game = QP2_FUZZ_GAME_DIR;
        for (const char* name : kGameFolders) {
            std::error_code error;
            if (fs::is_directory(game / name))
                fs::create_directory_symlink(game / name, folder / name, error);
        }
        fs::current_path(folder);
        // The application's settings file goes there as well.
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        return true;
    }();
    (void)entered;
}

void RegisterCallbacks() {
    static const bool registered = [] {
        SWIGRegisterExceptionCallbacks_Quelpin2Wrapper(OnException, OnException, OnException, OnException, OnException,
                                                       OnException, OnException, OnException, OnException, OnException);
        SWIGRegisterExceptionArgumentCallbacks_Quelpin2Wrapper(OnArgument, OnArgument, OnArgument);
        SWIGRegisterStringCallback_Quelpin2Wrapper(MakeString);
        return true;
    }();
    (void)registered;
}

void HostCall(CHost& host, EHostCall call) {
    switch (call) {
        case hc_new:
            // One interface at a time: the engine behind it is one per process.
            if (host.handles.size() < kHandlePool && !host.live)
                host.handles.push_back(host.live = CSharp_new_CEditorInterface());
            break;
        case hc_delete: {
            void* handle = host.Arg<void*>();
            CSharp_delete_CEditorInterface(handle);
            if (handle == host.live)
                host.live = nullptr;
            break;
        }
        case hc_create_app:
            // Embedded in a window of its own: a host without a window of its own runs it so.
            CSharp_CEditorInterface_CreateApp(host.Arg<void*>(), 0, 1);
            break;
        case hc_undo_depth:
            CSharp_MAX_EDITOR_UNDO_DEPTH_get();
            break;
        case hc_count:
            break;
    }
}

}  // namespace

int EditorExports(const uint8_t* data, size_t size) {
    EnterWorkingFolder();
    ClearWrittenFiles();
    RegisterCallbacks();
    // QP2_FUZZ_TRACE lists the calls of an input, to follow a failing one.
    static const bool trace = std::getenv("QP2_FUZZ_TRACE") != nullptr;
    CHost host(data, size);
    for (int call = 0; call < kMaxCalls && !host.AtEnd(); ++call) {
        const size_t choice = size_t(host.Byte()) << 8 | host.Byte();
        const size_t index = choice % (std::size(kExports) + hc_count);
        if (trace)
            std::fprintf(stderr, "call %s\n", index < std::size(kExports) ? kExports[index].name : "(host)");
        if (index >= std::size(kExports)) {
            HostCall(host, EHostCall(index - std::size(kExports)));
        } else {
            const SExport& e = kExports[index];
            host.filesOnly = e.files;
            host.writes = e.writes;
            e.run(host, e.name);
        }
        host.texts.clear();
        g_HostStrings.clear();
    }
    // The host closes what it opened, as at its end.
    if (host.live) {
        CSharp_CEditorInterface_CloseApp(host.live);
        CSharp_delete_CEditorInterface(host.live);
    }
    return 0;
}

}  // namespace fuzz
