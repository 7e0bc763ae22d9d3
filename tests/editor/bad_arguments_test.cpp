// Every export, called the ways a host should not call it: with a handle the library never gave
// out, without a room, with indices that name nothing, in game mode and with null texts. None may
// crash or raise an exception, and a null text is reported once and stops the call.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "editor_library.h"
#include "support/temp_dir.h"

namespace {

using editor_test::CEditorLibrary;
using editor_test::CScopedInterface;

// Turns the untyped address of an export into a function pointer, with R as the result and A as
// the parameters. Nothing checks these types against the library, and a call through a wrong
// signature is undefined behaviour, so a changed export needs its row in the table changed as
// well. Flags are passed and returned as uint32_t, and returned texts are taken as void*.
template <typename R, typename... A>
R (*Cast(void* f))
(A...) {
    return reinterpret_cast<R (*)(A...)>(f);
}

// One row of the table. The call is a plain function pointer, which a lambda can become because it
// captures nothing; the export's address, the handle and the arguments all arrive as parameters.
// This lets the tests run every export through one loop although their signatures differ.
struct SExportCall {
    const char* name;
    // Calls the export with the handle, every int argument n, every bool true, every text `text`.
    void (*call)(void* f, void* h, int32_t n, const char* text);
    // Must agree with the call: the null text test skips rows that say false, so a wrong false
    // would hide an export from it. A wrong true would fail there, since a call without a text
    // gives no report.
    bool takesText;
};

// The macro is variadic because the preprocessor splits its arguments at the commas in Cast<void,
// void*, int32_t>, where angle brackets give no protection, and __VA_ARGS__ puts the pieces
// together again. The attributes are for rows that use neither n nor text. A result is dropped, as
// the tests look at the reports and not at what a call returns.
#define QP2_CALL(...) \
    [](void* f, void* h, [[maybe_unused]] int32_t n, [[maybe_unused]] const char* text) { __VA_ARGS__; }

// A name is appended to CSharp_CEditorInterface_ and looked up in the library, so it has to match
// the export letter for letter, as in CerateMissionPacket. The single number n fills indices,
// coordinates, sizes and colours alike: with n = -1, MoveObject receives -1 three times. Rows with
// several texts, such as CreateGrElemSSet, pass the same pointer for each of them. A new export is
// covered by all the tests below as soon as it has a row here.
const SExportCall kExports[] = {
    // Both values 0 start the standalone game, which runs until it quits: a host embeds it.
    {"CreateApp", QP2_CALL(Cast<void, void*, int32_t, int32_t>(f)(h, 0, 1)), false},
    {"CloseApp", QP2_CALL(Cast<void, void*>(f)(h)), false},
    {"PerformAppMainLoopPass", QP2_CALL(Cast<void, void*>(f)(h)), false},
    {"RedrawApp", QP2_CALL(Cast<void, void*>(f)(h)), false},
    {"GetRenderingSizeX", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"GetRenderingSizeY", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"SetRenderingSize", QP2_CALL(Cast<void, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"MouseMove", QP2_CALL(Cast<void, void*, int32_t, int32_t, uint32_t, uint32_t, uint32_t>(f)(h, n, n, 1u, 1u, 1u)),
     false},
    {"MouseDown",
     QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t, uint32_t, uint32_t, uint32_t>(f)(h, n, n, n, 1u, 1u, 1u)),
     false},
    {"MouseUp",
     QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t, uint32_t, uint32_t, uint32_t>(f)(h, n, n, n, 1u, 1u, 1u)),
     false},
    {"MouseWheel", QP2_CALL(Cast<void, void*, int32_t, uint32_t, uint32_t, uint32_t>(f)(h, n, 1u, 1u, 1u)), false},
    {"KeyDown", QP2_CALL(Cast<void, void*, int32_t, uint32_t, uint32_t, uint32_t>(f)(h, n, 1u, 1u, 1u)), false},
    {"KeyUp", QP2_CALL(Cast<void, void*, int32_t, uint32_t, uint32_t, uint32_t>(f)(h, n, 1u, 1u, 1u)), false},
    {"KeyChar", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"ReloadScriptsDlgs", QP2_CALL(Cast<void, void*>(f)(h)), false},
    {"CreateUndo", QP2_CALL(Cast<void, void*>(f)(h)), false},
    {"Undo", QP2_CALL(Cast<uint32_t, void*>(f)(h)), false},
    {"Redo", QP2_CALL(Cast<uint32_t, void*>(f)(h)), false},
    {"InitGameMode", QP2_CALL(Cast<void, void*>(f)(h)), false},
    {"CloseGameMode", QP2_CALL(Cast<void, void*>(f)(h)), false},
    {"RestartGameMode", QP2_CALL(Cast<void, void*>(f)(h)), false},
    {"PausedGameMode", QP2_CALL(Cast<void, void*, uint32_t>(f)(h, 1u)), false},
    {"LoadRoom", QP2_CALL(Cast<uint32_t, void*, const char*>(f)(h, text)), true},
    {"SaveRoom", QP2_CALL(Cast<uint32_t, void*, const char*>(f)(h, text)), true},
    {"ExportRoom", QP2_CALL(Cast<uint32_t, void*, const char*, int32_t>(f)(h, text, n)), true},
    {"CreateRoom", QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t, int32_t>(f)(h, n, n, n, n)), false},
    {"ResizeRoom", QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t, int32_t>(f)(h, n, n, n, n)), false},
    {"GetRoomName", QP2_CALL(Cast<void*, void*>(f)(h)), false},
    {"GetRoomDX", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"GetRoomDY", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"SetRoomDX", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"SetRoomDY", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"GetRoomXSize", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"GetRoomYSize", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"GetWaterLevel", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"SetWaterLevel", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"FieldInsideOfTheRoom", QP2_CALL(Cast<uint32_t, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"GetAutoEnterNextRoom", QP2_CALL(Cast<uint32_t, void*>(f)(h)), false},
    {"SetAutoEnterNextRoom", QP2_CALL(Cast<void, void*, uint32_t>(f)(h, 1u)), false},
    {"GetRoomMaxMoves", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"SetRoomMaxMoves", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"IsRoomVR", QP2_CALL(Cast<uint32_t, void*>(f)(h)), false},
    {"SetRoomVR", QP2_CALL(Cast<void, void*, uint32_t>(f)(h, 1u)), false},
    {"GetGameTime", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"SetGameTime", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"GetRoomGoal", QP2_CALL(Cast<void*, void*>(f)(h)), false},
    {"SetRoomGoal", QP2_CALL(Cast<void, void*, const char*>(f)(h, text)), true},
    {"GetRoomScriptName", QP2_CALL(Cast<void*, void*>(f)(h)), false},
    {"SetRoomScriptName", QP2_CALL(Cast<void, void*, const char*>(f)(h, text)), true},
    {"GetRoomMusicFileName", QP2_CALL(Cast<void*, void*>(f)(h)), false},
    {"SetRoomMusicFileName", QP2_CALL(Cast<void, void*, const char*>(f)(h, text)), true},
    {"GetRoomSuccessVideoFileName", QP2_CALL(Cast<void*, void*>(f)(h)), false},
    {"SetRoomSuccessVideoFileName", QP2_CALL(Cast<void, void*, const char*>(f)(h, text)), true},
    {"GetRoomDlgFileName", QP2_CALL(Cast<void*, void*>(f)(h)), false},
    {"SetRoomDlgFileName", QP2_CALL(Cast<void, void*, const char*>(f)(h, text)), true},
    {"GetRoomImgBehindInterfaceName", QP2_CALL(Cast<void*, void*>(f)(h)), false},
    {"SetRoomImgBehindInterfaceName", QP2_CALL(Cast<void, void*, const char*>(f)(h, text)), true},
    {"CerateCampaignPacket", QP2_CALL(Cast<void*, void*, const char*>(f)(h, text)), true},
    {"CerateMissionPacket", QP2_CALL(Cast<void*, void*, const char*>(f)(h, text)), true},
    {"GetObjectAtPos", QP2_CALL(Cast<int32_t, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"HasEditableShape", QP2_CALL(Cast<uint32_t, void*, int32_t>(f)(h, n)), false},
    {"CanObjectBeMoved", QP2_CALL(Cast<uint32_t, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"IsCritter", QP2_CALL(Cast<uint32_t, void*, int32_t>(f)(h, n)), false},
    {"IsStar", QP2_CALL(Cast<uint32_t, void*, int32_t>(f)(h, n)), false},
    {"GetObjectXPos", QP2_CALL(Cast<int32_t, void*, int32_t>(f)(h, n)), false},
    {"GetObjectYPos", QP2_CALL(Cast<int32_t, void*, int32_t>(f)(h, n)), false},
    {"GetObjectXSize", QP2_CALL(Cast<int32_t, void*, int32_t>(f)(h, n)), false},
    {"GetObjectYSize", QP2_CALL(Cast<int32_t, void*, int32_t>(f)(h, n)), false},
    {"IsPositionLocked", QP2_CALL(Cast<uint32_t, void*, int32_t>(f)(h, n)), false},
    {"IsShapeLocked", QP2_CALL(Cast<uint32_t, void*, int32_t>(f)(h, n)), false},
    {"IsDangerous", QP2_CALL(Cast<uint32_t, void*, int32_t>(f)(h, n)), false},
    {"IsGoalObject", QP2_CALL(Cast<uint32_t, void*, int32_t>(f)(h, n)), false},
    {"GetRandSeed", QP2_CALL(Cast<int32_t, void*, int32_t>(f)(h, n)), false},
    {"SetObjectAsSelected", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"GetSelectedObject", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"AddFieldToObject", QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"RemoveFieldFromObject", QP2_CALL(Cast<uint32_t, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"ObjectShapeEditingComplete", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"MoveObject", QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"MoveObjectTo", QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"RemoveObject", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"SetPositionLocked", QP2_CALL(Cast<void, void*, int32_t, uint32_t>(f)(h, n, 1u)), false},
    {"SetShapeLocked", QP2_CALL(Cast<void, void*, int32_t, uint32_t>(f)(h, n, 1u)), false},
    {"SetDangerous", QP2_CALL(Cast<void, void*, int32_t, uint32_t>(f)(h, n, 1u)), false},
    {"SetGoalObject", QP2_CALL(Cast<void, void*, int32_t, uint32_t>(f)(h, n, 1u)), false},
    {"SetRandSeed", QP2_CALL(Cast<void, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"DisplayTestedShift", QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"CancelDispayingOfTestedShift", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"CreateNewItemAtCoords", QP2_CALL(Cast<int32_t, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"CreateNewObject", QP2_CALL(Cast<int32_t, void*, const char*>(f)(h, text)), true},
    {"GetObjectType", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"GetObjectWeight", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"SetObjectWeight", QP2_CALL(Cast<void, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"IntToObjectWeight", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"ObjectWeightToInt", QP2_CALL(Cast<int32_t, void*, const char*>(f)(h, text)), true},
    {"GetCritterType", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"GetCritterClass", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"GetCritterLookDir", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"GetCritterStickDir", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"SetCritterLookDir", QP2_CALL(Cast<void, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"SetCritterStickDir", QP2_CALL(Cast<void, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetObjectMaterial", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"SetObjectMaterial", QP2_CALL(Cast<void, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetObjectCustomMaterial", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"SetObjectCustomMaterial", QP2_CALL(Cast<void, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetShapeIdent", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"GetObjName", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"SetObjName", QP2_CALL(Cast<void, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetObjScriptFileName", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"SetObjScriptFileName", QP2_CALL(Cast<void, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"SetBeamAsSelected", QP2_CALL(Cast<void, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"GetBeamAtPos", QP2_CALL(Cast<int32_t, void*, int32_t, int32_t, int32_t, int32_t>(f)(h, n, n, n, n)), false},
    {"CreateBeamAtPos",
     QP2_CALL(Cast<int32_t, void*, int32_t, int32_t, int32_t, int32_t, int32_t>(f)(h, n, n, n, n, n)), false},
    {"RemoveBeam", QP2_CALL(Cast<void, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"GetBeamXPos", QP2_CALL(Cast<int32_t, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"GetBeamYPos", QP2_CALL(Cast<int32_t, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"GetBeamActLength", QP2_CALL(Cast<int32_t, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"GetBeamType", QP2_CALL(Cast<void*, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"GetBeamDir", QP2_CALL(Cast<void*, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"SetBeamDir", QP2_CALL(Cast<uint32_t, void*, int32_t, int32_t, const char*>(f)(h, n, n, text)), true},
    {"GetNumOfBgRects", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"RemoveBgRect", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"MoveBgRectUp", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"MoveBgRectDown", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"GetBgRect", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"ChangeBgRect", QP2_CALL(Cast<void, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"NewSelection",
     QP2_CALL(Cast<void, void*, const char*, int32_t, int32_t, int32_t, int32_t>(f)(h, text, n, n, n, n)), true},
    {"DeleteSelection", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"GetSelectionCount", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"GetSelectionAt", QP2_CALL(Cast<int32_t, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"GetSelectionName", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"SetSelectionName", QP2_CALL(Cast<void, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetSelectionIndByName", QP2_CALL(Cast<int32_t, void*, const char*>(f)(h, text)), true},
    {"SelectionPushBackPoint", QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"SelectionAddPointTo", QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t, int32_t>(f)(h, n, n, n, n)), false},
    {"SelectionRemovePoint", QP2_CALL(Cast<void, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"SelectionMovePoint", QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t, int32_t>(f)(h, n, n, n, n)), false},
    {"SelectionGetPointAt", QP2_CALL(Cast<int32_t, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"SelectionGetPointCount", QP2_CALL(Cast<int32_t, void*, int32_t>(f)(h, n)), false},
    {"SelectionSetColor", QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t, int32_t, int32_t>(f)(h, n, n, n, n, n)),
     false},
    {"SelectionOpen", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"SelectionClose", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"SelectionClosed", QP2_CALL(Cast<uint32_t, void*, int32_t>(f)(h, n)), false},
    {"SelectionGetNearestEdge", QP2_CALL(Cast<int32_t, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"SelectionGetNearestEdgeDist", QP2_CALL(Cast<float, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"SelectionCreateMedVertex", QP2_CALL(Cast<void, void*, int32_t, int32_t>(f)(h, n, n)), false},
    {"SelectionShowBorder", QP2_CALL(Cast<void, void*, int32_t, uint32_t>(f)(h, n, 1u)), false},
    {"SelectionShowFill", QP2_CALL(Cast<void, void*, int32_t, uint32_t>(f)(h, n, 1u)), false},
    {"SelectionBorderVisible", QP2_CALL(Cast<uint32_t, void*, int32_t>(f)(h, n)), false},
    {"SelectionFillVisible", QP2_CALL(Cast<uint32_t, void*, int32_t>(f)(h, n)), false},
    {"SelectionPixelIn", QP2_CALL(Cast<uint32_t, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"SelectionMove", QP2_CALL(Cast<void, void*, int32_t, int32_t, int32_t>(f)(h, n, n, n)), false},
    {"NewGrRepres", QP2_CALL(Cast<void, void*, int32_t, uint32_t>(f)(h, n, 1u)), false},
    {"RefreshGrRepres", QP2_CALL(Cast<void, void*, int32_t>(f)(h, n)), false},
    {"RefreshRoomGrRepres", QP2_CALL(Cast<void, void*>(f)(h)), false},
    {"HasMainElemNonGenPart", QP2_CALL(Cast<uint32_t, void*, int32_t>(f)(h, n)), false},
    {"IsGrRepresShared", QP2_CALL(Cast<uint32_t, void*, int32_t>(f)(h, n)), false},
    {"SetGrRepresShared", QP2_CALL(Cast<void, void*, int32_t, uint32_t>(f)(h, n, 1u)), false},
    {"DmyGrRepres", QP2_CALL(Cast<uint32_t, void*>(f)(h)), false},
    {"UseDmyGrRepres", QP2_CALL(Cast<void, void*, uint32_t>(f)(h, 1u)), false},
    {"FlushGroups", QP2_CALL(Cast<void, void*>(f)(h)), false},
    {"CreateGeneratedGrRepres", QP2_CALL(Cast<void, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"CreateGrElemCont",
     QP2_CALL(Cast<int32_t, void*, int32_t, const char*, int32_t, const char*>(f)(h, n, text, n, text)), true},
    {"CreateGrElemSprt",
     QP2_CALL(Cast<int32_t, void*, int32_t, const char*, int32_t, uint32_t, const char*, const char*>(f)(
         h, n, text, n, 1u, text, text)),
     true},
    {"CreateGrElemSSet",
     QP2_CALL(Cast<int32_t, void*, int32_t, const char*, int32_t, uint32_t, const char*, int32_t, int32_t, int32_t,
                   const char*>(f)(h, n, text, n, 1u, text, n, n, n, text)),
     true},
    {"GetElemType", QP2_CALL(Cast<int32_t, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetElemNongenChildrenCount", QP2_CALL(Cast<int32_t, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetElemLayer", QP2_CALL(Cast<int32_t, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetElemDrawingAditive", QP2_CALL(Cast<uint32_t, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetElemFileName", QP2_CALL(Cast<void*, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetElemFrom", QP2_CALL(Cast<int32_t, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetElemTo", QP2_CALL(Cast<int32_t, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetElemStep", QP2_CALL(Cast<int32_t, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetElemIdent", QP2_CALL(Cast<void*, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetElemConstrCommands", QP2_CALL(Cast<void*, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetSubtitleColor", QP2_CALL(Cast<void*, void*, int32_t>(f)(h, n)), false},
    {"SetSubtitleColor", QP2_CALL(Cast<void, void*, int32_t, const char*>(f)(h, n, text)), true},
    {"GetDXYx", QP2_CALL(Cast<int32_t, void*, const char*>(f)(h, text)), true},
    {"GetDXYy", QP2_CALL(Cast<int32_t, void*, const char*>(f)(h, text)), true},
    {"BuildGrRepresDb", QP2_CALL(Cast<void, void*, const char*>(f)(h, text)), true},
    {"LoadGrRepresDb", QP2_CALL(Cast<uint32_t, void*, const char*>(f)(h, text)), true},
    {"SaveGrRepresDb", QP2_CALL(Cast<uint32_t, void*, const char*>(f)(h, text)), true},
    {"GrRepresDbGetNum", QP2_CALL(Cast<int32_t, void*>(f)(h)), false},
    {"GrRepresDbGetNumSh", QP2_CALL(Cast<int32_t, void*, const char*>(f)(h, text)), true},
    {"GrRepresDbChangeRepres", QP2_CALL(Cast<void, void*, int32_t, const char*, int32_t>(f)(h, n, text, n)), true},
    {"GrRepresDbGetFileNames", QP2_CALL(Cast<void*, void*, const char*, int32_t>(f)(h, text, n)), true},
};

// Holds the library, its reports and a temporary working folder for one test. Member order
// matters: reports is taken from lib, and inTemp needs the path of temp. Destruction runs the
// other way, so inTemp ends while temp still exists. Exports that write files by relative names
// therefore do it inside the temporary folder.
class BadArgumentsTest : public ::testing::Test {
protected:
    // Runs before each test. The reports belong to the library and are held here by reference, so
    // entries from an earlier test could otherwise be counted in this one.
    void SetUp() override {
        // Neither the folder nor the file is created by this fixture, so a load finds nothing
        // under this name and a save has no folder ready for it. The path is absolute or not
        // depending on temp, but it stays the same for the whole test.
        missingFile = (temp.path() / "missing" / "none.txt").string();
        reports.exceptions.clear();
        reports.nullArguments.clear();
    }

    // A 32 x 24 room with one item and one selection of one vertex, optionally played.
    void MakeRoom(void* h, bool playing) {
        // The room must come first, because the item and the selection are placed in it. The width
        // of 32 is checked again in the null text test, so the two numbers have to change
        // together.
        lib.Call<void>("CreateRoom", h, 32, 24, 30, 30);
        lib.Call<int32_t>("CreateNewItemAtCoords", h, 5, 5, 1);
        lib.Call<void>("NewSelection", h, "area", 255, 0, 0, 255);
        // Index 0 is the selection just made, the first in a new room. This is why the tests that
        // pass n = 0 reach something that exists, while other numbers reach past it.
        lib.Call<void>("SelectionPushBackPoint", h, 0, 45, 60);
        // Game mode starts last, when the room already has its contents, so the exports meet a
        // room in play that is not empty.
        if (playing)
            lib.Call<void>("InitGameMode", h);
    }

    // Runs the whole table with one value of n. The prepare function brings a new editor into the
    // wanted state, from no room at all to a room in play, and then the export is called once.
    // Texts are never null here, so a null argument report means that the library complained
    // without a cause. Surviving the call is part of the check, since a crash ends the test
    // program.
    void CallAll(const std::function<void(void*)>& prepare, int32_t n) {
        for (const SExportCall& e : kExports) {
            // The rows share one loop and one call line, so a failure could not be placed without
            // the name added here.
            SCOPED_TRACE(e.name);
            // A new interface for every row keeps the exports apart: CloseApp, LoadRoom or
            // RemoveObject may leave a state in which the next call would no longer test what it
            // should. It is given back at the end of each round.
            CScopedInterface editor;
            prepare(editor.get());
            e.call(lib.Symbol(std::string("CSharp_CEditorInterface_") + e.name), editor.get(), n, missingFile.c_str());
            // The message after << is evaluated only if the check fails, so front() is never
            // called on an empty list. The lists are not cleared between rows, and an entry stays
            // for the rows after it; the first failing trace is the one to look at.
            EXPECT_TRUE(reports.exceptions.empty()) << reports.exceptions.front();
            EXPECT_TRUE(reports.nullArguments.empty());
        }
    }

    CEditorLibrary& lib = CEditorLibrary::Get();
    editor_test::SReports& reports = lib.Reports();
    test::TempDir temp;
    test::ScopedWorkingDir inTemp{temp.path()};
    std::string missingFile;
};

// Goes through the table itself instead of using CallAll, because that would create a real
// interface. The handle is wrong in every call here, while the other arguments are ordinary.
TEST_F(BadArgumentsTest, AHandleNotGivenOutIsIgnored) {
    // The address of a local variable is neither null nor unreadable, so the library has to notice
    // that it never gave out this handle, and a null check alone would not do.
    int notAnInterface = 0;
    for (const SExportCall& e : kExports) {
        SCOPED_TRACE(e.name);
        // The text is a real string, so the handle is the one thing wrong and no null text report
        // can mix in.
        e.call(lib.Symbol(std::string("CSharp_CEditorInterface_") + e.name), &notAnInterface, 0, "x");
    }
    // Still zero after the whole table, so no export left a value in the memory behind the false
    // handle.
    EXPECT_EQ(notAnInterface, 0);
    EXPECT_TRUE(reports.exceptions.empty());
    // Deleting has to put up with the same false handle and with null. There is no value to
    // compare; coming back from both calls is the test.
    lib.DeleteInterface(&notAnInterface);
    lib.DeleteInterface(nullptr);
}

// The editor is left as created. Even n = 0 names nothing then, as there are no objects,
// selections or points, and exports that read or change the room have to cope with its absence.
TEST_F(BadArgumentsTest, WithoutARoom) {
    CallAll([](void*) {}, 0);
    CallAll([](void*) {}, -1);
}

// Here the room exists and has an item and a selection, so a call gets past a check for a missing
// room and reaches the check of the index itself.
TEST_F(BadArgumentsTest, IndicesThatNameNothing) {
    // The first two are just below the valid range and far above it; 9999 is also outside a room
    // of 32 by 24. The extremes catch arithmetic done before the check: INT32_MAX + 1, or
    // INT32_MIN times a cell size of 30, does not fit into 32 bits. The same numbers go to sizes,
    // as in ResizeRoom.
    for (int32_t n : {-1, 9999, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(n);
        // The lambda captures this to reach MakeRoom, and it runs once for each row, so each
        // export gets a room of its own.
        CallAll([&](void* h) { MakeRoom(h, false); }, n);
    }
}

// Editing exports are called while the room is being played. The first pass uses an index that
// names nothing; the second uses 0, which exists, so a call can go beyond the index check and meet
// the running game.
TEST_F(BadArgumentsTest, InGameMode) {
    CallAll([&](void* h) { MakeRoom(h, true); }, -1);
    CallAll([&](void* h) { MakeRoom(h, true); }, 0);
}

// Each export that takes a text is called with null on a prepared room. Three things are checked:
// one report, its wording, and a room that looks as it did before the call.
TEST_F(BadArgumentsTest, ANullTextIsReportedOnceAndStopsTheCall) {
    for (const SExportCall& e : kExports) {
        if (!e.takesText)
            continue;
        SCOPED_TRACE(e.name);
        CScopedInterface editor;
        // The room is needed for the checks at the end: its width and its one selection are the
        // values that an operation running in spite of the null would disturb.
        MakeRoom(editor.get(), false);
        // The count below has to be exact, so entries from the previous export or from setting up
        // this room must not be in the list.
        reports.nullArguments.clear();
        // Index 0 is used so that the null text is what stops the call. Where an export takes
        // several texts, as CreateGrElemCont does, all of them are null, and one report is still
        // expected because the call ends at the first.
        e.call(lib.Symbol(std::string("CSharp_CEditorInterface_") + e.name), editor.get(), 0, nullptr);
        // An ASSERT is needed because the next line reads element 0. It leaves the whole test, so
        // the rows after a failing one are not tried.
        ASSERT_EQ(reports.nullArguments.size(), 1u);
        EXPECT_EQ(reports.nullArguments[0], "null string");
        // The room is untouched: the operation never ran.
        EXPECT_EQ(lib.Call<int32_t>("GetRoomXSize", editor.get()), 32);
        // NewSelection shows the use of this: had it run with the null name, the count would be 2.
        EXPECT_EQ(lib.Call<int32_t>("GetSelectionCount", editor.get()), 1);
    }
    // The last export's report was expected, so it is removed from the library's list and does not
    // outlive this test.
    reports.nullArguments.clear();
}

}  // namespace
