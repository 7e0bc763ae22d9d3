/*
 * Turns an image name into a caller-owned CImage: a name the packet manager knows is read and
 * decoded in memory, and other names go through CImage::Load.
 */
#include <optional>

#include "data/packet_manager.h"
#include "graphics/image.h"

CImage* CImage::GetImageFromPacket(const std::string& name, bool flag, platform::ENameOrigin origin) {
    if (!g_PacketManager || !g_PacketManager->FileExists(name)) {
        auto image = std::make_unique<CImage>();
        return image->Load(name, flag, origin) ? image.release() : nullptr;
    }
    // Decoded straight from the packed bytes: no temporary file that another process could replace.
    std::optional<std::string> bytes = g_PacketManager->ReadFile(name);
    // A packed name that fails to read or decode gives null; the disk is not tried instead.
    if (!bytes)
        return nullptr;
    std::unique_ptr<Sexy::MemoryImage> decoded = Sexy::DecodeImage(bytes->data(), bytes->size());
    if (!decoded)
        return nullptr;
    auto image = std::make_unique<CImage>();
    image->Adopt(std::move(decoded));
    return image.release();
}
