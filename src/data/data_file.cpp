#include "data/data_file.h"

#include <cmath>
#include <optional>

#include "build_settings.h"
#include "data/blob.h"
#include "data/number_text.h"
#include "data/packet_manager.h"
#include "data/string_utils.h"
#include "platform/files.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A stored version of this much or more marks an encrypted body.
constexpr double kEncryptedVersionOffset = 10.0;
constexpr double kVersionScale = 1e6;
constexpr std::string_view kDataFilePhrase = qp2::build::kDataFilePhrase;
// A room at its limits (32,768 objects of some two hundred bytes each) is under 8 MB of text, and
// every other data file is far smaller.
constexpr size_t kMaxDataFileBytes = size_t(64) << 20;
// A versioned file holds a saved position with the scripts' persisted state, which their memory
// limit keeps below 256 MB.
constexpr size_t kMaxVersionedFileBytes = size_t(256) << 20;

// Skips white space, then returns the word after it; `pos` moves past the word.
std::string_view NextWord(std::string_view text, size_t& pos) {
    while (pos < text.size() && data::IsWhiteSpace(text[pos]))
        ++pos;
    size_t start = pos;
    while (pos < text.size() && !data::IsWhiteSpace(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

}  // namespace

CFileStrDataStream::CFileStrDataStream() = default;
CFileStrDataStream::~CFileStrDataStream() = default;

bool CFileStrDataStream::Load(const std::string& path) {
    if (path.empty())
        return false;
    std::optional<std::string> source = ReadGameFile(path, kMaxDataFileBytes);
    if (!source)
        return false;
    std::string text = WithoutCarriageReturns(std::move(*source));
    // The header is the third word of the text (normally "float version <v>"); the rest of the
    // line that word ends is discarded.
    size_t pos = 0;
    NextWord(text, pos);
    NextWord(text, pos);
    version = data::ParseFloatText(NextWord(text, pos));
    size_t lineEnd = text.find('\n', pos);
    text.erase(0, lineEnd == std::string::npos ? text.size() : lineEnd + 1);
    if (!text.empty() && text.back() != '\n')
        text.push_back('\n');
    // The empty line that ends a saved file is not part of the text, so that a loaded file saves to the same bytes.
    if (text == "\n" || text.ends_with("\n\n"))
        text.pop_back();
    SetText(std::move(text));
    return true;
}

bool CFileStrDataStream::Save(const std::string& path) {
    if (path.empty())
        return false;
    std::string out = "float version " + data::FormatFloatText(version);
    out += kLineEnd;
    std::string_view rest = UnreadText();
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        out += rest.substr(0, end);
        out += kLineEnd;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    out += kLineEnd;
    return platform::SaveFileAtomically(path, out);
}

bool CFileStrDataStream::LoadVersioned(const std::string& path) {
    if (path.empty())
        return false;
    SetText(std::string());
    std::optional<std::string> file = platform::ReadWholeFile(path, kMaxVersionedFileBytes);
    if (!file)
        return false;
    size_t nul = file->find('\0');
    if (nul == std::string::npos)
        return false;
    const double stored = data::ParseDoubleText(std::string_view(*file).substr(0, nul));
    std::string_view body = std::string_view(*file).substr(nul + 1);
    if (stored < kEncryptedVersionOffset) {
        version = float(stored);
        SetText(std::string(body));
        return true;
    }
    // The version is kept to six decimals, rounded from the stored text's exact value.
    version = float(std::round((stored - kEncryptedVersionOffset) * kVersionScale) / kVersionScale);
    std::optional<std::vector<uint8_t>> plain = DecryptBlob(kDataFilePhrase, body);
    WipeBytes(file->data(), file->size());
    if (!plain)
        return false;
    SetText(std::string(plain->begin(), plain->end()));
    WipeBytes(plain->data(), plain->size());
    return true;
}

bool CFileStrDataStream::SaveVersioned(const std::string& path, bool encrypt) {
    if (path.empty())
        return false;
    std::string out = data::FormatFixedText(double(version) + (encrypt ? kEncryptedVersionOffset : 0.0));
    out.push_back('\0');
    if (encrypt) {
        std::vector<uint8_t> blob = EncryptBlob(kDataFilePhrase, GetText());
        out.append(blob.begin(), blob.end());
    } else {
        out += GetText();
    }
    return platform::SaveFileAtomically(path, out);
}
