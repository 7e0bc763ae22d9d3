/*
 * Turns the options page's raw control values into settings: slider positions become levels, the
 * port text becomes a number, and changes that need a follow-up are reported to the caller.
 */
#include "menus/main_menu/option_values.h"

#include <algorithm>
#include <climits>

#include "app/settings.h"

namespace {
constexpr int kMaxLevel = 2;
}  // namespace

int SliderLevel(float value) {
    // Adding 0.5 makes the truncating cast round: 0.5 gives 1.5, so level 1. The clamp holds
    // values outside 0..1 to the end levels.
    return std::clamp(int(float(kMaxLevel) * value + 0.5f), 0, kMaxLevel);
}

int ParsePortField(const std::string& text) {
    // The field takes four characters; the digits are read as far as they go, without overflow.
    long long port = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Capping after each digit keeps the next product within long long and the final cast
        // within int.
        port = std::min<long long>(port * 10 + (c - '0'), INT_MAX);
    }
    return int(port);
}

SOptionsApplied ApplyOptionControls(const SOptionControls& controls, CGameSettings& settings) {
    SOptionsApplied applied;
    const int detail = SliderLevel(controls.detail);
    if (detail != settings.bgDetailLevel) {
        settings.bgDetailLevel = detail;
        applied.detailChanged = true;
    }
    settings.smoothAnims = controls.smoothAnims;
    settings.gameSpeed = SliderLevel(controls.gameSpeed);
    settings.chatAmount = SliderLevel(controls.chatAmount);
    // Compared before the next line overwrites the old value.
    applied.autoSendSwitchedOn = !settings.autoSend && controls.autoSend;
    settings.autoSend = controls.autoSend;
    settings.fullscreen = controls.fullscreen;
    settings.subtitled = controls.subtitles;
    settings.useProxy = controls.useProxy;
    if (controls.useProxy) {
        settings.proxyHost = controls.proxyHost;
        settings.proxyPort = ParsePortField(controls.proxyPort);
        settings.proxyUser = controls.proxyUser;
        settings.proxyPasswd = controls.proxyPassword;
    }
    return applied;
}
