// Stand-ins for the room's neighbours (scripts, sound, profile, room drawing) so that the
// representation tests can run a room headless. Weak: real implementations take their place.
#include <string>

#include "app/game_interface.h"
#include "app/sound/room_sound.h"
#include "data/data_stream.h"
#include "graphics/animator.h"
#include "graphics/generation_scripts.h"
#include "imaging/scene/room_gr_representation.h"
#include "scripting/script_host.h"

#define QP2_STAND_IN __attribute__((weak))

QP2_STAND_IN CRoomSound::CRoomSound(CRoom*) {}
QP2_STAND_IN CRoomSound::CRoomSound(const CRoomSound&, CRoom*) {}
QP2_STAND_IN CRoomSound::~CRoomSound() = default;
QP2_STAND_IN std::string CRoomSound::GetCurrentDlg() const {
    return {};
}
QP2_STAND_IN bool CRoomSound::IsCurrentDlgPersistent() const {
    return false;
}
QP2_STAND_IN void CRoomSound::LoadDialogFile(const std::string&, bool) {}
QP2_STAND_IN void CRoomSound::LoadGenericDialogs() {}
QP2_STAND_IN void CRoomSound::SaveState(CDataStream& s) {
    s.WriteString("");
}
QP2_STAND_IN void CRoomSound::LoadState(CDataStream& s) {
    s.ReadString();
}
QP2_STAND_IN void CRoomSound::ObjectEffect(CRoomObject*, int) {}
QP2_STAND_IN void CRoomSound::PlayCritterMoveSound(CRoomObject*, int) {}
QP2_STAND_IN void CRoomSound::OpenDialogueStreams() {}
QP2_STAND_IN void CRoomSound::PreloadCustomObjectSounds() {}
QP2_STAND_IN void CRoomSound::PreloadEffectSounds() {}
QP2_STAND_IN void CRoomSound::PreloadImpactSounds() {}
QP2_STAND_IN void CRoomSound::StopDlg(bool, bool) {}
QP2_STAND_IN void RememberRoomSounds(CRoom*) {}
QP2_STAND_IN void RestoreRoomSounds(CRoom*) {}

QP2_STAND_IN CGameInterface* g_GameInterface = nullptr;
QP2_STAND_IN bool CGameInterface::IsCritterDisabled(int) {
    return false;
}
QP2_STAND_IN void CGameInterface::SetCritterDisabled(int, bool) {}

QP2_STAND_IN void LoadGenerationScripts() {}
