// Running script files from disk.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lua.h"

namespace lua_utils {

// Reads a whole file; false for an empty name, a missing or unreadable file and an empty one.
using script_reader = std::function<bool(const std::string& name, std::vector<char>& contents)>;

bool read_whole_file(const std::string& name, std::vector<char>& contents);

// The reader that `include` uses; starts as read_whole_file.
extern script_reader g_script_reader;

namespace internal {

// Loads and runs a file on `L`, reporting what fails. Leaves the stack as it found it.
void include_fun(lua_State* L, const std::string& name, const script_reader& reader);

// Loads a chunk, refusing precompiled ones: scripts come from packets that may be downloaded.
int load_text_chunk(lua_State* L, const char* data, size_t size, const char* chunk_name);

}  // namespace internal
}  // namespace lua_utils
