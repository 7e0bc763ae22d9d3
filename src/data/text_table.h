// The localized texts: every text the player reads is looked up by key, room titles and kinds by
// room key. Keys are case-blind; the texts are bytes (Windows-1252) stored as they stand.
#pragma once

#include <map>
#include <string>

struct SRoomTableEntry {
    std::string title;
    // A lower-case letter, or '?' for a kind word longer than one character.
    char type = '?';
};

class CTextTable {
public:
    // Registers itself as g_TextTable; the owner (the application) keeps it alive.
    CTextTable();
    ~CTextTable();
    CTextTable(const CTextTable&) = delete;
    CTextTable& operator=(const CTextTable&) = delete;

    // Lines of a key, one separator (space or tab) and the text to the end of the line. Returns the
    // number of entries added, 0 when the packed file fails to read, -1 when there is no such file.
    int LoadStringTable(const std::string& path);
    // Lines of a kind word, a room key, one separator and the title.
    int LoadRoomTable(const std::string& path);

    // The text of the key, or the empty text. References stay valid while the table lives.
    const std::string& GetText(const std::string& key) const;
    const std::string& GetRoomTitle(const std::string& roomKey) const;
    // '?' when the room is missing.
    char GetRoomType(const std::string& roomKey) const;

private:
    std::map<std::string, std::string> texts_;
    std::map<std::string, SRoomTableEntry> rooms_;
};

extern CTextTable* g_TextTable;
