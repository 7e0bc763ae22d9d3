// What room objects do for the scripts: order chains, the end of animation states and the set-up
// of each object's script.
#include <cctype>

#include "graphics/representation/gr_representation.h"
#include "room/model/critter.h"
#include "room/model/room.h"
#include "scripting/script_host.h"

namespace {

// Ticks an order chain waits for each unit of its digit.
constexpr int kOrderWaitUnit = 25;

bool IsAnimating(const CGrRepresentation& repres, int time) {
    return repres.animEndTime > time;
}

int OrderDirection(char command) {
    switch (command) {
        case 'l':
            return dir_left;
        case 'r':
            return dir_right;
        case 'u':
            return dir_up;
        case 'd':
            return dir_down;
        default:
            return dir_none;
    }
}

bool IsIdentifier(std::string_view part) {
    if (part.empty() || std::isdigit(static_cast<unsigned char>(part[0])))
        return false;
    for (char c : part)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

}  // namespace

std::string GetFileBaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < start)
        return path.substr(start);
    return path.substr(start, dot - start);
}

bool IsScriptGlobalPath(const std::string& name) {
    size_t start = 0;
    while (true) {
        const size_t dot = name.find('.', start);
        const std::string_view part =
            std::string_view(name).substr(start, dot == std::string::npos ? dot : dot - start);
        if (!IsIdentifier(part))
            return false;
        if (dot == std::string::npos)
            return true;
        start = dot + 1;
    }
}

void CRoomObject::RunOrderChain(int time) {
    if (IsAnimating(*grRepres, time))
        return;
    while (!orderChain.empty()) {
        if (orderWait > 0) {
            --orderWait;
            return;
        }
        const char command = orderChain.front();
        orderChain.erase(orderChain.begin());
        if (command >= '1' && command <= '9') {
            orderDigit = command - '0';
        } else if (command == '-') {
            orderWait = orderDigit * kOrderWaitUnit;
        } else if (const int dir = OrderDirection(command); dir != dir_none) {
            if (CCritter* critter = AsCritter())
                room->CritterMoveAttempt(critter, dir, false, false);
        }
        if (IsAnimating(*grRepres, time))
            return;
    }
}

void CRoomObject::EndAnimStateIfDue(int time) {
    const int state = grRepres->animState;
    if (state == as_none || state == as_looking_at_player || state == as_looking_at_bg)
        return;
    if (time >= grRepres->animEndTime)
        grRepres->StartAnimStateDir(as_none, dir_none, 0, time);
}

void CRoomObject::InitScript() {
    if (!g_ScriptHost)
        return;
    // The name becomes a global by assignment; it is never run as script text.
    if (IsScriptGlobalPath(name))
        g_ScriptHost->SetGlobalNumber(name, double(index));
    if (!scriptFileName.empty()) {
        g_ScriptHost->LoadScript(scriptFileName, false);
        g_ScriptHost->CallScriptFunction(GetFileBaseName(scriptFileName), {double(index)}, nullptr);
    }
}
