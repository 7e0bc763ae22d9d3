/*
 * Wraps the global packet manager in batch operations and builds new packets through CPacket.
 * Mounting and installing both go through g_PacketManager and return false at once when it is
 * null, while building does not touch it. The batch loops carry on after a failure and fold each
 * outcome into one bool, whereas a build reports only through the text of its log.
 */
#include "data/packet_tools.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "data/folders.h"
#include "data/packet.h"
#include "data/packet_manager.h"
#include "data/string_utils.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

CPacketTools* g_PacketTools = nullptr;

namespace {

// Mounted in this order at start; later ones override earlier ones.
const char* const kStandardPackets[] = {
    "Rooms/Rooms.q2p", "Scripts/Scripts.q2p",          "Scripts/ScriptsRooms.q2p",
    "Texts/Texts.q2p", "Sounds/Rooms/SoundsRooms.q2p", "Bonuses/Bonuses.q2p",
    "Video/Video.q2p",
};

// A campaign or mission name is one folder name.
bool IsSafeContentName(const std::string& name) {
    // The name becomes part of both the source and the output path, so it may not lead to another
    // folder. The ".." test is a plain substring search, so "v1..2" is refused too.
    return !name.empty() && name.find("..") == std::string::npos && name.find_first_of("/\\") == std::string::npos;
}

std::string CreateContentPacket(const char* sourceFolder, const char* outputFormat, const std::string& name) {
    const std::string pattern = FormatString("%s/%s/*.*", sourceFolder, name.c_str());
    const std::string output = FormatString(outputFormat, kCreatedPacketsFolder, name.c_str());
    std::ostringstream log;
    log << "Creating packet " << output << " from " << pattern << "\n";
    // The name test stands first, so a refused name never reaches CPacket::Create; the log still
    // shows both paths and then "FAILED".
    bool ok = IsSafeContentName(name) && CPacket::Create(output, pattern, log, true);
    log << (ok ? "\nOK\n" : "\nFAILED\n");
    return log.str();
}

}  // namespace

CPacketTools::CPacketTools() {
    g_PacketTools = this;
}

CPacketTools::~CPacketTools() {
    // Another instance may have registered itself since; its pointer must survive the end of this
    // one.
    if (g_PacketTools == this)
        g_PacketTools = nullptr;
}

bool CPacketTools::LoadStandardPackets() {
    if (!g_PacketManager)
        return false;
    bool all = true;
    // The load stands left of && so that it runs even after an earlier packet has failed; with the
    // operands swapped, the first failure would skip the rest.
    for (const char* packet : kStandardPackets)
        all = g_PacketManager->LoadPacket(packet, false) && all;
    return all;
}

bool CPacketTools::InstallDownloadedPackets() {
    if (!g_PacketManager)
        return false;
    bool all = true;
    for (const std::string& file : platform::ListDirectory(kDownloadedPacketsFolder, "*.q2p")) {
        const std::string source = FormatString("%s/%s", kDownloadedPacketsFolder, file.c_str());
        if (!g_PacketManager->AddPacket(source, true)) {
            // The callers go on without a result: the log is where a refused packet shows.
            std::fprintf(stderr, "packets: %s was not installed and stays where it is\n", source.c_str());
            all = false;
            continue;
        }
        MakeDirs(kInstalledPacketsFolder);
        const std::string target = FormatString("%s/%s", kInstalledPacketsFolder, file.c_str());
        std::error_code ec;
        // With the error_code form a failed move lands in ec instead of being thrown, so the loop
        // goes on to the next file.
        fs::rename(platform::ResolvePath(source), platform::ResolvePathForWriting(target), ec);
        // A packet left behind would be installed again at every visit of the custom page.
        if (ec) {
            std::fprintf(stderr, "packets: %s was installed but not moved to %s: %s\n", source.c_str(),
                         kInstalledPacketsFolder, ec.message().c_str());
            all = false;
        }
    }
    return all;
}

std::string CPacketTools::CreateCampaignPacket(const std::string& name) {
    return CreateContentPacket(kCampaignsFolder, "%s/campaign_%s.q2p", name);
}

std::string CPacketTools::CreateMissionPacket(const std::string& name) {
    return CreateContentPacket(kMissionsFolder, "%s/mission_%s.q2p", name);
}
