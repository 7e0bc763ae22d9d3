// Graphic representations of objects and their element trees.
#include <memory>
#include <vector>

#include "data/folders.h"
#include "editor/editor_interface.h"
#include "editor/field_text.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/representation/gr_repres_database.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "room/model/room_object.h"

namespace {

// Passes null on, so Repres(Object(index)) needs one test for a bad index and for an object
// without a representation.
CGrRepresentation* Repres(CRoomObject* object) {
    return object ? object->GetGrRepres() : nullptr;
}

// The element that the path names below the object's root ("" the root, "/2/0" the first child
// of the third child); null when it names none.
CGrElement* Element(CRoomObject* object, const std::string& path) {
    // A representation may have no root element yet, so grElem is tested before any path is
    // followed.
    CGrRepresentation* repres = Repres(object);
    return repres && repres->grElem ? repres->FindElement(path) : nullptr;
}

}  // namespace

void CEditorInterface::NewGrRepres(int index, bool shared) {
    CRoomObject* object = Object(index);
    if (!object)
        return;
    // Replaces the representation the object had. The flag is set afterwards because it belongs to
    // the new one. Elements are then added through the CreateGrElem calls, the root with an empty
    // parent path.
    object->NewGrRepres();
    object->GetGrRepres()->shared = shared;
    RefreshView();
}

void CEditorInterface::RefreshGrRepres(int index) {
    CGrRepresentation* repres = Repres(Object(index));
    if (!repres)
        return;
    // Only rebuilds what exists; an object without a representation is not given one here.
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
    // The root element decides the answer; without a root there is nothing to save and the answer
    // is false.
    return repres && repres->grElem && repres->grElem->MustBeSaved();
}

bool CEditorInterface::IsGrRepresShared(int index) {
    CGrRepresentation* repres = Repres(Object(index));
    return repres && repres->shared;
}

void CEditorInterface::SetGrRepresShared(int index, bool shared) {
    // Only the flag changes, so the view is not redrawn.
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
    // Empties the same sprite group as SetRandSeed does, but leaves the redraw to the caller.
    // Without a cache it does nothing.
    if (g_SpriteCache)
        g_SpriteCache->PurgeGroup(sg_room);
}

std::string CEditorInterface::GetSubtitleColor(int index) {
    CGrRepresentation* repres = Repres(Object(index));
    if (!repres)
        return std::string();
    // Alpha comes first, then red, green and blue. SetSubtitleColor reads the fields in this
    // order, so the two must change together.
    const CColor& c = repres->titleColor;
    return editor::CFieldWriter().Add(c.a).Add(c.r).Add(c.g).Add(c.b).CloseWithSeparator();
}

void CEditorInterface::SetSubtitleColor(int index, const std::string& text) {
    CGrRepresentation* repres = Repres(Object(index));
    if (!repres)
        return;
    // Each NextInt call moves the reader on by one field, so the order of the four assignments is
    // the format: 255, 10, 20, 30 sets alpha 255, red 10, green 20, blue 30.
    editor::CFieldReader in(text);
    CColor& c = repres->titleColor;
    c.a = in.NextInt();
    c.r = in.NextInt();
    c.g = in.NextInt();
    c.b = in.NextInt();
}

// ---- elements ----

namespace {

// Hands the element to the representation under the parent path; -1 (the element is dropped)
// when the path leads to no container. The editor's elements are written with the room.
int AddToRepres(CGrRepresentation* repres, std::unique_ptr<CGrElement> element, const std::string& parent) {
    element->SetAutoBuilt(false);
    // AddElement gets a plain pointer and takes ownership only when it succeeds. The release after
    // it then prevents a second delete; on failure the unique_ptr still owns the element and
    // destroys it on return.
    const int id = repres->AddElement(element.get(), parent);
    if (id >= 0)
        element.release();
    return id;
}

// Commands one per line; a final line feed adds no empty command, two in a row add one.
std::vector<std::string> SplitCommands(const std::string& text) {
    std::vector<std::string> commands;
    size_t start = 0;
    // Stops when start reaches the end of the text, so a final line feed leaves no empty command
    // behind. "a\n\nb\n" gives "a", "" and "b"; an empty text gives no commands.
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            commands.push_back(text.substr(start));
            break;
        }
        commands.push_back(text.substr(start, end - start));
        // Steps over the line feed, which is not part of either command.
        start = end + 1;
    }
    return commands;
}

}  // namespace

void CEditorInterface::CreateGeneratedGrRepres(int index, const std::string& command) {
    CRoomObject* object = Object(index);
    if (!object)
        return;
    // The old representation goes in every case, so this also works for an object that had none,
    // which CreateGrElemCont refuses.
    object->NewGrRepres();
    auto root = std::make_unique<CGrElContainer>();
    // The text is added whole as one command; it is not split at line feeds as in
    // CreateGrElemCont.
    root->AddConstrCmd(command);
    // Kept because the move empties root. It stays valid only when AddToRepres succeeds, since a
    // refused element is destroyed there.
    CGrElContainer* container = root.get();
    if (AddToRepres(object->GetGrRepres(), std::move(root), std::string()) >= 0)
        object->GetGrRepres()->RebuildGeneratedElements(*container);
    RefreshView();
}

int CEditorInterface::CreateGrElemCont(int index, const std::string& parent, int layer, const std::string& commands) {
    CRoomObject* object = Object(index);
    // Needs an existing representation, so NewGrRepres has to come first for an object without
    // one.
    if (!object || !object->GetGrRepres())
        return -1;
    auto element = std::make_unique<CGrElContainer>();
    CGrElContainer* container = element.get();
    container->SetLayer(layer);
    // An empty text leaves the container without commands, which is how GetElemNongenChildrenCount
    // tells a container whose children are added one by one.
    container->SetConstrCmds(SplitCommands(commands));
    const int id = AddToRepres(object->GetGrRepres(), std::move(element), parent);
    // A negative id means that the container no longer exists, so the pointer may be used only
    // inside this branch.
    if (id >= 0)
        object->GetGrRepres()->RebuildGeneratedElements(*container);
    RefreshView();
    return id;
}

int CEditorInterface::CreateGrElemSprt(int index, const std::string& parent, int layer, bool additive,
                                       const std::string& fileName, const std::string& secondName) {
    CRoomObject* object = Object(index);
    if (!object || !object->GetGrRepres())
        return -1;
    int32_t dx = 0, dy = 0;
    // The host passes no offset: it is worked out from the two names and handed to the sprite.
    GetDXYFromPaths(fileName, secondName, dx, dy);
    auto sprite = std::make_unique<CGrElSprite>(fileName, secondName, dx, dy);
    sprite->SetLayer(layer);
    sprite->DrawAditive(additive);
    const int id = AddToRepres(object->GetGrRepres(), std::move(sprite), parent);
    RefreshView();
    return id;
}

int CEditorInterface::CreateGrElemSSet(int index, const std::string& parent, int layer, bool additive,
                                       const std::string& path, int first, int last, int step,
                                       const std::string& name) {
    CRoomObject* object = Object(index);
    if (!object || !object->GetGrRepres())
        return -1;
    int32_t dx = 0, dy = 0;
    // As for a single sprite, but from the path and the name of the set.
    GetDXYFromPaths(path, name, dx, dy);
    auto set = std::make_unique<CGrElSpriteSet>(path, first, last, step, name, dx, dy);
    set->SetLayer(layer);
    set->DrawAditive(additive);
    const int id = AddToRepres(object->GetGrRepres(), std::move(set), parent);
    RefreshView();
    return id;
}

int CEditorInterface::GetElemType(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    // A path that leads to no element gives -1, as does a bad object index.
    return element ? int(element->GetType()) : -1;
}

int CEditorInterface::GetElemNongenChildrenCount(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    CGrElContainer* container = element ? element->AsGrElContainer() : nullptr;
    // Children of a container with commands are generated, so they count as 0 here. A container
    // with three children and no commands gives 3, and the host can then reach them by adding "/0"
    // to "/2" to the path.
    return container && container->GetConstrCmds().empty() ? container->GetElemsCount() : 0;
}

int CEditorInterface::GetElemLayer(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    // 0 is also a layer an element can have, so it does not prove that the path was wrong.
    return element ? element->GetLayer() : 0;
}

bool CEditorInterface::GetElemDrawingAditive(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    if (!element)
        return false;
    // Sprites and sprite sets each keep their own flag, so each kind is tried in turn; a container
    // ends at false.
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
    // A sprite answers with its file name and a set with its path; a container has neither and
    // gives an empty text.
    if (CGrElSprite* sprite = element->AsGrElSprite())
        return sprite->GetFileName();
    if (CGrElSpriteSet* set = element->AsGrElSpriteSet())
        return set->GetPath();
    return std::string();
}

int CEditorInterface::GetElemFrom(int index, const std::string& path) {
    CGrElement* element = Element(Object(index), path);
    CGrElSpriteSet* set = element ? element->AsGrElSpriteSet() : nullptr;
    // Only a sprite set has a range. A sprite, a container and a bad path all give 0, here and in
    // the two getters that follow.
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
    // Each command gets a line feed, the last one too. SplitCommands adds nothing for the final
    // one, so "a" and "b" become "a\nb\n" and split back into the same two commands.
    for (const std::string& command : container->GetConstrCmds())
        text += command + "\n";
    return text;
}

int CEditorInterface::GetDXYx(const std::string& path) {
    int32_t dx = 0, dy = 0;
    // The path yields both offsets at once, but a call from the host returns one number, so this
    // method and GetDXYy each work out the pair and drop one half.
    GetDXYFromPath(path, dx, dy);
    return dx;
}

int CEditorInterface::GetDXYy(const std::string& path) {
    int32_t dx = 0, dy = 0;
    GetDXYFromPath(path, dx, dy);
    return dy;
}

// ---- representation database ----

void CEditorInterface::BuildGrRepresDb(const std::string& folder) {
    // Released first, so the old and the new database are not held at the same time.
    grRepresDb.reset();
    grRepresDb = BuildGrRepresDatabase(folder);
}

bool CEditorInterface::LoadGrRepresDb(const std::string& file) {
    // The old database goes before loading starts, so after a failed load there is none, and the
    // queries below answer 0 or an empty text.
    grRepresDb.reset();
    grRepresDb = LoadGrRepresDatabase(file);
    return grRepresDb != nullptr;
}

bool CEditorInterface::SaveGrRepresDb(const std::string& file) {
    // Only lends the database to the save function; the interface keeps it.
    return grRepresDb && SaveGrRepresDatabase(file, grRepresDb.get());
}

int CEditorInterface::GrRepresDbGetNum() {
    return grRepresDb ? grRepresDb->GetCount() : 0;
}

int CEditorInterface::GrRepresDbGetNumSh(const std::string& ident) {
    return grRepresDb ? grRepresDb->GetNum(ident) : 0;
}

void CEditorInterface::GrRepresDbChangeRepres(int index, const std::string& ident, int position) {
    CRoomObject* object = Object(index);
    // Looked up before anything goes: a bad identifier or position keeps the old representation.
    const CGrRepresentation* stored = grRepresDb ? grRepresDb->GetRepres(ident, position) : nullptr;
    if (!object || !stored)
        return;
    // The object gets its own copy, tied to it by the second argument. The stored one stays in the
    // database and can be given to further objects.
    auto copy = std::make_unique<CGrRepresentation>(*stored, object);
    copy->Rebuild();
    // Destroys the old representation and leaves copy empty, so the lines below go through the
    // object.
    object->grRepres = std::move(copy);
    // Images are loaded only after the copy is in place, and only if it has a root element.
    if (object->grRepres->grElem)
        object->grRepres->grElem->LoadImages();
    RefreshView();
}

std::string CEditorInterface::GrRepresDbGetFileNames(const std::string& ident, int position) {
    // A missing database, a negative position and an entry that is not found all end as null and
    // so as an empty text.
    CGrRepresentation* stored = grRepresDb && position >= 0 ? grRepresDb->GetRepres(ident, position) : nullptr;
    std::string names;
    if (stored && stored->grElem)
        stored->grElem->CollectResourceNames(names);
    return names;
}
