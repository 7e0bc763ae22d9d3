/* The room editor's interface to the engine library (libquelpin2.so).
 *
 * A host registers its callbacks first, then creates an interface object, creates the application,
 * drives it, edits the active room, closes the application and deletes the object:
 *
 *   SWIGRegisterExceptionCallbacks_Quelpin2Wrapper(...);            ten message callbacks
 *   SWIGRegisterExceptionArgumentCallbacks_Quelpin2Wrapper(...);    three; code 1 gets "null string"
 *   SWIGRegisterStringCallback_Quelpin2Wrapper(makeString);
 *   void* editor = CSharp_new_CEditorInterface();
 *   CSharp_CEditorInterface_CreateRoom(editor, 32, 24, 30, 30);
 *   ...
 *   CSharp_CEditorInterface_CloseApp(editor);
 *   CSharp_delete_CEditorInterface(editor);
 *
 * Conventions: int is int32_t, bool is uint32_t (non-zero is true; results are 1 or 0), texts are
 * null-terminated 8-bit strings copied before the call. A function returning a text passes it to
 * the string callback and returns what the callback returned. Calls with a handle that was not
 * handed out, a bad index, no room or in the wrong mode do nothing and return 0, -1 or "".
 * An exception inside the library is reported through exception callback 0 and the call returns
 * its failure value. Call from one thread.
 */
#ifndef QUELPIN2_H
#define QUELPIN2_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#define QP2_API
#else
#define QP2_API
#endif

/* A plain C function pointer with no user-data argument, so the host has to keep any context it
   needs itself. It returns nothing to the library: the callback can record the error, and the host
   then looks for that record once the failed call has come back with its failure value. */
typedef void (*Quelpin2ExceptionCallback)(const char* message);
/* Takes a second text, so it is not interchangeable with the one-message type above. */
typedef void (*Quelpin2ArgumentCallback)(const char* message, const char* paramName);
/* The returned pointer is handed on as the result of the text function, which is why those
   functions are declared void* and not const char*. The host chooses what it points to and who
   releases it. Copy the text inside the callback, since nothing here promises that it stays valid
   afterwards. */
typedef void* (*Quelpin2StringCallback)(const char* text);

/* The ten parameters share one type, so the compiler accepts them in any order; position alone
   decides which kind of error reaches which function. Counting starts at 0, so callback 0, the one
   that reports exceptions inside the library, is the first parameter, application. */
QP2_API void SWIGRegisterExceptionCallbacks_Quelpin2Wrapper(
    Quelpin2ExceptionCallback application, Quelpin2ExceptionCallback arithmetic, Quelpin2ExceptionCallback divideByZero,
    Quelpin2ExceptionCallback indexOutOfRange, Quelpin2ExceptionCallback invalidCast,
    Quelpin2ExceptionCallback invalidOperation, Quelpin2ExceptionCallback io, Quelpin2ExceptionCallback nullReference,
    Quelpin2ExceptionCallback outOfMemory, Quelpin2ExceptionCallback overflow);
/* Position matters here too: counted from 0, code 1 is argumentNull, the callback that gets the
   "null string" message. */
QP2_API void SWIGRegisterExceptionArgumentCallbacks_Quelpin2Wrapper(Quelpin2ArgumentCallback argument,
                                                                    Quelpin2ArgumentCallback argumentNull,
                                                                    Quelpin2ArgumentCallback argumentOutOfRange);
/* Register this before calling a function that returns a text, because the callback produces that
   function's result. */
QP2_API void SWIGRegisterStringCallback_Quelpin2Wrapper(Quelpin2StringCallback callback);

/* The result is an opaque handle: keep it unchanged and pass it as the first argument of the other
   CSharp_CEditorInterface calls. The host owns it until it passes it to the delete function. */
QP2_API void* CSharp_new_CEditorInterface(void);
/* Comes last, after CloseApp. Drop the host's copy of the handle as well, as it must not be used
   again. */
QP2_API void CSharp_delete_CEditorInterface(void* handle);
/* The most room copies the undo store keeps: 25. */
QP2_API int32_t CSharp_MAX_EDITOR_UNDO_DEPTH_get(void);

/* Follows the creation of the object and precedes the calls that drive the application. It returns
   nothing, so a failure shows through the exception callback and not in a result. */
QP2_API void CSharp_CEditorInterface_CreateApp(void* handle, int32_t a0, int32_t a1);
QP2_API void CSharp_CEditorInterface_CloseApp(void* handle);
/* The host drives the application, so it has to repeat this call from its own loop or timer, on
   the same thread as its other calls. */
QP2_API void CSharp_CEditorInterface_PerformAppMainLoopPass(void* handle);
QP2_API void CSharp_CEditorInterface_RedrawApp(void* handle);
/* Width and height come from two calls because each returns one int, while SetRenderingSize takes
   both at once. To change one of them, read the other first and pass it back. */
QP2_API int32_t CSharp_CEditorInterface_GetRenderingSizeX(void* handle);
QP2_API int32_t CSharp_CEditorInterface_GetRenderingSizeY(void* handle);
QP2_API void CSharp_CEditorInterface_SetRenderingSize(void* handle, int32_t a0, int32_t a1);
/* Two ints come before the three flags here, but three ints in MouseDown and MouseUp. The flags
   are 32 bits wide, so a host must not declare them as one-byte bools. */
QP2_API void CSharp_CEditorInterface_MouseMove(void* handle, int32_t a0, int32_t a1, uint32_t a2, uint32_t a3,
                                               uint32_t a4);
QP2_API void CSharp_CEditorInterface_MouseDown(void* handle, int32_t a0, int32_t a1, int32_t a2, uint32_t a3,
                                               uint32_t a4, uint32_t a5);
QP2_API void CSharp_CEditorInterface_MouseUp(void* handle, int32_t a0, int32_t a1, int32_t a2, uint32_t a3, uint32_t a4,
                                             uint32_t a5);
/* One int and three flags, the same parameter list as KeyDown and KeyUp, so the compiler cannot
   notice one being called for another. */
QP2_API void CSharp_CEditorInterface_MouseWheel(void* handle, int32_t a0, uint32_t a1, uint32_t a2, uint32_t a3);
QP2_API void CSharp_CEditorInterface_KeyDown(void* handle, int32_t a0, uint32_t a1, uint32_t a2, uint32_t a3);
QP2_API void CSharp_CEditorInterface_KeyUp(void* handle, int32_t a0, uint32_t a1, uint32_t a2, uint32_t a3);
/* Unlike KeyDown and KeyUp, this takes no flags. */
QP2_API void CSharp_CEditorInterface_KeyChar(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_ReloadScriptsDlgs(void* handle);
/* The store is limited to 25 room copies, so a host that asked for one at every mouse step of a
   drag could spend the whole depth on a single action. Asking once per user action keeps the
   history useful. */
QP2_API void CSharp_CEditorInterface_CreateUndo(void* handle);
/* The result tells the host whether to refresh its own view of the room: 0 is also what a call in
   the wrong mode returns. */
QP2_API uint32_t CSharp_CEditorInterface_Undo(void* handle);
QP2_API uint32_t CSharp_CEditorInterface_Redo(void* handle);
/* The mode affects other calls: one made in the wrong mode does nothing, and a function returning
   void gives no sign of it. The host should therefore track which mode it has entered. */
QP2_API void CSharp_CEditorInterface_InitGameMode(void* handle);
QP2_API void CSharp_CEditorInterface_CloseGameMode(void* handle);
QP2_API void CSharp_CEditorInterface_RestartGameMode(void* handle);
QP2_API void CSharp_CEditorInterface_PausedGameMode(void* handle, uint32_t a0);
/* Check the result, since 0 covers a refused call as well as an exception inside the library. The
   name is an 8-bit string, so a host with wide strings has to convert it first. */
QP2_API uint32_t CSharp_CEditorInterface_LoadRoom(void* handle, const char* a0);
QP2_API uint32_t CSharp_CEditorInterface_SaveRoom(void* handle, const char* a0);
/* Takes an int after the name, unlike SaveRoom, so the two cannot share one host declaration. */
QP2_API uint32_t CSharp_CEditorInterface_ExportRoom(void* handle, const char* a0, int32_t a1);
/* Four ints of one type, so a swapped pair compiles without complaint. The call returns nothing;
   read the room's values back to confirm the outcome. */
QP2_API void CSharp_CEditorInterface_CreateRoom(void* handle, int32_t a0, int32_t a1, int32_t a2, int32_t a3);
QP2_API void CSharp_CEditorInterface_ResizeRoom(void* handle, int32_t a0, int32_t a1, int32_t a2, int32_t a3);
/* The name can be read here but has no matching setter, unlike the goal, script, music, video,
   dialog and image texts further down. */
QP2_API void* CSharp_CEditorInterface_GetRoomName(void* handle);
QP2_API int32_t CSharp_CEditorInterface_GetRoomDX(void* handle);
QP2_API int32_t CSharp_CEditorInterface_GetRoomDY(void* handle);
QP2_API void CSharp_CEditorInterface_SetRoomDX(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SetRoomDY(void* handle, int32_t a0);
/* This pair is read-only, while GetRoomDX and GetRoomDY have setters. Do not take one pair for the
   other. */
QP2_API int32_t CSharp_CEditorInterface_GetRoomXSize(void* handle);
QP2_API int32_t CSharp_CEditorInterface_GetRoomYSize(void* handle);
/* A result of 0 may be a real value or the sign that there is no room, so make sure a room is
   active before relying on it. */
QP2_API int32_t CSharp_CEditorInterface_GetWaterLevel(void* handle);
QP2_API void CSharp_CEditorInterface_SetWaterLevel(void* handle, int32_t a0);
QP2_API uint32_t CSharp_CEditorInterface_FieldInsideOfTheRoom(void* handle, int32_t a0, int32_t a1);
QP2_API uint32_t CSharp_CEditorInterface_GetAutoEnterNextRoom(void* handle);
/* Any non-zero argument counts as true, so 2 means the same as 1. The getter's result is 1 or 0. */
QP2_API void CSharp_CEditorInterface_SetAutoEnterNextRoom(void* handle, uint32_t a0);
QP2_API int32_t CSharp_CEditorInterface_GetRoomMaxMoves(void* handle);
QP2_API void CSharp_CEditorInterface_SetRoomMaxMoves(void* handle, int32_t a0);
QP2_API uint32_t CSharp_CEditorInterface_IsRoomVR(void* handle);
QP2_API void CSharp_CEditorInterface_SetRoomVR(void* handle, uint32_t a0);
QP2_API int32_t CSharp_CEditorInterface_GetGameTime(void* handle);
QP2_API void CSharp_CEditorInterface_SetGameTime(void* handle, int32_t a0);
QP2_API void* CSharp_CEditorInterface_GetRoomGoal(void* handle);
/* The text is copied, so the host may release or reuse its buffer once the call returns. The same
   holds for the other text setters. */
QP2_API void CSharp_CEditorInterface_SetRoomGoal(void* handle, const char* a0);
QP2_API void* CSharp_CEditorInterface_GetRoomScriptName(void* handle);
QP2_API void CSharp_CEditorInterface_SetRoomScriptName(void* handle, const char* a0);
QP2_API void* CSharp_CEditorInterface_GetRoomMusicFileName(void* handle);
QP2_API void CSharp_CEditorInterface_SetRoomMusicFileName(void* handle, const char* a0);
QP2_API void* CSharp_CEditorInterface_GetRoomSuccessVideoFileName(void* handle);
QP2_API void CSharp_CEditorInterface_SetRoomSuccessVideoFileName(void* handle, const char* a0);
QP2_API void* CSharp_CEditorInterface_GetRoomDlgFileName(void* handle);
QP2_API void CSharp_CEditorInterface_SetRoomDlgFileName(void* handle, const char* a0);
QP2_API void* CSharp_CEditorInterface_GetRoomImgBehindInterfaceName(void* handle);
QP2_API void CSharp_CEditorInterface_SetRoomImgBehindInterfaceName(void* handle, const char* a0);
/* The spelling "Cerate" is part of the exported symbol. With C linkage a host binds to exactly
   this name, so correcting it here would break that binding; the same goes for
   CerateMissionPacket. */
QP2_API void* CSharp_CEditorInterface_CerateCampaignPacket(void* handle, const char* a0);
QP2_API void* CSharp_CEditorInterface_CerateMissionPacket(void* handle, const char* a0);
/* Objects are addressed by int and not by pointer. Nothing here promises that an index keeps its
   meaning after RemoveObject, so look it up again after a removal. */
QP2_API int32_t CSharp_CEditorInterface_GetObjectAtPos(void* handle, int32_t a0, int32_t a1);
QP2_API uint32_t CSharp_CEditorInterface_HasEditableShape(void* handle, int32_t a0);
/* Takes the same arguments as MoveObject. MoveObject returns nothing, so ask here first when the
   host needs to know whether a move is possible. */
QP2_API uint32_t CSharp_CEditorInterface_CanObjectBeMoved(void* handle, int32_t a0, int32_t a1, int32_t a2);
QP2_API uint32_t CSharp_CEditorInterface_IsCritter(void* handle, int32_t a0);
QP2_API uint32_t CSharp_CEditorInterface_IsStar(void* handle, int32_t a0);
QP2_API int32_t CSharp_CEditorInterface_GetObjectXPos(void* handle, int32_t a0);
QP2_API int32_t CSharp_CEditorInterface_GetObjectYPos(void* handle, int32_t a0);
QP2_API int32_t CSharp_CEditorInterface_GetObjectXSize(void* handle, int32_t a0);
QP2_API int32_t CSharp_CEditorInterface_GetObjectYSize(void* handle, int32_t a0);
QP2_API uint32_t CSharp_CEditorInterface_IsPositionLocked(void* handle, int32_t a0);
QP2_API uint32_t CSharp_CEditorInterface_IsShapeLocked(void* handle, int32_t a0);
QP2_API uint32_t CSharp_CEditorInterface_IsDangerous(void* handle, int32_t a0);
QP2_API uint32_t CSharp_CEditorInterface_IsGoalObject(void* handle, int32_t a0);
QP2_API int32_t CSharp_CEditorInterface_GetRandSeed(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SetObjectAsSelected(void* handle, int32_t a0);
QP2_API int32_t CSharp_CEditorInterface_GetSelectedObject(void* handle);
/* Adding returns nothing, while RemoveFieldFromObject returns a flag, so a host can detect a
   refused removal directly but not a refused addition. */
QP2_API void CSharp_CEditorInterface_AddFieldToObject(void* handle, int32_t a0, int32_t a1, int32_t a2);
QP2_API uint32_t CSharp_CEditorInterface_RemoveFieldFromObject(void* handle, int32_t a0, int32_t a1, int32_t a2);
/* Takes just the object, not a field, so it can close a whole run of additions and removals with
   one call. */
QP2_API void CSharp_CEditorInterface_ObjectShapeEditingComplete(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_MoveObject(void* handle, int32_t a0, int32_t a1, int32_t a2);
/* Has the same parameter list as MoveObject, so calling one for the other compiles and goes
   unnoticed until the object lands in the wrong place. */
QP2_API void CSharp_CEditorInterface_MoveObjectTo(void* handle, int32_t a0, int32_t a1, int32_t a2);
QP2_API void CSharp_CEditorInterface_RemoveObject(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SetPositionLocked(void* handle, int32_t a0, uint32_t a1);
QP2_API void CSharp_CEditorInterface_SetShapeLocked(void* handle, int32_t a0, uint32_t a1);
QP2_API void CSharp_CEditorInterface_SetDangerous(void* handle, int32_t a0, uint32_t a1);
QP2_API void CSharp_CEditorInterface_SetGoalObject(void* handle, int32_t a0, uint32_t a1);
QP2_API void CSharp_CEditorInterface_SetRandSeed(void* handle, int32_t a0, int32_t a1);
QP2_API void CSharp_CEditorInterface_DisplayTestedShift(void* handle, int32_t a0, int32_t a1, int32_t a2);
/* Cancel with the same object index that was given to DisplayTestedShift. The spelling "Dispaying"
   belongs to the exported symbol and has to stay. */
QP2_API void CSharp_CEditorInterface_CancelDispayingOfTestedShift(void* handle, int32_t a0);
QP2_API int32_t CSharp_CEditorInterface_CreateNewItemAtCoords(void* handle, int32_t a0, int32_t a1, int32_t a2);
QP2_API int32_t CSharp_CEditorInterface_CreateNewObject(void* handle, const char* a0);
QP2_API void* CSharp_CEditorInterface_GetObjectType(void* handle, int32_t a0);
QP2_API void* CSharp_CEditorInterface_GetObjectWeight(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SetObjectWeight(void* handle, int32_t a0, const char* a1);
/* Here a0 is the number to convert, not an object index, although the parameter list matches
   GetObjectWeight. Object calls carry weights as text; this function and ObjectWeightToInt
   translate between the two forms. */
QP2_API void* CSharp_CEditorInterface_IntToObjectWeight(void* handle, int32_t a0);
QP2_API int32_t CSharp_CEditorInterface_ObjectWeightToInt(void* handle, const char* a0);
/* Type and class are read-only here, while the look and stick directions below have setters taking
   text. */
QP2_API void* CSharp_CEditorInterface_GetCritterType(void* handle, int32_t a0);
QP2_API void* CSharp_CEditorInterface_GetCritterClass(void* handle, int32_t a0);
QP2_API void* CSharp_CEditorInterface_GetCritterLookDir(void* handle, int32_t a0);
QP2_API void* CSharp_CEditorInterface_GetCritterStickDir(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SetCritterLookDir(void* handle, int32_t a0, const char* a1);
QP2_API void CSharp_CEditorInterface_SetCritterStickDir(void* handle, int32_t a0, const char* a1);
QP2_API void* CSharp_CEditorInterface_GetObjectMaterial(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SetObjectMaterial(void* handle, int32_t a0, const char* a1);
QP2_API void* CSharp_CEditorInterface_GetObjectCustomMaterial(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SetObjectCustomMaterial(void* handle, int32_t a0, const char* a1);
QP2_API void* CSharp_CEditorInterface_GetShapeIdent(void* handle, int32_t a0);
QP2_API void* CSharp_CEditorInterface_GetObjName(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SetObjName(void* handle, int32_t a0, const char* a1);
QP2_API void* CSharp_CEditorInterface_GetObjScriptFileName(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SetObjScriptFileName(void* handle, int32_t a0, const char* a1);
/* Beam calls take two ints where object calls take one, so an object index alone does not identify
   a beam. */
QP2_API void CSharp_CEditorInterface_SetBeamAsSelected(void* handle, int32_t a0, int32_t a1);
QP2_API int32_t CSharp_CEditorInterface_GetBeamAtPos(void* handle, int32_t a0, int32_t a1, int32_t a2, int32_t a3);
QP2_API int32_t CSharp_CEditorInterface_CreateBeamAtPos(void* handle, int32_t a0, int32_t a1, int32_t a2, int32_t a3,
                                                        int32_t a4);
QP2_API void CSharp_CEditorInterface_RemoveBeam(void* handle, int32_t a0, int32_t a1);
QP2_API int32_t CSharp_CEditorInterface_GetBeamXPos(void* handle, int32_t a0, int32_t a1);
QP2_API int32_t CSharp_CEditorInterface_GetBeamYPos(void* handle, int32_t a0, int32_t a1);
QP2_API int32_t CSharp_CEditorInterface_GetBeamActLength(void* handle, int32_t a0, int32_t a1);
QP2_API void* CSharp_CEditorInterface_GetBeamType(void* handle, int32_t a0, int32_t a1);
QP2_API void* CSharp_CEditorInterface_GetBeamDir(void* handle, int32_t a0, int32_t a1);
/* Returns a flag, unlike the critter direction setters, so the host can tell when a direction was
   not accepted. */
QP2_API uint32_t CSharp_CEditorInterface_SetBeamDir(void* handle, int32_t a0, int32_t a1, const char* a2);
/* Read the count again after RemoveBgRect instead of keeping an old one, because a bad index is
   ignored without any sign from the void functions below. */
QP2_API int32_t CSharp_CEditorInterface_GetNumOfBgRects(void* handle);
QP2_API void CSharp_CEditorInterface_RemoveBgRect(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_MoveBgRectUp(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_MoveBgRectDown(void* handle, int32_t a0);
QP2_API void* CSharp_CEditorInterface_GetBgRect(void* handle, int32_t a0);
/* A rectangle travels as one text in both directions, so the host composes the whole text even to
   alter a single part of it. */
QP2_API void CSharp_CEditorInterface_ChangeBgRect(void* handle, int32_t a0, const char* a1);
/* Returns no index, unlike CreateNewObject. Use GetSelectionIndByName with the same name to find
   the new selection. */
QP2_API void CSharp_CEditorInterface_NewSelection(void* handle, const char* a0, int32_t a1, int32_t a2, int32_t a3,
                                                  int32_t a4);
QP2_API void CSharp_CEditorInterface_DeleteSelection(void* handle, int32_t a0);
QP2_API int32_t CSharp_CEditorInterface_GetSelectionCount(void* handle);
QP2_API int32_t CSharp_CEditorInterface_GetSelectionAt(void* handle, int32_t a0, int32_t a1);
QP2_API void* CSharp_CEditorInterface_GetSelectionName(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SetSelectionName(void* handle, int32_t a0, const char* a1);
QP2_API int32_t CSharp_CEditorInterface_GetSelectionIndByName(void* handle, const char* a0);
QP2_API void CSharp_CEditorInterface_SelectionPushBackPoint(void* handle, int32_t a0, int32_t a1, int32_t a2);
QP2_API void CSharp_CEditorInterface_SelectionAddPointTo(void* handle, int32_t a0, int32_t a1, int32_t a2, int32_t a3);
QP2_API void CSharp_CEditorInterface_SelectionRemovePoint(void* handle, int32_t a0, int32_t a1);
QP2_API void CSharp_CEditorInterface_SelectionMovePoint(void* handle, int32_t a0, int32_t a1, int32_t a2, int32_t a3);
QP2_API int32_t CSharp_CEditorInterface_SelectionGetPointAt(void* handle, int32_t a0, int32_t a1, int32_t a2);
QP2_API int32_t CSharp_CEditorInterface_SelectionGetPointCount(void* handle, int32_t a0);
/* Takes the colour as four separate ints, whereas SetSubtitleColor takes a text. There is no
   matching getter, so a host that needs the colour later must remember it. */
QP2_API void CSharp_CEditorInterface_SelectionSetColor(void* handle, int32_t a0, int32_t a1, int32_t a2, int32_t a3,
                                                       int32_t a4);
QP2_API void CSharp_CEditorInterface_SelectionOpen(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SelectionClose(void* handle, int32_t a0);
/* Open and Close return nothing; this is how the host reads the resulting state. */
QP2_API uint32_t CSharp_CEditorInterface_SelectionClosed(void* handle, int32_t a0);
QP2_API int32_t CSharp_CEditorInterface_SelectionGetNearestEdge(void* handle, int32_t a0, int32_t a1, int32_t a2);
/* Takes the same arguments as SelectionGetNearestEdge; pass identical values to both so that edge
   and distance belong together. This is the one function here that returns a float, and many
   calling conventions return floats in a different register from ints, so a host declaring it as
   int would read garbage. */
QP2_API float CSharp_CEditorInterface_SelectionGetNearestEdgeDist(void* handle, int32_t a0, int32_t a1, int32_t a2);
QP2_API void CSharp_CEditorInterface_SelectionCreateMedVertex(void* handle, int32_t a0, int32_t a1);
QP2_API void CSharp_CEditorInterface_SelectionShowBorder(void* handle, int32_t a0, uint32_t a1);
QP2_API void CSharp_CEditorInterface_SelectionShowFill(void* handle, int32_t a0, uint32_t a1);
/* Reads what SelectionShowBorder sets, and SelectionFillVisible does so for SelectionShowFill; the
   names do not follow the Get and Set pattern used elsewhere. */
QP2_API uint32_t CSharp_CEditorInterface_SelectionBorderVisible(void* handle, int32_t a0);
QP2_API uint32_t CSharp_CEditorInterface_SelectionFillVisible(void* handle, int32_t a0);
QP2_API uint32_t CSharp_CEditorInterface_SelectionPixelIn(void* handle, int32_t a0, int32_t a1, int32_t a2);
QP2_API void CSharp_CEditorInterface_SelectionMove(void* handle, int32_t a0, int32_t a1, int32_t a2);
QP2_API void CSharp_CEditorInterface_NewGrRepres(void* handle, int32_t a0, uint32_t a1);
QP2_API void CSharp_CEditorInterface_RefreshGrRepres(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_RefreshRoomGrRepres(void* handle);
QP2_API uint32_t CSharp_CEditorInterface_HasMainElemNonGenPart(void* handle, int32_t a0);
QP2_API uint32_t CSharp_CEditorInterface_IsGrRepresShared(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SetGrRepresShared(void* handle, int32_t a0, uint32_t a1);
/* Takes no object index, so this setting is not tied to a single object, unlike the shared flag
   above. */
QP2_API uint32_t CSharp_CEditorInterface_DmyGrRepres(void* handle);
QP2_API void CSharp_CEditorInterface_UseDmyGrRepres(void* handle, uint32_t a0);
QP2_API void CSharp_CEditorInterface_FlushGroups(void* handle);
QP2_API void CSharp_CEditorInterface_CreateGeneratedGrRepres(void* handle, int32_t a0, const char* a1);
/* The three CreateGrElem functions begin alike with int, text, int and then differ: this one ends
   with a text, Sprt adds a flag and two texts, and SSet adds a flag, a text, three ints and a
   text. Declare each separately in the host. */
QP2_API int32_t CSharp_CEditorInterface_CreateGrElemCont(void* handle, int32_t a0, const char* a1, int32_t a2,
                                                         const char* a3);
QP2_API int32_t CSharp_CEditorInterface_CreateGrElemSprt(void* handle, int32_t a0, const char* a1, int32_t a2,
                                                         uint32_t a3, const char* a4, const char* a5);
QP2_API int32_t CSharp_CEditorInterface_CreateGrElemSSet(void* handle, int32_t a0, const char* a1, int32_t a2,
                                                         uint32_t a3, const char* a4, int32_t a5, int32_t a6,
                                                         int32_t a7, const char* a8);
/* Returns an int, whereas GetObjectType returns a text. The GetElem functions identify an element
   by an int together with a text, and they have no setters beside them. */
QP2_API int32_t CSharp_CEditorInterface_GetElemType(void* handle, int32_t a0, const char* a1);
QP2_API int32_t CSharp_CEditorInterface_GetElemNongenChildrenCount(void* handle, int32_t a0, const char* a1);
QP2_API int32_t CSharp_CEditorInterface_GetElemLayer(void* handle, int32_t a0, const char* a1);
/* "Aditive" is the exported spelling, so keep it. */
QP2_API uint32_t CSharp_CEditorInterface_GetElemDrawingAditive(void* handle, int32_t a0, const char* a1);
QP2_API void* CSharp_CEditorInterface_GetElemFileName(void* handle, int32_t a0, const char* a1);
QP2_API int32_t CSharp_CEditorInterface_GetElemFrom(void* handle, int32_t a0, const char* a1);
QP2_API int32_t CSharp_CEditorInterface_GetElemTo(void* handle, int32_t a0, const char* a1);
QP2_API int32_t CSharp_CEditorInterface_GetElemStep(void* handle, int32_t a0, const char* a1);
QP2_API void* CSharp_CEditorInterface_GetElemIdent(void* handle, int32_t a0, const char* a1);
QP2_API void* CSharp_CEditorInterface_GetElemConstrCommands(void* handle, int32_t a0, const char* a1);
QP2_API void* CSharp_CEditorInterface_GetSubtitleColor(void* handle, int32_t a0);
QP2_API void CSharp_CEditorInterface_SetSubtitleColor(void* handle, int32_t a0, const char* a1);
/* Each call returns one int for the given text; pass the same text to GetDXYy to get the other
   half. */
QP2_API int32_t CSharp_CEditorInterface_GetDXYx(void* handle, const char* a0);
QP2_API int32_t CSharp_CEditorInterface_GetDXYy(void* handle, const char* a0);
/* Returns nothing, while LoadGrRepresDb and SaveGrRepresDb return a flag to check. */
QP2_API void CSharp_CEditorInterface_BuildGrRepresDb(void* handle, const char* a0);
QP2_API uint32_t CSharp_CEditorInterface_LoadGrRepresDb(void* handle, const char* a0);
QP2_API uint32_t CSharp_CEditorInterface_SaveGrRepresDb(void* handle, const char* a0);
QP2_API int32_t CSharp_CEditorInterface_GrRepresDbGetNum(void* handle);
QP2_API int32_t CSharp_CEditorInterface_GrRepresDbGetNumSh(void* handle, const char* a0);
QP2_API void CSharp_CEditorInterface_GrRepresDbChangeRepres(void* handle, int32_t a0, const char* a1, int32_t a2);
/* Takes a text and an int and returns a single text through the string callback, so several names
   would arrive in one string and not as separate results. */
QP2_API void* CSharp_CEditorInterface_GrRepresDbGetFileNames(void* handle, const char* a0, int32_t a1);

#ifdef __cplusplus
}
#endif

#endif
