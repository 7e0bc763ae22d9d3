// Graphic representations of objects and their element trees.
#include "data/folders.h"
#include "editor/editor_interface.h"
#include "editor/field_text.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "room/model/room_object.h"

namespace {

CGrRepresentation* Repres(CRoomObject* object) {
    return object ? object->GetGrRepres() : nullptr;
}

// The element that the path names below the object's root ("" the root, "/2/0" the first child
// of the third child); null when it names none.
CGrElement* Element(CRoomObject* object, const std::string& path) {
    CGrRepresentation* repres = Repres(object);
    if (!repres || !repres->grElem)
        return nullptr;
    std::string rest = path;
    if (rest.empty() || rest == "/")
        return repres->grElem;
    CGrElContainer* root = repres->grElem->AsGrElContainer();
    return root ? root->FindElement(rest) : nullptr;
}

}  // namespace

void CEditorInterface::NewGrRepres(int index, bool shared) {
    CRoomObject* object = Object(index);
    if (!object)
        return;
    object->NewGrRepres();
    object->GetGrRepres()->shared = shared;
    RefreshView();
}

void CEditorInterface::RefreshGrRepres(int index) {
    CGrRepresentation* repres = Repres(Object(index));
    if (!repres)
        return;
    repres->Rebuild();
    RefreshView();
}

void CEditorInterface::RefreshRoomGrRepres() {
    if (!g_ActRoom)
        return;
    g_ActRoom->GetGrRepres()->Refresh(false, g_ActRoom->GetTime());
    RefreshView();
}

bool CEditorInterface::HasMainElemNonGenPart(int index) {
    CGrRepresentation* repres = Repres(Object(index));
    return repres && repres->grElem && repres->grElem->MustBeSaved();
}

bool CEditorInterface::IsGrRepresShared(int index) {
    CGrRepresentation* repres = Repres(Object(index));
    return repres && repres->shared;
}

void CEditorInterface::SetGrRepresShared(int index, bool shared) {
    if (CGrRepresentation* repres = Repres(Object(index)))
        repres->shared = shared;
}

bool CEditorInterface::DmyGrRepres() {
    return g_ActRoom && g_ActRoom->GetGrRepres()->DmyGrRepres();
}

void CEditorInterface::UseDmyGrRepres(bool on) {
    if (!g_ActRoom)
        return;
    g_ActRoom->GetGrRepres()->UseDmyGrRepres(on);
    RefreshView();
}

void CEditorInterface::FlushGroups() {
    if (g_SpriteCache)
        g_SpriteCache->PurgeGroup(sg_room);
}

std::string CEditorInterface::GetSubtitleColor(int index) {
    CGrRepresentation* repres = Repres(Object(index));
    if (!repres)
        return std::string();
    const CColor& c = repres->titleColor;
    return editor::CFieldWriter().Add(c.a).Add(c.r).Add(c.g).Add(c.b).CloseWithSeparator();
}

void CEditorInterface::SetSubtitleColor(int index, const std::string& text) {
    CGrRepresentation* repres = Repres(Object(index));
    if (!repres)
        return;
    editor::CFieldReader in(text);
    CColor& c = repres->titleColor;
    c.a = in.NextInt();
    c.r = in.NextInt();
    c.g = in.NextInt();
    c.b = in.NextInt();
}

// ---- elements ----

// Adding elements needs the representation's own element insertion, which is not built yet.
void CEditorInterface::CreateGeneratedGrRepres(int, const std::string&) {}
int CEditorInterface::CreateGrElemCont(int, const std::string&, int, const std::string&) {
    return -1;
}
int CEditorInterface::CreateGrElemSprt(int, const std::string&, int, bool, const std::string&, const std::string&) {
    return -1;
}
int CEditorInterface::CreateGrElemSSet(int, const std::string&, int, bool, const std::string&, int, int, int,
                                       const std::string&) {
    return -1;
}

int CEditorInterface::GetElemType(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    return element ? int(element->GetType()) : -1;
}

int CEditorInterface::GetElemNongenChildrenCount(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    CGrElContainer* container = element ? element->AsGrElContainer() : nullptr;
    return container && container->GetConstrCmds().empty() ? container->GetElemsCount() : 0;
}

int CEditorInterface::GetElemLayer(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    return element ? element->GetLayer() : 0;
}

bool CEditorInterface::GetElemDrawingAditive(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    if (!element)
        return false;
    if (CGrElSprite* sprite = element->AsGrElSprite())
        return sprite->DrawingAditive();
    if (CGrElSpriteSet* set = element->AsGrElSpriteSet())
        return set->DrawingAditive();
    return false;
}

std::string CEditorInterface::GetElemFileName(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    if (!element)
        return std::string();
    if (CGrElSprite* sprite = element->AsGrElSprite())
        return sprite->GetFileName();
    if (CGrElSpriteSet* set = element->AsGrElSpriteSet())
        return set->GetPath();
    return std::string();
}

int CEditorInterface::GetElemFrom(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    CGrElSpriteSet* set = element ? element->AsGrElSpriteSet() : nullptr;
    return set ? set->GetFrom() : 0;
}

int CEditorInterface::GetElemTo(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    CGrElSpriteSet* set = element ? element->AsGrElSpriteSet() : nullptr;
    return set ? set->GetTo() : 0;
}

int CEditorInterface::GetElemStep(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    CGrElSpriteSet* set = element ? element->AsGrElSpriteSet() : nullptr;
    return set ? set->GetStep() : 0;
}

std::string CEditorInterface::GetElemIdent(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    if (!element)
        return std::string();
    if (CGrElSprite* sprite = element->AsGrElSprite())
        return sprite->GetSpriteName();
    if (CGrElSpriteSet* set = element->AsGrElSpriteSet())
        return set->GetSetName();
    return std::string();
}

std::string CEditorInterface::GetElemConstrCommands(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    CGrElContainer* container = element ? element->AsGrElContainer() : nullptr;
    if (!container)
        return std::string();
    std::string text;
    for (const std::string& command : container->GetConstrCmds())
        text += command + "\n";
    return text;
}

int CEditorInterface::GetDXYx(const std::string& path) {
    int32_t dx = 0, dy = 0;
    GetDXYFromPath(path, dx, dy);
    return dx;
}

int CEditorInterface::GetDXYy(const std::string& path) {
    int32_t dx = 0, dy = 0;
    GetDXYFromPath(path, dx, dy);
    return dy;
}

// ---- representation database ----

// The representation database is not built yet: without one every query answers as for no
// database, and nothing is built, loaded or saved.
void CEditorInterface::BuildGrRepresDb(const std::string&) {}
bool CEditorInterface::LoadGrRepresDb(const std::string&) {
    return false;
}
bool CEditorInterface::SaveGrRepresDb(const std::string&) {
    return false;
}
int CEditorInterface::GrRepresDbGetNum() {
    return 0;
}
int CEditorInterface::GrRepresDbGetNumSh(const std::string&) {
    return 0;
}
void CEditorInterface::GrRepresDbChangeRepres(int, const std::string&, int) {}
std::string CEditorInterface::GrRepresDbGetFileNames(const std::string&, int) {
    return std::string();
}
