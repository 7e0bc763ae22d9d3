/*
 * Moves the game's settings between the fields of CGameSettings and the settings store's file.
 * Tables pair a value name with a pointer to a field, and Load and Save walk the same tables, so a
 * row added there is both read and written. The last profile and the two passwords are handled
 * outside the tables, the passwords through the encrypting functions at the end.
 */
#include "app/settings.h"

#include <algorithm>

#include "app/save_failures.h"
#include "build_settings.h"
#include "data/blob.h"
#include "platform/settings_store.h"

CGameSettings* g_Settings = nullptr;

namespace {

constexpr char kSettingsFileName[] = "settings.txt";

// The fields stored as numbers and booleans, in the order they are written.
struct SNumberValue {
    const char* name;
    int32_t CGameSettings::*field;
    bool positive;  // sizes: a stored value <= 0 keeps the default
};
struct SBoolValue {
    const char* name;
    bool CGameSettings::*field;
};
struct SStringValue {
    const char* name;
    std::string CGameSettings::*field;
};

constexpr SNumberValue kNumbers[] = {
    {"wndXRes", &CGameSettings::wndXRes, true},          {"wndYRes", &CGameSettings::wndYRes, true},
    {"wndXPos", &CGameSettings::wndXPos, false},         {"wndYPos", &CGameSettings::wndYPos, false},
    {"gammaCor", &CGameSettings::gammaCor, false},       {"useCustomCursors", &CGameSettings::useCustomCursors, false},
    {"sfxVolume", &CGameSettings::sfxVolume, false},     {"speechVolume", &CGameSettings::speechVolume, false},
    {"musicVolume", &CGameSettings::musicVolume, false}, {"serverPort", &CGameSettings::serverPort, false},
    {"proxyPort", &CGameSettings::proxyPort, false},
};
// Levels clamped to 0..2 when read.
constexpr SNumberValue kLevels[] = {
    {"bgDetailLevel", &CGameSettings::bgDetailLevel, false},
    {"gameSpeed", &CGameSettings::gameSpeed, false},
    {"chatAmount", &CGameSettings::chatAmount, false},
};
constexpr SBoolValue kBools[] = {
    {"fullscreen", &CGameSettings::fullscreen},   {"objectsFloating", &CGameSettings::objectsFloating},
    {"smoothAnims", &CGameSettings::smoothAnims}, {"subtitled", &CGameSettings::subtitled},
    {"autoSend", &CGameSettings::autoSend},       {"useProxy", &CGameSettings::useProxy},
    {"stepMeter", &CGameSettings::stepMeter},
};
constexpr SStringValue kStrings[] = {
    {"serverAddress", &CGameSettings::serverAddress},
    {"proxyHost", &CGameSettings::proxyHost},
    {"proxyUser", &CGameSettings::proxyUser},
    {"onLineName", &CGameSettings::onLineName},
};
constexpr int32_t kMaxLevel = 2;

std::string ToText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}
std::vector<uint8_t> ToBytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

// Sets the path but reads nothing: the fields hold their defaults until Load is called.
CGameSettings::CGameSettings() : serverAddress(qp2::build::kDefaultServer) {
    g_Settings = this;
    settingsFile = FileForSubKey("SOFTWARE\\Tolva Games\\Quelpin 2");
}

CGameSettings::~CGameSettings() {
    WipeBytes(proxyPasswd.data(), proxyPasswd.size());
    WipeBytes(onLinePasswd.data(), onLinePasswd.size());
    // If a later object has taken over the global, destroying this one leaves that registration
    // alone.
    if (g_Settings == this)
        g_Settings = nullptr;
}

std::filesystem::path CGameSettings::FileForSubKey(const std::string& subKey) {
    // "SOFTWARE\Vendor\Product" -> "<config>/Vendor/Product/settings.txt"
    std::string key = subKey;
    std::replace(key.begin(), key.end(), '\\', '/');
    const std::string prefix = "SOFTWARE/";
    // A key without the prefix is used whole; the comparison is case-sensitive.
    if (key.compare(0, prefix.size(), prefix) == 0)
        key.erase(0, prefix.size());
    return platform::SettingsStore::DefaultPath(key).parent_path() / kSettingsFileName;
}

void CGameSettings::Load() {
    platform::SettingsStore store(settingsFile);
    store.Load();
    for (const auto& v : kNumbers) {
        auto n = store.GetNumber(v.name);
        // The sign is tested after the cast: a stored 4294967295 counts as -1, so wndXRes keeps
        // its default while wndXPos takes the -1.
        if (n && (!v.positive || int32_t(*n) > 0))
            this->*v.field = int32_t(*n);
    }
    for (const auto& v : kLevels) {
        // The cast comes before the clamp, so a stored 7 becomes 2, but a number above 2147483647
        // turns negative and becomes 0.
        if (auto n = store.GetNumber(v.name))
            this->*v.field = std::clamp(int32_t(*n), 0, kMaxLevel);
    }
    for (const auto& v : kBools) {
        if (auto n = store.GetNumber(v.name))
            this->*v.field = *n != 0;
    }
    for (const auto& v : kStrings) {
        if (auto s = store.GetString(v.name))
            this->*v.field = *s;
    }
    if (auto s = store.GetString("lastProfile"))
        lastProfile = *s;
    // Unlike the other fields, a password is emptied first: with no value in the file it does not
    // keep what it held before.
    proxyPasswd.clear();
    if (auto b = store.GetBinary("proxyPasswd")) {
        proxyPasswd = ToText(*b);
        DecryptStoredPassword(proxyPasswd);
    }
    onLinePasswd.clear();
    if (auto b = store.GetBinary("onLinePasswd")) {
        onLinePasswd = ToText(*b);
        DecryptStoredPassword(onLinePasswd);
    }
    // The flag has no value of its own in the file; a stored password stands for it.
    rememberOnLinePasswd = !onLinePasswd.empty();
}

bool CGameSettings::Save() {
    platform::SettingsStore store(settingsFile);
    // Values this program does not write (an earlier last profile) are kept.
    store.Load();
    // Negative numbers are written as their unsigned pattern, -1 as 4294967295, which the cast in
    // Load turns back.
    for (const auto& v : kNumbers)
        store.SetNumber(v.name, uint32_t(this->*v.field));
    for (const auto& v : kLevels)
        store.SetNumber(v.name, uint32_t(this->*v.field));
    for (const auto& v : kBools)
        store.SetNumber(v.name, this->*v.field ? 1 : 0);
    for (const auto& v : kStrings)
        store.SetString(v.name, this->*v.field);
    // An empty profile name is not written, so the one read from the file above stays in it.
    if (!lastProfile.empty())
        store.SetString("lastProfile", lastProfile);
    std::string stored = proxyPasswd;
    EncryptStoredPassword(stored);
    store.SetBinary("proxyPasswd", ToBytes(stored));
    // Without the flag an empty value is written, which replaces a password stored by an earlier
    // save.
    stored = rememberOnLinePasswd ? onLinePasswd : std::string();
    EncryptStoredPassword(stored);
    store.SetBinary("onLinePasswd", ToBytes(stored));
    const bool saved = store.Save();
    NoteSaveResult(ESaveKind::settings, saved);
    return saved;
}

void EncryptStoredPassword(std::string& text) {
    if (text.empty())
        return;
    std::vector<uint8_t> blob = EncryptBlob(qp2::build::kSettingsPasswordPhrase, text);
    // The plain characters are overwritten before the assignment, which may move the string to new
    // memory and free the old without clearing it.
    WipeBytes(text.data(), text.size());
    text = ToText(blob);
}

void DecryptStoredPassword(std::string& text) {
    if (text.empty())
        return;
    auto plain = DecryptBlob(qp2::build::kSettingsPasswordPhrase, text);
    text = plain ? ToText(*plain) : std::string();
    // Wiped after the copy into text has been made; the plain password then remains in the
    // caller's string.
    if (plain)
        WipeBytes(plain->data(), plain->size());
}

int GetChatAmount() {
    return g_Settings ? g_Settings->chatAmount : chat_normal;
}
