// Running script files from disk.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "lua.h"

namespace lua_utils {

// Reads a whole file; false for an empty name, a missing or unreadable file and an empty one.
using script_reader = std::function<bool(const std::string& name, std::vector<char>& contents)>;

// A script file is a name that content gives, read as the one file reader reads such names: a regular
// file inside the game's folders, of at most kMaxScriptSourceBytes.
bool read_whole_file(const std::string& name, std::vector<char>& contents);

// The largest script source that is read. The game's longest script has some 5 KB; the limit on the
// scripts' memory does not count a source as it is read, and loading it takes several times its size
// (the text, the parser's buffers, the compiled chunk), so its bound lies far below that limit.
inline constexpr size_t kMaxScriptSourceBytes = size_t(4) << 20;

// The reader that `include` uses; starts as read_whole_file.
extern script_reader g_script_reader;

namespace internal {

// Loads and runs a file on `L`, reporting what fails. Leaves the stack as it found it.
void include_fun(lua_State* L, const std::string& name, const script_reader& reader);

// Loads a chunk, refusing precompiled ones: scripts come from packets that may be downloaded.
int load_text_chunk(lua_State* L, const char* data, size_t size, const char* chunk_name);

}  // namespace internal
}  // namespace lua_utils
