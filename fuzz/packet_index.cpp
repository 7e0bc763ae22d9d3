// The index record of a packet, as it stands once deciphered.
#include <cstdlib>
#include <memory>
#include <string>

#include "data/packet.h"
#include "fuzz_bodies.h"

namespace fuzz {

namespace {

// The size of the packet the blobs must lie in.
constexpr uint64_t kPacketSize = 1 << 20;

}  // namespace

int PacketIndex(const uint8_t* data, size_t size) {
    std::unique_ptr<CPacketDir> tree = CPacketDir::FromIndex(AsText(data, size), nullptr, kPacketSize);
    if (!tree)
        return 0;
    tree->HasSafeNames();
    tree->CountFiles();
    // An index that was accepted is written back to the same tree.
    std::string written;
    tree->WriteIndex(written);
    std::unique_ptr<CPacketDir> again = CPacketDir::FromIndex(written, nullptr, kPacketSize);
    std::string rewritten;
    if (again)
        again->WriteIndex(rewritten);
    if (!again || rewritten != written)
        std::abort();
    return 0;
}

}  // namespace fuzz
