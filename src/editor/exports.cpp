// The 192 exported C functions: one per operation of the editor interface, plus the object's
// constructor and destructor, the undo depth and the three callback registrations.
//
// At the boundary ints are 32-bit, bools 32-bit unsigned (any non-zero is true, results 1 or 0),
// strings null-terminated 8-bit texts, string results the handles the host's string callback
// makes. A handle that this library did not hand out, a null string or an exception gives the
// export's failure value (0, null, nothing).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_set>

#include "editor/boundary.h"
#include "editor/editor_interface.h"

// C linkage keeps the names unmangled, so the host can look a function up by its exact spelling;
// renaming an export breaks that lookup. It also rules out overloads, since two functions with C
// linkage cannot share a name. Default visibility keeps the symbol in the library's export table
// even when the build hides symbols by default.
#define QP2_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The objects handed out and not yet deleted.
std::unordered_set<CEditorInterface*>& LiveObjects() {
    static std::unordered_set<CEditorInterface*> live;
    return live;
}

// The handle is looked up by its address and not dereferenced, so a deleted object's handle can be
// tested without reading freed memory. Null is refused too, since just the addresses of created
// objects go into the set. The cast is valid because the constructor export turned a pointer of
// this same type into the void pointer.
CEditorInterface* Live(void* handle) {
    auto* object = static_cast<CEditorInterface*>(handle);
    return LiveObjects().count(object) ? object : nullptr;
}

// Reports the first null text, in argument order; true when there is none.
bool StringsPresent(std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        if (!text) {
            // The loop stops here, so one call raises one report at most. With texts {"a", null,
            // null} the second entry is reported and the third is not looked at.
            editor::ReportNullArgument();
            return false;
        }
    }
    return true;
}

// Shared path of the exports that return a number or a flag. R is deduced from the fail argument
// alone, so the literal an export passes fixes the type its result is converted to: 0 gives int,
// 0u unsigned, 0.0f float. Texts are checked before the handle, so when both are bad the null text
// is what gets reported.
template <typename R, typename F>
R Run(void* handle, std::initializer_list<const char*> texts, R fail, F&& body) noexcept {
    if (!StringsPresent(texts))
        return fail;
    // The handle lookup and the body both run inside the guard. The function is noexcept, so an
    // exception that got past the guard would end the process instead of reaching the host, whose
    // frames cannot unwind C++ exceptions.
    return editor::Guarded(fail, [&]() -> R {
        CEditorInterface* object = Live(handle);
        // For an unknown handle the body is not run, and nothing is reported from here. The host
        // receives the plain fail value, which may equal a genuine result.
        return object ? body(*object) : fail;
    });
}

// Same checks as Run for operations without a result. A call skipped because of an unknown handle
// looks to the host just like one that was carried out.
template <typename F>
void RunVoid(void* handle, std::initializer_list<const char*> texts, F&& body) noexcept {
    if (!StringsPresent(texts))
        return;
    editor::GuardedVoid([&] {
        if (CEditorInterface* object = Live(handle))
            body(*object);
    });
}

// Same checks as Run for operations that yield text. Null means the call failed, while an empty
// text still goes through MakeHostString, so the host can tell "no value" from "not run".
template <typename F>
void* RunString(void* handle, std::initializer_list<const char*> texts, F&& body) noexcept {
    if (!StringsPresent(texts))
        return nullptr;
    return editor::Guarded<void*>(nullptr, [&]() -> void* {
        CEditorInterface* object = Live(handle);
        // The conversion happens inside the guard while the body's temporary string is still
        // alive, so an exception from either the operation or the conversion ends in a null
        // result.
        return object ? editor::MakeHostString(body(*object)) : nullptr;
    });
}

}  // namespace

// The handle returned here is what the other operations expect as their first argument. It stays
// valid until it is passed to CSharp_delete_CEditorInterface; dropping it on the host side alone
// does not free the object.
QP2_EXPORT void* CSharp_new_CEditorInterface() {
    return editor::Guarded<void*>(nullptr, []() -> void* {
        // The smart pointer keeps ownership until the address has been recorded. If the insertion
        // throws, for example for lack of memory, the new object is destroyed and the host gets
        // null, so no object exists outside the set.
        auto object = std::make_unique<CEditorInterface>();
        LiveObjects().insert(object.get());
        return object.release();
    });
}

// An unknown, null or already deleted handle is ignored, so deleting twice destroys the object
// once.
QP2_EXPORT void CSharp_delete_CEditorInterface(void* handle) {
    editor::GuardedVoid([&] {
        CEditorInterface* object = Live(handle);
        if (!object)
            return;
        // The address leaves the set before the destructor runs. From then on the handle is dead,
        // even for a call that comes in while the object is being destroyed.
        LiveObjects().erase(object);
        // Adopted from the host's handle: the one place an object leaves the library's hands.
        std::unique_ptr<CEditorInterface> owned(object);
    });
}

// Needs no handle and no guard: it returns a compile-time constant of the class, so the host may
// ask for it before creating an object.
QP2_EXPORT int32_t CSharp_MAX_EDITOR_UNDO_DEPTH_get() {
    return CEditorInterface::kMaxUndoDepth;
}

// Stores the host's ten exception callbacks. The parameter order is part of the contract, because
// the host passes them by position and the position becomes the code.
QP2_EXPORT void SWIGRegisterExceptionCallbacks_Quelpin2Wrapper(
    editor::ExceptionCallback application, editor::ExceptionCallback arithmetic, editor::ExceptionCallback divideByZero,
    editor::ExceptionCallback indexOutOfRange, editor::ExceptionCallback invalidCast,
    editor::ExceptionCallback invalidOperation, editor::ExceptionCallback io, editor::ExceptionCallback nullReference,
    editor::ExceptionCallback outOfMemory, editor::ExceptionCallback overflow) {
    // The index in this array is the code under which a callback is stored: application is 0,
    // indexOutOfRange is 3, overflow is 9. Reordering entries would make errors arrive as the
    // wrong kind. The loop below reads kExceptionCallbacks entries, so that constant and the
    // array's length have to stay in step.
    const editor::ExceptionCallback callbacks[] = {application, arithmetic,       divideByZero, indexOutOfRange,
                                                   invalidCast, invalidOperation, io,           nullReference,
                                                   outOfMemory, overflow};
    for (int code = 0; code < editor::kExceptionCallbacks; ++code)
        editor::SetExceptionCallback(code, callbacks[code]);
}

// These three have their own numbering from 0 to 2, separate from the codes of the general
// exceptions, because they go into a different table with a different callback type.
QP2_EXPORT void SWIGRegisterExceptionArgumentCallbacks_Quelpin2Wrapper(editor::ArgumentCallback argument,
                                                                       editor::ArgumentCallback argumentNull,
                                                                       editor::ArgumentCallback argumentOutOfRange) {
    editor::SetArgumentCallback(0, argument);
    editor::SetArgumentCallback(1, argumentNull);
    editor::SetArgumentCallback(2, argumentOutOfRange);
}

// Text results are made through this callback, so the host has to register it before it calls an
// export that returns text. Registering again hands over the new callback.
QP2_EXPORT void SWIGRegisterStringCallback_Quelpin2Wrapper(editor::StringCallback callback) {
    editor::SetStringCallback(callback);
}

// The pattern of the operations below: the lambda captures by reference, which holds because the
// helper runs it before the export returns. The numbers are passed on unchanged, and checking
// their range is left to the operation.
QP2_EXPORT void CSharp_CEditorInterface_CreateApp(void* handle, int32_t a0, int32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.CreateApp(a0, a1); });
}

QP2_EXPORT void CSharp_CEditorInterface_CloseApp(void* handle) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.CloseApp(); });
}

QP2_EXPORT void CSharp_CEditorInterface_PerformAppMainLoopPass(void* handle) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.PerformAppMainLoopPass(); });
}

QP2_EXPORT void CSharp_CEditorInterface_RedrawApp(void* handle) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.RedrawApp(); });
}

// A result of 0 also stands for a failed call, so the host should not divide by it without a
// check. The same holds for the Y size.
QP2_EXPORT int32_t CSharp_CEditorInterface_GetRenderingSizeX(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetRenderingSizeX(); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetRenderingSizeY(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetRenderingSizeY(); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetRenderingSize(void* handle, int32_t a0, int32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetRenderingSize(a0, a1); });
}

// The last three arguments are flags in 32-bit form. Comparing with zero looks at the whole value,
// so 256 counts as true although its lowest byte is zero.
QP2_EXPORT void CSharp_CEditorInterface_MouseMove(void* handle, int32_t a0, int32_t a1, uint32_t a2, uint32_t a3,
                                                  uint32_t a4) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.MouseMove(a0, a1, a2 != 0, a3 != 0, a4 != 0); });
}

// Unlike in MouseMove, the third number is a plain integer here and the flags start one place
// later, at a3. Mixing up the two layouts would turn that number into a flag.
QP2_EXPORT void CSharp_CEditorInterface_MouseDown(void* handle, int32_t a0, int32_t a1, int32_t a2, uint32_t a3,
                                                  uint32_t a4, uint32_t a5) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.MouseDown(a0, a1, a2, a3 != 0, a4 != 0, a5 != 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_MouseUp(void* handle, int32_t a0, int32_t a1, int32_t a2, uint32_t a3,
                                                uint32_t a4, uint32_t a5) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.MouseUp(a0, a1, a2, a3 != 0, a4 != 0, a5 != 0); });
}

// One integer comes first, then three flags; no position is passed along with the wheel.
QP2_EXPORT void CSharp_CEditorInterface_MouseWheel(void* handle, int32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.MouseWheel(a0, a1 != 0, a2 != 0, a3 != 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_KeyDown(void* handle, int32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.KeyDown(a0, a1 != 0, a2 != 0, a3 != 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_KeyUp(void* handle, int32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.KeyUp(a0, a1 != 0, a2 != 0, a3 != 0); });
}

// Takes the number alone, without the flags that KeyDown and KeyUp carry.
QP2_EXPORT void CSharp_CEditorInterface_KeyChar(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.KeyChar(a0); });
}

QP2_EXPORT void CSharp_CEditorInterface_ReloadScriptsDlgs(void* handle) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.ReloadScriptsDlgs(); });
}

QP2_EXPORT void CSharp_CEditorInterface_CreateUndo(void* handle) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.CreateUndo(); });
}

// A 0 can mean that Undo itself returned false or that the call did not get through. Redo answers
// in the same way.
QP2_EXPORT uint32_t CSharp_CEditorInterface_Undo(void* handle) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.Undo() ? 1 : 0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_Redo(void* handle) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.Redo() ? 1 : 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_InitGameMode(void* handle) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.InitGameMode(); });
}

QP2_EXPORT void CSharp_CEditorInterface_CloseGameMode(void* handle) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.CloseGameMode(); });
}

QP2_EXPORT void CSharp_CEditorInterface_RestartGameMode(void* handle) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.RestartGameMode(); });
}

// The host passes the wanted state and not a toggle, so 1 and 0 are different requests and both
// reach the operation.
QP2_EXPORT void CSharp_CEditorInterface_PausedGameMode(void* handle, uint32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.PausedGameMode(a0 != 0); });
}

// A null path is refused before LoadRoom starts, so the active room and a running game stay
// untouched. A load that fails later is different: it returns 0 too, but the game mode has already
// been closed.
QP2_EXPORT uint32_t CSharp_CEditorInterface_LoadRoom(void* handle, const char* a0) {
    return Run(handle, {a0}, 0u, [&](CEditorInterface& e) { return uint32_t(e.LoadRoom(std::string(a0)) ? 1 : 0); });
}

// A result of 0 covers a null path, no active room and a failed write. In the last case the room
// already carries the new name, so GetRoomName does not prove that a save succeeded.
QP2_EXPORT uint32_t CSharp_CEditorInterface_SaveRoom(void* handle, const char* a0) {
    return Run(handle, {a0}, 0u, [&](CEditorInterface& e) { return uint32_t(e.SaveRoom(std::string(a0)) ? 1 : 0); });
}

// The number selects the export form. Just 0 is accepted at present; 1, for instance, returns 0
// without writing.
QP2_EXPORT uint32_t CSharp_CEditorInterface_ExportRoom(void* handle, const char* a0, int32_t a1) {
    return Run(handle, {a0}, 0u,
               [&](CEditorInterface& e) { return uint32_t(e.ExportRoom(std::string(a0), a1) ? 1 : 0); });
}

// The arguments are the grid's width and height, then the cell's width and height. Refused sizes
// give no sign here, so the host can compare GetRoomXSize and GetRoomYSize with what it asked for.
QP2_EXPORT void CSharp_CEditorInterface_CreateRoom(void* handle, int32_t a0, int32_t a1, int32_t a2, int32_t a3) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.CreateRoom(a0, a1, a2, a3); });
}

// The new width and height come first, then the two offsets. A refused resize is silent as well.
QP2_EXPORT void CSharp_CEditorInterface_ResizeRoom(void* handle, int32_t a0, int32_t a1, int32_t a2, int32_t a3) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.ResizeRoom(a0, a1, a2, a3); });
}

// An existing object with no active room yields an empty text, while null means the call itself
// failed.
QP2_EXPORT void* CSharp_CEditorInterface_GetRoomName(void* handle) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetRoomName(); });
}

// With no active room this still gives the default cell width, so 0 points to a failed call and
// not to an absent room.
QP2_EXPORT int32_t CSharp_CEditorInterface_GetRoomDX(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetRoomDX(); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetRoomDY(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetRoomDY(); });
}

// An invalid width is dropped without notice; reading GetRoomDX afterwards shows the value in
// force.
QP2_EXPORT void CSharp_CEditorInterface_SetRoomDX(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetRoomDX(a0); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetRoomDY(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetRoomDY(a0); });
}

// Two special answers have to be kept apart: -1 comes from the editor when no room is active, 0
// from this layer when the call failed. The Y size follows the same rule.
QP2_EXPORT int32_t CSharp_CEditorInterface_GetRoomXSize(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetRoomXSize(); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetRoomYSize(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetRoomYSize(); });
}

// Here -1 again means no active room. A level of 0 reads the same as a failed call, so the host
// has to keep its handle valid to trust that number.
QP2_EXPORT int32_t CSharp_CEditorInterface_GetWaterLevel(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetWaterLevel(); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetWaterLevel(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetWaterLevel(a0); });
}

// Gives 0 for a cell outside the grid and also when there is no room at all.
QP2_EXPORT uint32_t CSharp_CEditorInterface_FieldInsideOfTheRoom(void* handle, int32_t a0, int32_t a1) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.FieldInsideOfTheRoom(a0, a1) ? 1 : 0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_GetAutoEnterNextRoom(void* handle) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.GetAutoEnterNextRoom() ? 1 : 0); });
}

// Stored in the active room; without one the flag is dropped, and a later read gives 0.
QP2_EXPORT void CSharp_CEditorInterface_SetAutoEnterNextRoom(void* handle, uint32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetAutoEnterNextRoom(a0 != 0); });
}

// No active room gives 0 here, not -1 as for the grid sizes.
QP2_EXPORT int32_t CSharp_CEditorInterface_GetRoomMaxMoves(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetRoomMaxMoves(); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetRoomMaxMoves(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetRoomMaxMoves(a0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_IsRoomVR(void* handle) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.IsRoomVR() ? 1 : 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetRoomVR(void* handle, uint32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetRoomVR(a0 != 0); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetGameTime(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetGameTime(); });
}

// Moves the room's clock and redraws its picture for that time. It has no effect when no room is
// active.
QP2_EXPORT void CSharp_CEditorInterface_SetGameTime(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetGameTime(a0); });
}

// Without an active room the host gets the text of the standard goal, so this export cannot be
// used to find out whether a room is open.
QP2_EXPORT void* CSharp_CEditorInterface_GetRoomGoal(void* handle) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetRoomGoal(); });
}

// The text is turned into the goal's enum value by the editor. A null text is stopped before that,
// so the goal the room already has remains.
QP2_EXPORT void CSharp_CEditorInterface_SetRoomGoal(void* handle, const char* a0) {
    RunVoid(handle, {a0}, [&](CEditorInterface& e) { e.SetRoomGoal(std::string(a0)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetRoomScriptName(void* handle) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetRoomScriptName(); });
}

// The characters are copied into a std::string for the call, so the host may release its buffer as
// soon as the export returns. An empty text is a legal value and clears the name.
QP2_EXPORT void CSharp_CEditorInterface_SetRoomScriptName(void* handle, const char* a0) {
    RunVoid(handle, {a0}, [&](CEditorInterface& e) { e.SetRoomScriptName(std::string(a0)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetRoomMusicFileName(void* handle) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetRoomMusicFileName(); });
}

// Only the name is stored in the room by this call. The other file name setters of the room
// likewise store what they are given without opening it.
QP2_EXPORT void CSharp_CEditorInterface_SetRoomMusicFileName(void* handle, const char* a0) {
    RunVoid(handle, {a0}, [&](CEditorInterface& e) { e.SetRoomMusicFileName(std::string(a0)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetRoomSuccessVideoFileName(void* handle) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetRoomSuccessVideoFileName(); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetRoomSuccessVideoFileName(void* handle, const char* a0) {
    RunVoid(handle, {a0}, [&](CEditorInterface& e) { e.SetRoomSuccessVideoFileName(std::string(a0)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetRoomDlgFileName(void* handle) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetRoomDlgFileName(); });
}

// The name is kept in the room's sound object, so the call is dropped when the room has none, and
// reading it back then gives an empty text.
QP2_EXPORT void CSharp_CEditorInterface_SetRoomDlgFileName(void* handle, const char* a0) {
    RunVoid(handle, {a0}, [&](CEditorInterface& e) { e.SetRoomDlgFileName(std::string(a0)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetRoomImgBehindInterfaceName(void* handle) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetRoomImgBehindInterfaceName(); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetRoomImgBehindInterfaceName(void* handle, const char* a0) {
    RunVoid(handle, {a0}, [&](CEditorInterface& e) { e.SetRoomImgBehindInterfaceName(std::string(a0)); });
}

// The spelling of this name is part of the binding and must match on the host side. The operation
// works without an active room, but it still needs a live editor handle.
QP2_EXPORT void* CSharp_CEditorInterface_CerateCampaignPacket(void* handle, const char* a0) {
    return RunString(handle, {a0}, [&](CEditorInterface& e) { return e.CerateCampaignPacket(std::string(a0)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_CerateMissionPacket(void* handle, const char* a0) {
    return RunString(handle, {a0}, [&](CEditorInterface& e) { return e.CerateMissionPacket(std::string(a0)); });
}

// A failed call returns 0. The host should not read that number as a statement about the position
// unless it knows its handle is valid.
QP2_EXPORT int32_t CSharp_CEditorInterface_GetObjectAtPos(void* handle, int32_t a0, int32_t a1) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetObjectAtPos(a0, a1); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_HasEditableShape(void* handle, int32_t a0) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.HasEditableShape(a0) ? 1 : 0); });
}

// The three numbers are forwarded in the order given; this layer attaches no meaning to them and
// does not check that the object exists.
QP2_EXPORT uint32_t CSharp_CEditorInterface_CanObjectBeMoved(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.CanObjectBeMoved(a0, a1, a2) ? 1 : 0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_IsCritter(void* handle, int32_t a0) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.IsCritter(a0) ? 1 : 0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_IsStar(void* handle, int32_t a0) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.IsStar(a0) ? 1 : 0); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetObjectXPos(void* handle, int32_t a0) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetObjectXPos(a0); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetObjectYPos(void* handle, int32_t a0) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetObjectYPos(a0); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetObjectXSize(void* handle, int32_t a0) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetObjectXSize(a0); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetObjectYSize(void* handle, int32_t a0) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetObjectYSize(a0); });
}

// The flag reads on objects share one form: the object's number goes in, 1 or 0 comes out. A
// failed call is indistinguishable from a plain "no".
QP2_EXPORT uint32_t CSharp_CEditorInterface_IsPositionLocked(void* handle, int32_t a0) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.IsPositionLocked(a0) ? 1 : 0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_IsShapeLocked(void* handle, int32_t a0) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.IsShapeLocked(a0) ? 1 : 0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_IsDangerous(void* handle, int32_t a0) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.IsDangerous(a0) ? 1 : 0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_IsGoalObject(void* handle, int32_t a0) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.IsGoalObject(a0) ? 1 : 0); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetRandSeed(void* handle, int32_t a0) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetRandSeed(a0); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetObjectAsSelected(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetObjectAsSelected(a0); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetSelectedObject(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetSelectedObject(); });
}

// Gives no result, while its counterpart RemoveFieldFromObject does. The host can therefore learn
// the outcome of a removal directly but not that of an addition.
QP2_EXPORT void CSharp_CEditorInterface_AddFieldToObject(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.AddFieldToObject(a0, a1, a2); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_RemoveFieldFromObject(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    return Run(handle, {}, 0u,
               [&](CEditorInterface& e) { return uint32_t(e.RemoveFieldFromObject(a0, a1, a2) ? 1 : 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_ObjectShapeEditingComplete(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.ObjectShapeEditingComplete(a0); });
}

QP2_EXPORT void CSharp_CEditorInterface_MoveObject(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.MoveObject(a0, a1, a2); });
}

QP2_EXPORT void CSharp_CEditorInterface_MoveObjectTo(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.MoveObjectTo(a0, a1, a2); });
}

QP2_EXPORT void CSharp_CEditorInterface_RemoveObject(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.RemoveObject(a0); });
}

// Only the second argument is a flag. The object's number has to stay an integer: comparing it
// with zero as well would turn object 7 into object 1.
QP2_EXPORT void CSharp_CEditorInterface_SetPositionLocked(void* handle, int32_t a0, uint32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetPositionLocked(a0, a1 != 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetShapeLocked(void* handle, int32_t a0, uint32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetShapeLocked(a0, a1 != 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetDangerous(void* handle, int32_t a0, uint32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetDangerous(a0, a1 != 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetGoalObject(void* handle, int32_t a0, uint32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetGoalObject(a0, a1 != 0); });
}

// Both arguments are numbers. The seed is not reduced to a flag as in the setters just above, so
// 12345 arrives as 12345.
QP2_EXPORT void CSharp_CEditorInterface_SetRandSeed(void* handle, int32_t a0, int32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetRandSeed(a0, a1); });
}

QP2_EXPORT void CSharp_CEditorInterface_DisplayTestedShift(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.DisplayTestedShift(a0, a1, a2); });
}

QP2_EXPORT void CSharp_CEditorInterface_CancelDispayingOfTestedShift(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.CancelDispayingOfTestedShift(a0); });
}

// Returns the integer that the editor reports for the new item. The host should look at this value
// instead of assuming that the item was made.
QP2_EXPORT int32_t CSharp_CEditorInterface_CreateNewItemAtCoords(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.CreateNewItemAtCoords(a0, a1, a2); });
}

// A null text returns 0 before CreateNewObject is entered, so nothing is created in that case.
QP2_EXPORT int32_t CSharp_CEditorInterface_CreateNewObject(void* handle, const char* a0) {
    return Run(handle, {a0}, 0, [&](CEditorInterface& e) { return e.CreateNewObject(std::string(a0)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetObjectType(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetObjectType(a0); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetObjectWeight(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetObjectWeight(a0); });
}

// The text is the second argument, after the object's number, and it is the only entry in the list
// to check, since integers cannot be null.
QP2_EXPORT void CSharp_CEditorInterface_SetObjectWeight(void* handle, int32_t a0, const char* a1) {
    RunVoid(handle, {a1}, [&](CEditorInterface& e) { e.SetObjectWeight(a0, std::string(a1)); });
}

// Converts a number to its text and does not take an object's number like its neighbours. It is
// still an operation of the editor, so it needs a live handle; ObjectWeightToInt goes the other
// way.
QP2_EXPORT void* CSharp_CEditorInterface_IntToObjectWeight(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.IntToObjectWeight(a0); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_ObjectWeightToInt(void* handle, const char* a0) {
    return Run(handle, {a0}, 0, [&](CEditorInterface& e) { return e.ObjectWeightToInt(std::string(a0)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetCritterType(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetCritterType(a0); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetCritterClass(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetCritterClass(a0); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetCritterLookDir(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetCritterLookDir(a0); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetCritterStickDir(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetCritterStickDir(a0); });
}

// Directions cross the boundary as texts and not as numbers, so the host does not depend on the
// values of the editor's enums.
QP2_EXPORT void CSharp_CEditorInterface_SetCritterLookDir(void* handle, int32_t a0, const char* a1) {
    RunVoid(handle, {a1}, [&](CEditorInterface& e) { e.SetCritterLookDir(a0, std::string(a1)); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetCritterStickDir(void* handle, int32_t a0, const char* a1) {
    RunVoid(handle, {a1}, [&](CEditorInterface& e) { e.SetCritterStickDir(a0, std::string(a1)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetObjectMaterial(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetObjectMaterial(a0); });
}

// Here too a null text leaves the object as it was, whereas an empty text is handed to the editor,
// which decides what it means.
QP2_EXPORT void CSharp_CEditorInterface_SetObjectMaterial(void* handle, int32_t a0, const char* a1) {
    RunVoid(handle, {a1}, [&](CEditorInterface& e) { e.SetObjectMaterial(a0, std::string(a1)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetObjectCustomMaterial(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetObjectCustomMaterial(a0); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetObjectCustomMaterial(void* handle, int32_t a0, const char* a1) {
    RunVoid(handle, {a1}, [&](CEditorInterface& e) { e.SetObjectCustomMaterial(a0, std::string(a1)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetShapeIdent(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetShapeIdent(a0); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetObjName(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetObjName(a0); });
}

// The name is copied before the editor sees it, so later changes to the host's buffer do not reach
// the object.
QP2_EXPORT void CSharp_CEditorInterface_SetObjName(void* handle, int32_t a0, const char* a1) {
    RunVoid(handle, {a1}, [&](CEditorInterface& e) { e.SetObjName(a0, std::string(a1)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetObjScriptFileName(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetObjScriptFileName(a0); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetObjScriptFileName(void* handle, int32_t a0, const char* a1) {
    RunVoid(handle, {a1}, [&](CEditorInterface& e) { e.SetObjScriptFileName(a0, std::string(a1)); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetBeamAsSelected(void* handle, int32_t a0, int32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetBeamAsSelected(a0, a1); });
}

// All four numbers go through in the given order. They share a type, so the compiler would not
// notice two swapped arguments; the order has to match the editor's method.
QP2_EXPORT int32_t CSharp_CEditorInterface_GetBeamAtPos(void* handle, int32_t a0, int32_t a1, int32_t a2, int32_t a3) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetBeamAtPos(a0, a1, a2, a3); });
}

// Takes one number more than GetBeamAtPos. Both return an integer, and 0 is what a failed call
// gives.
QP2_EXPORT int32_t CSharp_CEditorInterface_CreateBeamAtPos(void* handle, int32_t a0, int32_t a1, int32_t a2, int32_t a3,
                                                           int32_t a4) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.CreateBeamAtPos(a0, a1, a2, a3, a4); });
}

QP2_EXPORT void CSharp_CEditorInterface_RemoveBeam(void* handle, int32_t a0, int32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.RemoveBeam(a0, a1); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetBeamXPos(void* handle, int32_t a0, int32_t a1) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetBeamXPos(a0, a1); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetBeamYPos(void* handle, int32_t a0, int32_t a1) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetBeamYPos(a0, a1); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetBeamActLength(void* handle, int32_t a0, int32_t a1) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetBeamActLength(a0, a1); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetBeamType(void* handle, int32_t a0, int32_t a1) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetBeamType(a0, a1); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetBeamDir(void* handle, int32_t a0, int32_t a1) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetBeamDir(a0, a1); });
}

// Unlike the direction setters of critters, this one reports back, so the host can react when the
// editor does not accept the direction.
QP2_EXPORT uint32_t CSharp_CEditorInterface_SetBeamDir(void* handle, int32_t a0, int32_t a1, const char* a2) {
    return Run(handle, {a2}, 0u,
               [&](CEditorInterface& e) { return uint32_t(e.SetBeamDir(a0, a1, std::string(a2)) ? 1 : 0); });
}

// A failed call gives 0, so a host loop from 0 up to this count simply does nothing.
QP2_EXPORT int32_t CSharp_CEditorInterface_GetNumOfBgRects(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetNumOfBgRects(); });
}

QP2_EXPORT void CSharp_CEditorInterface_RemoveBgRect(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.RemoveBgRect(a0); });
}

QP2_EXPORT void CSharp_CEditorInterface_MoveBgRectUp(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.MoveBgRectUp(a0); });
}

QP2_EXPORT void CSharp_CEditorInterface_MoveBgRectDown(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.MoveBgRectDown(a0); });
}

// A rectangle is handed over as one text, which avoids passing a structure whose memory layout
// both sides would have to agree on. ChangeBgRect takes a text for the same reason.
QP2_EXPORT void* CSharp_CEditorInterface_GetBgRect(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetBgRect(a0); });
}

QP2_EXPORT void CSharp_CEditorInterface_ChangeBgRect(void* handle, int32_t a0, const char* a1) {
    RunVoid(handle, {a1}, [&](CEditorInterface& e) { e.ChangeBgRect(a0, std::string(a1)); });
}

// The name comes first and the four numbers after it, while most setters here put the number
// first.
QP2_EXPORT void CSharp_CEditorInterface_NewSelection(void* handle, const char* a0, int32_t a1, int32_t a2, int32_t a3,
                                                     int32_t a4) {
    RunVoid(handle, {a0}, [&](CEditorInterface& e) { e.NewSelection(std::string(a0), a1, a2, a3, a4); });
}

QP2_EXPORT void CSharp_CEditorInterface_DeleteSelection(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.DeleteSelection(a0); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetSelectionCount(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetSelectionCount(); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetSelectionAt(void* handle, int32_t a0, int32_t a1) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GetSelectionAt(a0, a1); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetSelectionName(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetSelectionName(a0); });
}

QP2_EXPORT void CSharp_CEditorInterface_SetSelectionName(void* handle, int32_t a0, const char* a1) {
    RunVoid(handle, {a1}, [&](CEditorInterface& e) { e.SetSelectionName(a0, std::string(a1)); });
}

// A null name returns 0, which is the same number as an index of 0. The host has to make sure it
// passes a real text before it uses the result as an index.
QP2_EXPORT int32_t CSharp_CEditorInterface_GetSelectionIndByName(void* handle, const char* a0) {
    return Run(handle, {a0}, 0, [&](CEditorInterface& e) { return e.GetSelectionIndByName(std::string(a0)); });
}

QP2_EXPORT void CSharp_CEditorInterface_SelectionPushBackPoint(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SelectionPushBackPoint(a0, a1, a2); });
}

// One argument longer than SelectionPushBackPoint. The extra integer is passed on unchecked, so
// the host must supply a value the editor can use.
QP2_EXPORT void CSharp_CEditorInterface_SelectionAddPointTo(void* handle, int32_t a0, int32_t a1, int32_t a2,
                                                            int32_t a3) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SelectionAddPointTo(a0, a1, a2, a3); });
}

QP2_EXPORT void CSharp_CEditorInterface_SelectionRemovePoint(void* handle, int32_t a0, int32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SelectionRemovePoint(a0, a1); });
}

QP2_EXPORT void CSharp_CEditorInterface_SelectionMovePoint(void* handle, int32_t a0, int32_t a1, int32_t a2,
                                                           int32_t a3) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SelectionMovePoint(a0, a1, a2, a3); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_SelectionGetPointAt(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.SelectionGetPointAt(a0, a1, a2); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_SelectionGetPointCount(void* handle, int32_t a0) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.SelectionGetPointCount(a0); });
}

// The four numbers after the selection's number are passed on at full 32-bit width; nothing is
// clamped or masked at this boundary.
QP2_EXPORT void CSharp_CEditorInterface_SelectionSetColor(void* handle, int32_t a0, int32_t a1, int32_t a2, int32_t a3,
                                                          int32_t a4) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SelectionSetColor(a0, a1, a2, a3, a4); });
}

QP2_EXPORT void CSharp_CEditorInterface_SelectionOpen(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SelectionOpen(a0); });
}

QP2_EXPORT void CSharp_CEditorInterface_SelectionClose(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SelectionClose(a0); });
}

// Reads the state that SelectionOpen and SelectionClose set; those two return nothing, so this is
// the way to see their effect.
QP2_EXPORT uint32_t CSharp_CEditorInterface_SelectionClosed(void* handle, int32_t a0) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.SelectionClosed(a0) ? 1 : 0); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_SelectionGetNearestEdge(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.SelectionGetNearestEdge(a0, a1, a2); });
}

// The fail value has to be written as 0.0f. With a plain 0 the helper's result type would become
// int, and a distance of 2.75 would reach the host as 2.
QP2_EXPORT float CSharp_CEditorInterface_SelectionGetNearestEdgeDist(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    return Run(handle, {}, 0.0f, [&](CEditorInterface& e) { return e.SelectionGetNearestEdgeDist(a0, a1, a2); });
}

QP2_EXPORT void CSharp_CEditorInterface_SelectionCreateMedVertex(void* handle, int32_t a0, int32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SelectionCreateMedVertex(a0, a1); });
}

// Border and fill are switched by separate calls, each with its own flag, and each can be read
// back through the matching Visible export.
QP2_EXPORT void CSharp_CEditorInterface_SelectionShowBorder(void* handle, int32_t a0, uint32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SelectionShowBorder(a0, a1 != 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_SelectionShowFill(void* handle, int32_t a0, uint32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SelectionShowFill(a0, a1 != 0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_SelectionBorderVisible(void* handle, int32_t a0) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.SelectionBorderVisible(a0) ? 1 : 0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_SelectionFillVisible(void* handle, int32_t a0) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.SelectionFillVisible(a0) ? 1 : 0); });
}

// A 0 is returned for a pixel outside and for a failed call alike, so a hit test on a dead handle
// simply finds nothing.
QP2_EXPORT uint32_t CSharp_CEditorInterface_SelectionPixelIn(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.SelectionPixelIn(a0, a1, a2) ? 1 : 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_SelectionMove(void* handle, int32_t a0, int32_t a1, int32_t a2) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SelectionMove(a0, a1, a2); });
}

// The second argument is a flag, so 2 and 1 ask for the same thing.
QP2_EXPORT void CSharp_CEditorInterface_NewGrRepres(void* handle, int32_t a0, uint32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.NewGrRepres(a0, a1 != 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_RefreshGrRepres(void* handle, int32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.RefreshGrRepres(a0); });
}

QP2_EXPORT void CSharp_CEditorInterface_RefreshRoomGrRepres(void* handle) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.RefreshRoomGrRepres(); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_HasMainElemNonGenPart(void* handle, int32_t a0) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.HasMainElemNonGenPart(a0) ? 1 : 0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_IsGrRepresShared(void* handle, int32_t a0) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.IsGrRepresShared(a0) ? 1 : 0); });
}

// Returns nothing; IsGrRepresShared can be called afterwards to see whether the setting took hold.
QP2_EXPORT void CSharp_CEditorInterface_SetGrRepresShared(void* handle, int32_t a0, uint32_t a1) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.SetGrRepresShared(a0, a1 != 0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_DmyGrRepres(void* handle) {
    return Run(handle, {}, 0u, [&](CEditorInterface& e) { return uint32_t(e.DmyGrRepres() ? 1 : 0); });
}

// Applies to the editor as a whole and not to one object: there is no object number, and
// DmyGrRepres reads the state back.
QP2_EXPORT void CSharp_CEditorInterface_UseDmyGrRepres(void* handle, uint32_t a0) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.UseDmyGrRepres(a0 != 0); });
}

QP2_EXPORT void CSharp_CEditorInterface_FlushGroups(void* handle) {
    RunVoid(handle, {}, [&](CEditorInterface& e) { e.FlushGroups(); });
}

QP2_EXPORT void CSharp_CEditorInterface_CreateGeneratedGrRepres(void* handle, int32_t a0, const char* a1) {
    RunVoid(handle, {a1}, [&](CEditorInterface& e) { e.CreateGeneratedGrRepres(a0, std::string(a1)); });
}

// Two texts with a number between them. Both are checked before anything is created, so a null a3
// cannot leave a half-made element behind; if both are null, a1 is the one reported.
QP2_EXPORT int32_t CSharp_CEditorInterface_CreateGrElemCont(void* handle, int32_t a0, const char* a1, int32_t a2,
                                                            const char* a3) {
    return Run(handle, {a1, a3}, 0,
               [&](CEditorInterface& e) { return e.CreateGrElemCont(a0, std::string(a1), a2, std::string(a3)); });
}

// The flag a3 sits between a number and two texts. Each text must be listed in the braces, because
// building a std::string from a null pointer is undefined behaviour that the guard could not
// catch.
QP2_EXPORT int32_t CSharp_CEditorInterface_CreateGrElemSprt(void* handle, int32_t a0, const char* a1, int32_t a2,
                                                            uint32_t a3, const char* a4, const char* a5) {
    return Run(handle, {a1, a4, a5}, 0, [&](CEditorInterface& e) {
        return e.CreateGrElemSprt(a0, std::string(a1), a2, a3 != 0, std::string(a4), std::string(a5));
    });
}

// The longest argument list here: a1, a4 and a8 are texts, a3 is a flag and the rest are plain
// integers. If a4 and a8 are both null, a4 is reported and 0 returned.
QP2_EXPORT int32_t CSharp_CEditorInterface_CreateGrElemSSet(void* handle, int32_t a0, const char* a1, int32_t a2,
                                                            uint32_t a3, const char* a4, int32_t a5, int32_t a6,
                                                            int32_t a7, const char* a8) {
    return Run(handle, {a1, a4, a8}, 0, [&](CEditorInterface& e) {
        return e.CreateGrElemSSet(a0, std::string(a1), a2, a3 != 0, std::string(a4), a5, a6, a7, std::string(a8));
    });
}

// The element queries from here on take the object's number and a text. The text is needed as well
// as the number, so a null one ends the query with the failure value.
QP2_EXPORT int32_t CSharp_CEditorInterface_GetElemType(void* handle, int32_t a0, const char* a1) {
    return Run(handle, {a1}, 0, [&](CEditorInterface& e) { return e.GetElemType(a0, std::string(a1)); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetElemNongenChildrenCount(void* handle, int32_t a0, const char* a1) {
    return Run(handle, {a1}, 0, [&](CEditorInterface& e) { return e.GetElemNongenChildrenCount(a0, std::string(a1)); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetElemLayer(void* handle, int32_t a0, const char* a1) {
    return Run(handle, {a1}, 0, [&](CEditorInterface& e) { return e.GetElemLayer(a0, std::string(a1)); });
}

// The flag is turned into 1 or 0 explicitly, so the host sees a full 32-bit value and not a single
// byte with undefined neighbours.
QP2_EXPORT uint32_t CSharp_CEditorInterface_GetElemDrawingAditive(void* handle, int32_t a0, const char* a1) {
    return Run(handle, {a1}, 0u,
               [&](CEditorInterface& e) { return uint32_t(e.GetElemDrawingAditive(a0, std::string(a1)) ? 1 : 0); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetElemFileName(void* handle, int32_t a0, const char* a1) {
    return RunString(handle, {a1}, [&](CEditorInterface& e) { return e.GetElemFileName(a0, std::string(a1)); });
}

// The three values From, To and Step are fetched by separate calls. The host should not change the
// element between them if it wants a consistent set.
QP2_EXPORT int32_t CSharp_CEditorInterface_GetElemFrom(void* handle, int32_t a0, const char* a1) {
    return Run(handle, {a1}, 0, [&](CEditorInterface& e) { return e.GetElemFrom(a0, std::string(a1)); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetElemTo(void* handle, int32_t a0, const char* a1) {
    return Run(handle, {a1}, 0, [&](CEditorInterface& e) { return e.GetElemTo(a0, std::string(a1)); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetElemStep(void* handle, int32_t a0, const char* a1) {
    return Run(handle, {a1}, 0, [&](CEditorInterface& e) { return e.GetElemStep(a0, std::string(a1)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetElemIdent(void* handle, int32_t a0, const char* a1) {
    return RunString(handle, {a1}, [&](CEditorInterface& e) { return e.GetElemIdent(a0, std::string(a1)); });
}

// Long texts are no special case: the string is handed to MakeHostString whole, and the host does
// not have to provide a buffer or guess a length.
QP2_EXPORT void* CSharp_CEditorInterface_GetElemConstrCommands(void* handle, int32_t a0, const char* a1) {
    return RunString(handle, {a1}, [&](CEditorInterface& e) { return e.GetElemConstrCommands(a0, std::string(a1)); });
}

QP2_EXPORT void* CSharp_CEditorInterface_GetSubtitleColor(void* handle, int32_t a0) {
    return RunString(handle, {}, [&](CEditorInterface& e) { return e.GetSubtitleColor(a0); });
}

// The colour travels as a text in both directions, so this layer neither splits nor checks it.
QP2_EXPORT void CSharp_CEditorInterface_SetSubtitleColor(void* handle, int32_t a0, const char* a1) {
    RunVoid(handle, {a1}, [&](CEditorInterface& e) { e.SetSubtitleColor(a0, std::string(a1)); });
}

// The pair is read through two exports because a C function returns one value; the host passes the
// same text to this one and to GetDXYy.
QP2_EXPORT int32_t CSharp_CEditorInterface_GetDXYx(void* handle, const char* a0) {
    return Run(handle, {a0}, 0, [&](CEditorInterface& e) { return e.GetDXYx(std::string(a0)); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GetDXYy(void* handle, const char* a0) {
    return Run(handle, {a0}, 0, [&](CEditorInterface& e) { return e.GetDXYy(std::string(a0)); });
}

// Gives no result, unlike the load and save exports that follow, so the host cannot tell from the
// call itself whether the build succeeded.
QP2_EXPORT void CSharp_CEditorInterface_BuildGrRepresDb(void* handle, const char* a0) {
    RunVoid(handle, {a0}, [&](CEditorInterface& e) { e.BuildGrRepresDb(std::string(a0)); });
}

// A null text is refused before the editor is asked to load, so whatever database it holds stays
// in place. An empty text is passed on.
QP2_EXPORT uint32_t CSharp_CEditorInterface_LoadGrRepresDb(void* handle, const char* a0) {
    return Run(handle, {a0}, 0u,
               [&](CEditorInterface& e) { return uint32_t(e.LoadGrRepresDb(std::string(a0)) ? 1 : 0); });
}

QP2_EXPORT uint32_t CSharp_CEditorInterface_SaveGrRepresDb(void* handle, const char* a0) {
    return Run(handle, {a0}, 0u,
               [&](CEditorInterface& e) { return uint32_t(e.SaveGrRepresDb(std::string(a0)) ? 1 : 0); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GrRepresDbGetNum(void* handle) {
    return Run(handle, {}, 0, [&](CEditorInterface& e) { return e.GrRepresDbGetNum(); });
}

QP2_EXPORT int32_t CSharp_CEditorInterface_GrRepresDbGetNumSh(void* handle, const char* a0) {
    return Run(handle, {a0}, 0, [&](CEditorInterface& e) { return e.GrRepresDbGetNumSh(std::string(a0)); });
}

// The text stands between two numbers. None of the three is checked against the database here, so
// the host should take its values from the counting exports.
QP2_EXPORT void CSharp_CEditorInterface_GrRepresDbChangeRepres(void* handle, int32_t a0, const char* a1, int32_t a2) {
    RunVoid(handle, {a1}, [&](CEditorInterface& e) { e.GrRepresDbChangeRepres(a0, std::string(a1), a2); });
}

// Several names come back as one text, which keeps the result to a single host string and leaves
// no array for the host to free.
QP2_EXPORT void* CSharp_CEditorInterface_GrRepresDbGetFileNames(void* handle, const char* a0, int32_t a1) {
    return RunString(handle, {a0}, [&](CEditorInterface& e) { return e.GrRepresDbGetFileNames(std::string(a0), a1); });
}
