/*
 * Writes the two managers as Boost binary archives into strings and reads them back from memory.
 * Both loading paths go through one helper, which checks the opening bytes before Boost parses
 * anything. Timed data is read into a separate manager that is returned, while event data goes
 * straight into the global manager, with merging switched on around the load when asked for.
 */
#include "lua_utils/runtime_archive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/device/back_inserter.hpp>
#include <boost/iostreams/stream.hpp>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "lua_utils/lua_utils.h"

namespace lua_utils {
namespace {

// An archive opens with the length of its signature and the signature. The reader would take that
// length from damaged bytes and reserve as much, so the opening is checked first.
void check_signature(const char* data, size_t size) {
    constexpr std::string_view kSignature = "serialization::archive";
    uint64_t length = 0;
    // With an 8-byte length and the 22 characters of the signature, fewer than 30 bytes are
    // refused here, which keeps the copy and the comparison below inside the buffer.
    if (size < sizeof length + kSignature.size())
        throw std::runtime_error("archive too short");
    std::memcpy(&length, data, sizeof length);
    if (length != kSignature.size() || std::string_view(data + sizeof length, kSignature.size()) != kSignature)
        throw std::runtime_error("not an archive");
}

template <typename Manager>
void load(Manager& manager, const char* data, size_t size) {
    check_signature(data, size);
    boost::iostreams::stream<boost::iostreams::array_source> stream(data, size);
    boost::archive::binary_iarchive archive(stream);
    archive >> manager;
}

}  // namespace

template <typename Manager>
std::string save_manager(const Manager& manager) {
    std::string bytes;
    {
        // The inner scope destroys the archive and then the stream before the return, which
        // flushes buffered output; read any earlier, bytes could lack its tail.
        boost::iostreams::stream<boost::iostreams::back_insert_device<std::string>> stream(bytes);
        boost::archive::binary_oarchive archive(stream);
        archive << manager;
    }
    return bytes;
}

template std::string save_manager(const timed_manager& manager);
template std::string save_manager(const event_manager& manager);

std::string save_timed_manager() {
    return save_manager(g_timed_manager());
}

std::string save_event_manager() {
    return save_manager(g_event_manager());
}

timed_manager read_timed_manager(const char* data, size_t size) {
    timed_manager manager(get_state());
    load(manager, data, size);
    return manager;
}

void load_event_manager(const char* data, size_t size) {
    load(g_event_manager(), data, size);
}

void merge_event_manager(const char* data, size_t size, uint32_t threshold) {
    event_manager& manager = g_event_manager();
    manager.set_merge_on_load(true, threshold);
    try {
        load(manager, data, size);
    } catch (...) {
        // The merge setting belongs to the global manager and outlives this call, so it is cleared
        // on failure too; otherwise a later plain load would still merge.
        manager.set_merge_on_load(false, 0);
        throw;
    }
    manager.set_merge_on_load(false, 0);
}

}  // namespace lua_utils
