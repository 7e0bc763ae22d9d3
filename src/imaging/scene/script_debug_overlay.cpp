/*
 * Builds the text a developer sees over the room while g_ScriptHost has a debug view switched on,
 * and draws it. BuildScriptDebugText chooses the text for the mode; DrawScriptDebug cuts it at its
 * line breaks and draws it below two fixed rows, the key help at y 0 and the game time with the
 * active dialog at y 20. The text is built anew on each draw, so it follows the scripts' state
 * without any cache to refresh.
 */
#include "imaging/scene/script_debug_overlay.h"

#include "app/sound/room_sound.h"
#include "data/string_utils.h"
#include "graphics/graphics.h"
#include "graphics/text_style.h"
#include "imaging/scene/room_gr_representation.h"
#include "lua_utils/event_manager.h"
#include "lua_utils/lua_utils.h"
#include "room/active_room.h"
#include "room/model/room.h"
#include "scripting/script_host.h"

namespace {

constexpr const char* kOverlayFont = "Graphics/Fonts/ComicSansMS12.txt";
constexpr const char* kUnderline = "~~~~~~~~~~~~~~~~~\n";
constexpr const char* kHelpLine =
    "Disabled [Ctrl-Shift-Z]  Local variables [Ctrl-Shift-X]  Global variables [Ctrl-Shift-C]  Ignored "
    "registrations [Ctrl-Shift-V]";
const CColor kTextColor{255, 255, 128, 192};
const CColor kHelpColor{255, 128, 255, 192};
const CColor kStatusColor{128, 255, 255, 192};
constexpr int kFirstLineY = 40;
constexpr int kLineHeight = 20;
constexpr int kStatusY = 20;
constexpr int kDialogX = 160;

std::string SleepersText() {
    // The check comes before the event manager is asked for, so without an initialized Lua the
    // count is simply zero.
    if (!lua_utils::is_initialized())
        return "Coroutine count: 0\n";
    const auto& sleepers = lua_utils::g_event_manager().timed_items();
    std::string text = "Coroutine count: " + std::to_string(sleepers.size()) + "\n";
    for (const auto& sleeper : sleepers)
        text += sleeper.co.get_name() + "\n";
    return text;
}

}  // namespace

std::string BuildScriptDebugText(int mode) {
    CScriptHost* host = g_ScriptHost;
    switch (mode) {
        case CScriptHost::dv_locals:
            return SleepersText() + "\nLocal variables:\n" + kUnderline + (host ? host->CallScriptSave() : "");
        case CScriptHost::dv_globals:
            // The heading is made a std::string so that + joins text; two plain character pointers
            // could not be added. Without a host the heading and underline are still returned.
            return std::string("Global variables:\n") + kUnderline + (host ? host->CallScriptSaveGlobals() : "");
        default:
            return std::string("Ignored registrations:\n") + kUnderline +
                   (host ? host->GetScriptRegistrationsText() : "");
    }
}

void CRoomGrRepresentation::DrawScriptDebug() {
    if (!g_ScriptHost || g_ScriptHost->debugViewMode == CScriptHost::dv_off)
        return;
    const std::string text = BuildScriptDebugText(g_ScriptHost->debugViewMode);
    CTextStyle style(kOverlayFont, kTextColor);
    g_Graphics->SetDrawMode(0);
    g_Graphics->SetColor(CColor(0, 0, 0, 255));
    int line = 0;
    // Empty lines use up a row too: "a\n\nb\n" puts a at y 40 and b at y 80.
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1, ++line)
        g_Graphics->DrawString(text.substr(start, end - start), &style, 0, kFirstLineY + kLineHeight * line, ta_left);
    // One style serves all the draws, so each colour holds until the next assignment and must be
    // set before its text.
    style.color = kHelpColor;
    g_Graphics->DrawString(kHelpLine, &style, 0, 0, ta_left);
    style.color = kStatusColor;
    // With no active room the representation's own room is used; if that is null as well, the time
    // shows as 0.00.
    const CRoom* active = g_ActRoom ? g_ActRoom.get() : room;
    const CRoomSound* sound = active ? active->GetRoomSound() : nullptr;
    if (sound && !sound->GetCurrentDlg().empty())
        g_Graphics->DrawString("Active dialog: " + sound->GetCurrentDlg(), &style, kDialogX, kStatusY, ta_left);
    // Room time counts hundredths of a second: 1234 is shown as 12.34.
    const int time = active ? active->GetTime() : 0;
    g_Graphics->DrawString(FormatString("GameTime: %.2f", time * 0.01), &style, 0, kStatusY, ta_left);
}
