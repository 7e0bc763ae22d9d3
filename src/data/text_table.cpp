#include "data/text_table.h"

#include <optional>
#include <sstream>

#include "data/packet_manager.h"
#include "data/string_utils.h"
#include "platform/files.h"

CTextTable* g_TextTable = nullptr;

namespace {

const std::string kEmpty;
constexpr char kUnknownKind = '?';
// The game's table of texts has some 7 KB; a translated one of every text many times over still fits.
constexpr size_t kMaxTableBytes = size_t(16) << 20;

// The file's text with every CR dropped; -1 when there is no such file, 0 when a packed one is damaged.
std::optional<std::string> OpenTable(const std::string& path, int& failure) {
    bool packed = g_PacketManager && g_PacketManager->FileExists(path);
    std::optional<std::string> text = ReadGameFile(path, kMaxTableBytes, true);
    failure = packed ? 0 : -1;
    return text;
}

std::string Lowered(std::string text) {
    ToLower(text);
    return text;
}

}  // namespace

CTextTable::CTextTable() {
    texts_[""] = "";
    g_TextTable = this;
}

CTextTable::~CTextTable() {
    if (g_TextTable == this)
        g_TextTable = nullptr;
}

int CTextTable::LoadStringTable(const std::string& path) {
    int failure = 0;
    std::optional<std::string> text = OpenTable(path, failure);
    if (!text)
        return failure;
    std::istringstream in(std::move(*text));
    int added = 0;
    std::string key, value;
    char separator = 0;
    // A key alone on its line takes the next line as its text: the separator read eats the line end.
    while (in >> key && in.get(separator)) {
        std::getline(in, value);
        if (key.empty() || value.empty())
            continue;
        texts_[Lowered(key)] = value;
        ++added;
    }
    return added;
}

int CTextTable::LoadRoomTable(const std::string& path) {
    int failure = 0;
    std::optional<std::string> text = OpenTable(path, failure);
    if (!text)
        return failure;
    std::istringstream in(std::move(*text));
    int added = 0;
    std::string kindWord, key, title;
    char separator = 0;
    while (in >> kindWord >> key && in.get(separator)) {
        std::getline(in, title);
        char kind = kindWord.size() == 1 ? Lowered(kindWord)[0] : kUnknownKind;
        // Rooms of kind "i" need no title.
        if (key.empty() || (title.empty() && kind != 'i'))
            continue;
        rooms_[Lowered(key)] = SRoomTableEntry{title, kind};
        ++added;
    }
    return added;
}

const std::string& CTextTable::GetText(const std::string& key) const {
    auto it = texts_.find(Lowered(key));
    return it != texts_.end() ? it->second : kEmpty;
}

const std::string& CTextTable::GetRoomTitle(const std::string& roomKey) const {
    auto it = rooms_.find(Lowered(roomKey));
    return it != rooms_.end() ? it->second.title : kEmpty;
}

char CTextTable::GetRoomType(const std::string& roomKey) const {
    auto it = rooms_.find(Lowered(roomKey));
    return it != rooms_.end() ? it->second.type : kUnknownKind;
}
