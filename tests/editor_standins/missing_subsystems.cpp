// Stand-ins for the engine parts that the editor library needs but that are not built yet: the
// objects' graphic representations, the room sound player, the in-room interface and the player
// profile. Built as a library of its own and loaded globally before the editor library, so that
// the library's unresolved names find these; where the real code is linked into the library, the
// library binds its own and these go unused.
#include <string>

#include "app/game_interface.h"
#include "app/sound/room_sound.h"
#include "data/data_stream.h"
#include "graphics/generation_scripts.h"
#include "graphics/representation/gr_representation.h"
#include "menus/profile/profile.h"
#include "menus/profile/room_counters.h"

#define QP2_STAND_IN __attribute__((visibility("default")))

// Representations keep their settings (the shared flag, the title colour); they have no tree.
QP2_STAND_IN CGrRepresentation::CGrRepresentation(CRoomObject* o) : owner(o) {}
QP2_STAND_IN CGrRepresentation::CGrRepresentation(const CGrRepresentation& other, CRoomObject* o)
    : owner(o), shared(other.shared), titleColor(other.titleColor) {}
QP2_STAND_IN CGrRepresentation::CGrRepresentation(CDataStream& s, CRoomObject* o) : owner(o) {
    std::string type, key, value;
    while (s.ReadItem(type, key, value))
        if (key == "shared")
            shared = s.ParseBool(value);
}
QP2_STAND_IN CGrRepresentation::~CGrRepresentation() = default;
QP2_STAND_IN void CGrRepresentation::Save(CDataStream& s, const std::string& key) {
    s.BeginBlock("CGrRepresentation", key);
    s.WriteBool("shared", shared);
    s.EndBlock();
}
QP2_STAND_IN bool CGrRepresentation::MustBeSaved() const {
    return false;
}
QP2_STAND_IN void CGrRepresentation::WriteState(CDataStream& s, int) {
    s.WriteInt(0);
}
QP2_STAND_IN bool CGrRepresentation::ReadState(CDataStream& s) {
    return s.ReadInt() == 0;
}
QP2_STAND_IN void CGrRepresentation::ResetGrElem() {}
QP2_STAND_IN void CGrRepresentation::Rebuild() {}
QP2_STAND_IN void CGrRepresentation::StartAnimStateDir(int state, int dir, int, int) {
    animState = state;
    animDir = dir;
}
QP2_STAND_IN void CGrRepresentation::SetFaceState(int state) {
    faceState = state;
}
QP2_STAND_IN void CGrRepresentation::AdjustToWaterLevel() {}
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
QP2_STAND_IN CProfile* g_ActProfile = nullptr;
QP2_STAND_IN int CRoomStats::GetSavedPositionCount() const {
    return 0;
}
QP2_STAND_IN int CRoomStats::GetNextSaveNumber(int index) const {
    return index;
}
QP2_STAND_IN std::string CProfile::GetSaveFileName(int, bool) {
    return std::string();
}
QP2_STAND_IN CRoomStats* CProfile::GetCurrentRoomStats() {
    return nullptr;
}
QP2_STAND_IN void CountRoomStatistic(ERoomCounter) {}
