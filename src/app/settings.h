// Every user setting of the game, kept between runs in the settings store (a file of mode 0600 in
// the user's configuration folder) under the value names the game has always used.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// How often the critters chit-chat while the player is idle (the setting "chatAmount").
enum EChatAmount { chat_off = 0, chat_rare = 1, chat_normal = 2 };

// The volumes of a fresh settings file, also taken by callers that run without settings.
inline constexpr int32_t kDefaultSfxVolume = 127;
inline constexpr int32_t kDefaultSpeechVolume = 255;
inline constexpr int32_t kDefaultMusicVolume = 92;

class CGameSettings {
public:
    // Sets the defaults and registers itself as g_Settings (a second one replaces the first).
    CGameSettings();
    ~CGameSettings();
    CGameSettings(const CGameSettings&) = delete;
    CGameSettings& operator=(const CGameSettings&) = delete;

    // The settings file of the application's registry sub-key, e.g. "SOFTWARE\Tolva Games\Quelpin 2".
    static std::filesystem::path FileForSubKey(const std::string& subKey);
    void SetFile(std::filesystem::path file) { settingsFile = std::move(file); }
    const std::filesystem::path& GetFile() const { return settingsFile; }

    // Reads what the file holds; a missing file, value or a value of the wrong kind keeps the default.
    void Load();
    // Writes every value; false when the file could not be written.
    bool Save();

    int32_t wndXRes = 1024;
    int32_t wndYRes = 768;
    int32_t wndXPos = 64;
    int32_t wndYPos = 64;
    bool fullscreen = true;
    int32_t gammaCor = 0;
    int32_t useCustomCursors = -1;
    bool objectsFloating = true;
    bool smoothAnims = true;
    int32_t bgDetailLevel = 2;  // 0..2
    int32_t sfxVolume = kDefaultSfxVolume;
    int32_t speechVolume = kDefaultSpeechVolume;
    int32_t musicVolume = kDefaultMusicVolume;
    bool autoSend = false;
    bool useProxy = false;
    std::string serverAddress;
    int32_t serverPort = 443;
    std::string proxyHost;
    int32_t proxyPort = 8080;
    std::string proxyUser;
    std::string proxyPasswd;  // plain in memory, enciphered in the file
    std::string onLineName;
    std::string onLinePasswd;  // plain in memory, enciphered in the file
    bool rememberOnLinePasswd = false;
    bool subtitled = true;
    std::string lastProfile;
    int32_t gameSpeed = 1;             // 0..2
    int32_t chatAmount = chat_normal;  // an EChatAmount
    bool stepMeter = false;

private:
    std::filesystem::path settingsFile;
};

// Passwords as they are stored: an encrypted blob under the build's settings pass phrase. Encrypting
// leaves an empty text empty; a text that fails to decrypt becomes empty.
void EncryptStoredPassword(std::string& text);
void DecryptStoredPassword(std::string& text);

// The chat amount for scripts; 2 without settings.
int GetChatAmount();

extern CGameSettings* g_Settings;
