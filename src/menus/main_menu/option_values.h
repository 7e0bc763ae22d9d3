// What the options page's OK writes into the settings: the values of its controls, read off the
// page, and the settings they become.
#pragma once

#include <string>

class CGameSettings;

// The options page's controls as the player left them.
struct SOptionControls {
    float detail = 0;  // 0, 0.5 or 1
    bool smoothAnims = false;
    float gameSpeed = 0;   // 0, 0.5 or 1
    float chatAmount = 0;  // 0, 0.5 or 1
    bool autoSend = false;
    bool fullscreen = false;
    bool subtitles = false;
    bool useProxy = false;
    std::string proxyHost;
    std::string proxyPort;
    std::string proxyUser;
    std::string proxyPassword;
};

// What applying them changed, for the caller's display and login steps.
struct SOptionsApplied {
    bool detailChanged = false;
    // Automatic sending was switched on: it needs a login first.
    bool autoSendSwitchedOn = false;
};

// A three-position slider's value as a level 0..2 (0.74 is 1, 0.75 is 2).
int SliderLevel(float value);
// The port field's digits as a number; a field without leading digits is port 0.
int ParsePortField(const std::string& text);

// Writes every option but the display size into the settings. With the proxy group switched off
// the stored proxy host, port, user and password stay as they were.
SOptionsApplied ApplyOptionControls(const SOptionControls& controls, CGameSettings& settings);
