/*
 * Runs script files on a Lua state: a reader fills a byte buffer, load_text_chunk compiles it as
 * source, and include_fun calls the chunk with no arguments and drops its results. The two public
 * functions differ only in the reader they pass, and both need g_state to be set. A file that
 * cannot be read, compiled or run ends in a report and a plain return, so callers get no result to
 * check.
 */
#include "lua_utils/include.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "lauxlib.h"
#include "lua_utils/assert.h"
#include "lua_utils/error_text.h"
#include "lua_utils/lua_utils.h"
#include "lua_utils/script_limits.h"

namespace lua_utils {

script_reader g_script_reader = read_whole_file;

bool read_whole_file(const std::string& name, std::vector<char>& contents) {
    // Only a regular file: opening a named pipe or a device waits for whoever writes to it.
    std::error_code error;
    if (name.empty() || !std::filesystem::is_regular_file(name, error))
        return false;
    std::ifstream file(name, std::ios::binary);
    if (!file)
        return false;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, which must not reach the cast to size_t below. A size of 0 makes
    // an empty file count as unreadable.
    if (size <= 0)
        return false;
    contents.resize(static_cast<size_t>(size));
    file.read(contents.data(), size);
    return file.gcount() == size;
}

namespace internal {

int load_text_chunk(lua_State* L, const char* data, size_t size, const char* chunk_name) {
    // Compiled chunks start with LUA_SIGNATURE, so the first byte decides. The refusal leaves one
    // message and an error code, as luaL_loadbuffer does on failure, and callers treat both alike.
    if (size > 0 && data[0] == LUA_SIGNATURE[0]) {
        lua_pushfstring(L, "%s: precompiled chunks are not accepted", chunk_name);
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(L, data, size, chunk_name);
}

void include_fun(lua_State* L, const std::string& name, const script_reader& reader) {
    std::vector<char> contents;
    if (!reader || !reader(name, contents)) {
        LU_REPORT("lua_utils::internal::include_fun", "(success)",
                  format_message("Unable to load the script file \"%1%\".", name));
        return;
    }
    if (!lua_checkstack(L, LUA_MINSTACK)) {
        LU_REPORT("lua_utils::internal::include_fun", "lua_checkstack(L)", "The script stack is full.");
        return;
    }
    const int top = lua_gettop(L);
    int result = 0;
    {
        const script_call call(name);
        result = load_text_chunk(L, contents.data(), contents.size(), name.c_str());
        if (result == 0)
            result = lua_pcall(L, 0, 0, 0);
    }
    // A failed load and a failed call both leave their message on top of the stack, so one report
    // serves both.
    if (result != 0)
        LU_REPORT("lua_utils::internal::include_fun", "res == 0",
                  format_message("%1% unknown error: %2%", name, error_text(L, -1)));
    lua_settop(L, top);
}

}  // namespace internal

void include(const std::string& file) {
    if (!g_state) {
        LU_REPORT("lua_utils::include", "(L)", "");
        return;
    }
    internal::include_fun(g_state, file, g_script_reader);
}

void include_std(const std::string& file) {
    if (!g_state) {
        LU_REPORT("lua_utils::include_std", "(L)", "");
        return;
    }
    internal::include_fun(g_state, file, read_whole_file);
}

}  // namespace lua_utils
