// The statistics file of a profile: "005" and an encrypted blob of the record text, beside it a
// backup (a copy of the last file read whole) and a check file holding the number of solved records
// (4 bytes, little-endian). A save that would hold fewer solved records than the check file says
// ends the process: something lost the player's progress and must not be written over it.
//
// Every file is replaced atomically and the check file only after its statistics file, so a process
// killed at any point leaves the old or the new statistics with a check number they satisfy.
#include <climits>
#include <cstring>
#include <filesystem>
#include <locale>
#include <sstream>

#include "app/save_failures.h"
#include "build_settings.h"
#include "data/blob.h"
#include "data/data_file.h"
#include "data/fatal_error.h"
#include "data/string_utils.h"
#include "menus/campaign/campaign.h"
#include "menus/profile/profile.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {
constexpr int kStatsVersion = 5;
constexpr int kFirstEncryptedVersion = 5;
constexpr size_t kVersionDigits = 3;
constexpr int kMaxDamagedCopies = 100;
const char kHintFile[] = "/hint_stats.bin";
// The longest name beside a statistics file is its check file's, "<file>.check"; a campaign's folder
// may have a name as long as the system allows, so a file named after it is fitted to leave room.
constexpr std::string_view kStatsExtension = ".bin";
constexpr size_t kLongestStatsStem = NAME_MAX - kStatsExtension.size() - std::string_view(".check").size();

using RecordList = std::vector<std::unique_ptr<CRoomStats>>;

int CountSolutions(const RecordList& records) {
    int n = 0;
    for (const auto& r : records)
        if (!r->intro && r->HasSolution())
            ++n;
    return n;
}

bool ParseRecordText(const std::string& text, int version, RecordList& out) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string nameLine, fields;
    while (std::getline(in, nameLine)) {
        // Mission folders may hold blanks: the name is the whole line.
        if (!nameLine.empty() && nameLine.back() == '\r')
            nameLine.pop_back();
        std::string room = nameLine;
        TrimSpaces(room);
        if (room.empty())
            break;
        auto record = std::make_unique<CRoomStats>(room);
        if (!std::getline(in, fields))
            return false;
        std::istringstream fieldStream(fields);
        fieldStream.imbue(std::locale::classic());
        if (!record->Read(fieldStream, version))
            return false;
        for (const auto& earlier : out)
            if (record->joker != 0 && earlier->joker == record->joker)
                record->joker = 0;
        out.push_back(std::move(record));
    }
    return true;
}

// The number in the check file, 0 when it cannot be read.
int ReadCheck(const std::string& path) {
    const std::optional<std::string> bytes = platform::ReadWholeFile(path, 64);
    if (!bytes || bytes->size() < 4)
        return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data());
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

bool WriteCheck(const std::string& path, int n) {
    const auto v = uint32_t(n);
    const char bytes[4] = {char(v & 255), char(v >> 8 & 255), char(v >> 16 & 255), char(v >> 24 & 255)};
    return platform::SaveFileAtomically(path, std::string_view(bytes, 4));
}

bool CopyFileAtomically(const std::string& from, const std::string& to) {
    const std::optional<std::string> bytes = platform::ReadWholeFile(from);
    return bytes && platform::SaveFileAtomically(to, *bytes);
}

// Renames a damaged file to the first free "<path>.damaged<n>", so that nothing is overwritten.
void SetAside(const std::string& path) {
    if (!platform::FileExists(path))
        return;
    for (int n = 0; n < kMaxDamagedCopies; ++n) {
        const std::string aside = path + ".damaged" + (n ? std::to_string(n) : std::string());
        if (platform::FileExists(aside))
            continue;
        std::error_code error;
        std::filesystem::rename(platform::ResolvePath(path), platform::ResolvePathForWriting(aside), error);
        return;
    }
}
}  // namespace

bool ReadStatsFile(const std::string& path, RecordList& out) {
    out.clear();
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes || bytes->size() < kVersionDigits)
        return false;
    int version = 0;
    for (size_t i = 0; i < kVersionDigits; ++i) {
        const char c = (*bytes)[i];
        if (c < '0' || c > '9')
            break;
        version = version * 10 + (c - '0');
    }
    if (version == 0)
        return false;
    std::string text;
    if (version >= kFirstEncryptedVersion) {
        std::optional<std::vector<uint8_t>> plain =
            DecryptBlob(qp2::build::kStatisticsPhrase, std::string_view(*bytes).substr(kVersionDigits));
        if (!plain)
            return false;
        text.assign(plain->begin(), plain->end());
        WipeBytes(plain->data(), plain->size());
    } else {
        // The plain form: a word to skip, then the record text.
        text = platform::StripCarriageReturns(std::string_view(*bytes).substr(kVersionDigits));
        size_t at = text.find_first_not_of(" \t\n");
        at = text.find_first_of(" \t\n", at == std::string::npos ? text.size() : at);
        at = text.find_first_not_of(" \t", at == std::string::npos ? text.size() : at);
        if (at != std::string::npos && text[at] == '\n')
            ++at;
        text.erase(0, std::min(at, text.size()));
    }
    const bool ok = ParseRecordText(text, version, out);
    WipeBytes(text.data(), text.size());
    if (!ok)
        out.clear();
    return ok;
}

std::string CProfile::GetStatsFileName() const {
    const CCampaign* campaign = g_Campaign;
    std::string file;
    if (!campaign)
        file = "/stats_custom.bin";
    else if (campaign->IsMissions())
        file = "/stats_missions.bin";
    else if (campaign->IsDefault())
        file = "/stats.bin";
    else
        file = "/" + platform::FileNameWithin("stats_" + campaign->GetName(), kLongestStatsStem) +
               std::string(kStatsExtension);
    return GetProfileFolder() + file;
}

int CProfile::CountWrittenSolutions() const {
    return CountSolutions(records);
}

bool CProfile::SaveStats() {
    if (!host || !CanWrite())
        return true;
    // The records go back to the file they were read from, whatever campaign is held by now.
    const std::string file = statsFile.empty() ? GetStatsFileName() : statsFile;
    const int n = CountWrittenSolutions();
    if (ReadCheck(file + ".check") > n)
        FatalError("Inconsistency in profile found during profile save! Exiting!");
    std::ostringstream text;
    text.imbue(std::locale::classic());
    for (const auto& record : records) {
        if (record->intro)
            continue;
        text << record->roomName << '\n';
        record->Write(text);
        text << '\n';
    }
    std::string plain = text.str();
    const std::vector<uint8_t> blob = EncryptBlob(qp2::build::kStatisticsPhrase, plain);
    WipeBytes(plain.data(), plain.size());
    std::string bytes = FormatString("%03d", kStatsVersion);
    bytes.append(reinterpret_cast<const char*>(blob.data()), blob.size());
    const bool saved = platform::SaveFileAtomically(file, bytes) && WriteCheck(file + ".check", n);
    NoteSaveResult(ESaveKind::progress, saved);
    return saved;
}

void CProfile::LoadStats(bool useBackup) {
    // A reload must not drop what was played (or a joker dropped) since the last save.
    if (!useBackup && !statsFile.empty())
        SaveStats();
    ClearRoomStats();
    const std::string file = GetStatsFileName();
    if (!useBackup)
        statsFile = file;
    const std::string backup = file + ".bak";
    const std::string checkFile = file + ".check";
    if (useBackup) {
        ReadStatsFile(backup, records);
        return;
    }
    const bool fileRead = ReadStatsFile(file, records);
    const int n = CountSolutions(records);
    const int check = ReadCheck(checkFile);
    // A viewing-only profile changes no file: what is repaired here is repaired in memory only.
    const bool mayWrite = CanWrite();
    if (fileRead && n >= check) {
        if (mayWrite)
            CopyFileAtomically(file, backup);
        return;
    }
    RecordList fromFile = std::move(records);
    RecordList fromBackup;
    const bool backupRead = ReadStatsFile(backup, fromBackup);
    const int m = CountSolutions(fromBackup);
    if (backupRead && (m > n || !fileRead)) {
        records = std::move(fromBackup);
        if (mayWrite) {
            SetAside(file);
            CopyFileAtomically(backup, file);
        }
    } else {
        records = std::move(fromFile);
    }
    if (fileRead || !mayWrite)
        return;
    // The file was lost or damaged: what could be recovered is now the player's progress. A check
    // number above it would end every later save.
    if (!backupRead) {
        SetAside(file);
        SetAside(backup);
    }
    if (check > CountWrittenSolutions())
        WriteCheck(checkFile, CountWrittenSolutions());
}

void CProfile::LoadSeenHints() {
    if (seenHintsLoaded)
        return;
    seenHintsLoaded = true;
    seenHints.clear();
    if (name.empty())
        return;
    CFileStrDataStream s;
    if (!s.LoadVersioned(GetProfileFolder() + kHintFile))
        return;
    const int count = s.ReadInt();
    for (int i = 0; i < count && !s.AtEnd(); ++i)
        seenHints.insert(s.ReadString());
}

bool CProfile::IsHintSeen(const std::string& key) {
    LoadSeenHints();
    return seenHints.count(key) != 0;
}

void CProfile::MarkHintSeen(const std::string& key) {
    LoadSeenHints();
    if (!seenHints.insert(key).second || !CanWrite())
        return;
    CFileStrDataStream s;
    s.version = g_DataFileVersion;
    s.WriteInt(int32_t(seenHints.size()));
    for (const std::string& k : seenHints)
        s.WriteString(k);
    s.SaveVersioned(GetProfileFolder() + kHintFile, true);
}
