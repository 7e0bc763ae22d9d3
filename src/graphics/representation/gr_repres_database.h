// The representations that objects of each shape have somewhere in the game's rooms, for the room
// editor to offer. Keyed by shape ident; no two representations of one ident are compatible.
#pragma once

#include <map>
#include <memory>
#include <string>

class CDataStream;
class CGrRepresentation;

class CGrRepresDatabase {
public:
    CGrRepresDatabase() = default;
    explicit CGrRepresDatabase(CDataStream& s);
    ~CGrRepresDatabase();
    CGrRepresDatabase(const CGrRepresDatabase&) = delete;
    CGrRepresDatabase& operator=(const CGrRepresDatabase&) = delete;

    virtual void Load(CDataStream& s);
    virtual void Save(CDataStream& s, const std::string& key);
    virtual void SaveContents(CDataStream& s);

    // Takes ownership on true; false (the caller keeps it) when a compatible one is stored already.
    bool AddUnique(const std::string& ident, CGrRepresentation* repr);
    int GetNum(const std::string& ident) const;
    // Null outside 0 .. GetNum - 1; the database keeps ownership.
    CGrRepresentation* GetRepres(const std::string& ident, int index) const;
    int GetCount() const { return int(entries.size()); }
    // Collects the representations of every room file the pattern (a folder and a wildcard, or a
    // bare folder) names; stops at the first room that does not load.
    void BuildFromFolder(const std::string& pattern);

private:
    // A multimap keeps equal keys in insertion order.
    std::multimap<std::string, std::unique_ptr<CGrRepresentation>> entries;
};

// Never null.
std::unique_ptr<CGrRepresDatabase> BuildGrRepresDatabase(const std::string& pattern);
// Null when the file cannot be read.
std::unique_ptr<CGrRepresDatabase> LoadGrRepresDatabase(const std::string& fileName);
bool SaveGrRepresDatabase(const std::string& fileName, CGrRepresDatabase* db);
