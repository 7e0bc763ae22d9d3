/*
 * Keeps object representations grouped by shape ident, and fills, queries, saves and reloads that
 * collection. Building scans room files and copies what their objects carry, while loading reads
 * nested blocks from a stream; both pass their finds to AddUnique, which turns away one compatible
 * with a stored one. Both create representations without an owner object, and the collection frees
 * what it accepted. Image loading is switched off for the length of either operation. A saved
 * database has one block per ident inside an outer block, whose header must be consumed before the
 * reading constructor runs.
 */
#include "graphics/representation/gr_repres_database.h"
#include "graphics/image.h"

#include "data/data_file.h"
#include "data/enums.h"
#include "graphics/load_flags.h"
#include "graphics/representation/gr_representation.h"
#include "platform/paths.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "room/model/room_object.h"

namespace {

// Reading or building a database loads no image: the trees load theirs when they are used.
class CSkipImages {
public:
    CSkipImages() : previous(g_SkipImageLoading) { g_SkipImageLoading = true; }
    // Puts back the earlier value rather than false, so a scope opened while skipping was already
    // on leaves it on. The early return in BuildFromFolder is covered too.
    ~CSkipImages() { g_SkipImageLoading = previous; }
    CSkipImages(const CSkipImages&) = delete;
    CSkipImages& operator=(const CSkipImages&) = delete;

private:
    bool previous;
};

}  // namespace

CGrRepresDatabase::CGrRepresDatabase(CDataStream& s) {
    Load(s);
}

CGrRepresDatabase::~CGrRepresDatabase() = default;

bool CGrRepresDatabase::AddUnique(const std::string& ident, CGrRepresentation* repr) {
    if (!repr)
        return false;
    // Only entries of the same ident are compared, so one look may be stored under several idents.
    auto [first, last] = entries.equal_range(ident);
    for (auto it = first; it != last; ++it)
        if (it->second->IsCompatible(*repr))
            return false;
    entries.emplace(ident, std::unique_ptr<CGrRepresentation>(repr));
    return true;
}

int CGrRepresDatabase::GetNum(const std::string& ident) const {
    return int(entries.count(ident));
}

// Counts index down along the ident's range: index 1 gives the second one inserted.
CGrRepresentation* CGrRepresDatabase::GetRepres(const std::string& ident, int index) const {
    if (index < 0)
        return nullptr;
    auto [first, last] = entries.equal_range(ident);
    for (auto it = first; it != last; ++it, --index)
        if (index == 0)
            return it->second.get();
    return nullptr;
}

// Adds to the stored entries without clearing them first.
void CGrRepresDatabase::Load(CDataStream& s) {
    CSkipImages skip;
    std::string type, key, value;
    while (s.ReadItem(type, key, value)) {
        if (type.empty() || type[0] != 's' || key != "shapeIdent")
            continue;
        const std::string ident = s.ParseString(value);
        std::string innerType, innerKey, innerValue;
        // Reads the block of one ident; when it ends, the outer loop goes on to the next ident.
        while (s.ReadItem(innerType, innerKey, innerValue)) {
            if (innerType != "CGrRepresentation")
                continue;
            auto repr = std::make_unique<CGrRepresentation>(s, nullptr);
            // Ownership passes over only on true; a rejected one is freed by the unique_ptr.
            if (AddUnique(ident, repr.get()))
                repr.release();
        }
    }
}

void CGrRepresDatabase::Save(CDataStream& s, const std::string& key) {
    s.BeginBlock("CGrRepresDatabase", key);
    SaveContents(s);
    s.EndBlock();
}

void CGrRepresDatabase::SaveContents(CDataStream& s) {
    s.WriteComment("saving CGrRepresDatabase contents");
    // Equal keys are neighbours in the multimap, so one block per ident is enough: entries A, A, B
    // give a block A with two representations and a block B with one. The pointer refers to a key
    // inside the map, which stays put during the loop.
    const std::string* open = nullptr;
    for (auto& [ident, repr] : entries) {
        if (!open || *open != ident) {
            if (open)
                s.EndBlock();
            s.BeginBlock("string shapeIdent", ident);
            open = &ident;
        }
        repr->Save(s, "");
    }
    if (open)
        s.EndBlock();
}

void CGrRepresDatabase::BuildFromFolder(const std::string& pattern) {
    std::string folder, mask;
    platform::SplitPattern(pattern, folder, mask);
    const std::vector<std::string> names = platform::ListDirectory(folder, mask);
    if (names.empty())
        return;
    CSkipImages skip;
    for (const std::string& name : names) {
        if (name.empty() || name[0] == '_' || name[0] == '^')
            continue;
        std::unique_ptr<CRoom> room = CreateRoomFromFile(folder.empty() ? name : folder + "/" + name);
        if (!room)
            return;
        for (int i = 0; i < room->GetObjectsCount(); ++i) {
            CRoomObject* object = room->GetObject(i);
            CGrRepresentation* repr = object ? object->GetGrRepres() : nullptr;
            if (!repr || !repr->grElem || object->GetType() == rot_critter || object->GetType() == rot_wall ||
                !object->GetShape())
                continue;
            // The room and its objects are destroyed at the end of this pass, so a copy without an
            // owner is stored instead of the object's own representation.
            auto copy = std::make_unique<CGrRepresentation>(*repr, nullptr);
            if (AddUnique(object->GetShape()->GetIdent(), copy.get()))
                copy.release();
        }
    }
}

std::unique_ptr<CGrRepresDatabase> BuildGrRepresDatabase(const std::string& pattern) {
    auto db = std::make_unique<CGrRepresDatabase>();
    db->BuildFromFolder(pattern);
    return db;
}

std::unique_ptr<CGrRepresDatabase> LoadGrRepresDatabase(const std::string& fileName) {
    CFileStrDataStream s;
    if (!s.Load(fileName))
        return nullptr;
    std::string type, key, value;
    // The header line of the database block.
    if (!s.ReadItem(type, key, value))
        return nullptr;
    // Load expects the stream to stand inside the block, which is why the header was read first.
    return std::make_unique<CGrRepresDatabase>(s);
}

bool SaveGrRepresDatabase(const std::string& fileName, CGrRepresDatabase* db) {
    if (!db)
        return false;
    CFileStrDataStream s;
    s.version = g_DataFileVersion;
    db->Save(s, "grRepresDatabase");
    return s.Save(fileName);
}
