// Stand-ins for the engine parts that the editor library needs but that are not built yet: the
// room sound player, the in-room interface and the fades of the room drawing. Built as a library of its own and loaded
// globally before the editor library, so that the library's unresolved names find these; where the real code is linked
// into the library, the library binds its own and these go unused.
#include <string>

#include "app/game_interface.h"
#include "app/sound/room_sound.h"
#include "data/data_stream.h"
#include "graphics/generation_scripts.h"
#include "imaging/scene/room_gr_representation.h"

#define QP2_STAND_IN __attribute__((visibility("default")))

// Representations keep their settings (the shared flag, the title colour); they have no tree.
QP2_STAND_IN void LoadGenerationScripts() {}

// A silent sound player that keeps its dialogue file name.
QP2_STAND_IN CRoomSound::CRoomSound(CRoom*) {}
QP2_STAND_IN CRoomSound::CRoomSound(const CRoomSound& other, CRoom*) : dlgFileName(other.dlgFileName) {}
QP2_STAND_IN CRoomSound::~CRoomSound() = default;
QP2_STAND_IN void CRoomSound::LoadDialogFile(const std::string&, bool) {}
QP2_STAND_IN void CRoomSound::LoadGenericDialogs() {}
QP2_STAND_IN void CRoomSound::SaveState(CDataStream& s) {
    s.WriteString("");
}
QP2_STAND_IN void CRoomSound::LoadState(CDataStream& s) {
    s.ReadString();
}
QP2_STAND_IN void CRoomSound::StopDlg(bool, bool) {}
QP2_STAND_IN void CRoomSound::ProcessFinishedTalks() {}
QP2_STAND_IN std::string CRoomSound::GetCurrentDlg() const {
    return std::string();
}
QP2_STAND_IN bool CRoomSound::IsCurrentDlgPersistent() const {
    return false;
}
QP2_STAND_IN void CRoomSound::ObjectEffect(CRoomObject*, int) {}
QP2_STAND_IN void CRoomSound::PlayCritterMoveSound(CRoomObject*, int) {}
QP2_STAND_IN void CRoomSound::PreloadEffectSounds() {}
QP2_STAND_IN void CRoomSound::PreloadImpactSounds() {}
QP2_STAND_IN void CRoomSound::PreloadCustomObjectSounds() {}
QP2_STAND_IN void CRoomSound::OpenDialogueStreams() {}
QP2_STAND_IN void RememberRoomSounds(CRoom*) {}
QP2_STAND_IN void RestoreRoomSounds(CRoom*) {}

// No in-room interface and no active profile.
QP2_STAND_IN CGameInterface* g_GameInterface = nullptr;
QP2_STAND_IN bool CGameInterface::IsCritterDisabled(int) {
    return false;
}
QP2_STAND_IN void CGameInterface::SetCritterDisabled(int, bool) {}

// The objects' fades of the room drawing.
QP2_STAND_IN void CRoomGrRepresentation::FadeInObjects(int) {}
QP2_STAND_IN void CRoomGrRepresentation::FadeOutObjects(int) {}
