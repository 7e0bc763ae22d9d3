// The game-level packet operations: mounting the standard packets at start, installing downloaded
// custom packets, and building campaign and mission packets for the editor.
#pragma once

#include <string>

class CPacketTools {
public:
    // Registers itself as g_PacketTools; the owner (the application) keeps it alive.
    CPacketTools();
    ~CPacketTools();
    CPacketTools(const CPacketTools&) = delete;
    CPacketTools& operator=(const CPacketTools&) = delete;

    // Mounts the seven standard packets in order; all are tried, true only when all loaded.
    bool LoadStandardPackets();
    // Installs every packet waiting in "Custom/DownloadedPackets", in natural order (base, patch1,
    // patch2, patch10), and moves each installed one to "Custom/InstalledPackets". True only when all
    // were installed and moved; a packet that fails stays where it is, and a failed move is logged.
    bool InstallDownloadedPackets();
    // Builds "Custom/CreatedPackets/campaign_<name>.q2p" from "Custom/Campaigns/<name>" (missions
    // alike) and returns the log, ending in "OK" or "FAILED". A name with "..", "/" or "\" fails.
    std::string CreateCampaignPacket(const std::string& name);
    std::string CreateMissionPacket(const std::string& name);
};

extern CPacketTools* g_PacketTools;

// Where the custom packets live.
inline constexpr char kDownloadedPacketsFolder[] = "Custom/DownloadedPackets";
inline constexpr char kInstalledPacketsFolder[] = "Custom/InstalledPackets";
inline constexpr char kCreatedPacketsFolder[] = "Custom/CreatedPackets";
inline constexpr char kCampaignsFolder[] = "Custom/Campaigns";
inline constexpr char kMissionsFolder[] = "Custom/Missions";
