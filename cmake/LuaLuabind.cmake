# Lua 5.1 and luabind, compiled as C++ from Debian's source packages.
# The sources are fetched once per build folder (see tools/fetch-lua-sources.sh).

set(QP2_THIRD_PARTY_DIR "${CMAKE_BINARY_DIR}/third_party")
if(NOT EXISTS "${QP2_THIRD_PARTY_DIR}/lua5.1/src/lua.h" OR NOT EXISTS "${QP2_THIRD_PARTY_DIR}/luabind/src/class.cpp")
    message(STATUS "Fetching the Lua 5.1 and luabind source packages")
    execute_process(
        COMMAND "${PROJECT_SOURCE_DIR}/tools/fetch-lua-sources.sh" "${QP2_THIRD_PARTY_DIR}"
        RESULT_VARIABLE fetch_result)
    if(NOT fetch_result EQUAL 0)
        message(FATAL_ERROR "Could not fetch the source packages of Lua 5.1 and luabind "
                            "(needs dpkg-dev and access to Debian's source package lists).")
    endif()
endif()

set(LUA_SRC_DIR "${QP2_THIRD_PARTY_DIR}/lua5.1/src")

# Edits a fetched Lua source once: each EDIT is "from@@to"; MARKER is a word that only the edited text holds.
function(qp2_edit_lua_source file marker)
    file(READ "${LUA_SRC_DIR}/${file}" text)
    string(FIND "${text}" "${marker}" marker_at)
    if(NOT marker_at EQUAL -1)
        return()
    endif()
    math(EXPR last "${ARGC} - 1")
    foreach(index RANGE 2 ${last})
        set(edit "${ARGV${index}}")
        string(FIND "${edit}" "@@" bar)
        string(SUBSTRING "${edit}" 0 ${bar} from)
        math(EXPR after "${bar} + 2")
        string(SUBSTRING "${edit}" ${after} -1 to)
        string(FIND "${text}" "${from}" from_at)
        if(from_at EQUAL -1)
            message(FATAL_ERROR "${file} of Lua is not the one this build knows")
        endif()
        string(REPLACE "${from}" "${to}" text "${text}")
    endforeach()
    file(WRITE "${LUA_SRC_DIR}/${file}" "${text}")
endfunction()


# luabind places objects that need 16-byte alignment in Lua's userdata blocks, which Lua aligns for a
# double only: widen the alignment type, as luaconf.h itself suggests for such systems.
file(READ "${LUA_SRC_DIR}/luaconf.h" luaconf_text)
string(REPLACE "union { double u; void *s; long l; }" "union { double u; void *s; long l; long double ld; }"
       luaconf_patched "${luaconf_text}")
if(NOT luaconf_patched STREQUAL luaconf_text)
    file(WRITE "${LUA_SRC_DIR}/luaconf.h" "${luaconf_patched}")
endif()
set(LUABIND_DIR "${QP2_THIRD_PARTY_DIR}/luabind")

# The pattern matcher runs in C, where the instruction hook that ends runaway scripts never fires: each
# step of it reports to the script runtime's budget through this function pointer.
file(READ "${LUA_SRC_DIR}/lstrlib.c" lstrlib_text)
string(FIND "${lstrlib_text}" "qp2_lua_match_step" lstrlib_patched_at)
if(lstrlib_patched_at EQUAL -1)
    string(REPLACE "static const char *match (MatchState *ms, const char *s, const char *p);"
           "void (*qp2_lua_match_step)(lua_State *L) = 0;\nstatic const char *match (MatchState *ms, const char *s, const char *p);"
           lstrlib_patched "${lstrlib_text}")
    # The matcher's recursion is counted as well: each level is a C frame, and a pattern such as a
    # million "a?" would otherwise overflow the stack. The count is kept by a guard so that an error
    # thrown from a deeper level still brings it back.
    string(REPLACE "static const char *match (MatchState *ms, const char *s, const char *p) {\n  init: /*"
           "int qp2_lua_match_depth = 0;\nstatic const char *match_level (MatchState *ms, const char *s, const char *p);\nstatic const char *match (MatchState *ms, const char *s, const char *p) {\n  struct depth_guard { depth_guard () { ++qp2_lua_match_depth; } ~depth_guard () { --qp2_lua_match_depth; } } guard;\n  return match_level(ms, s, p);\n}\nstatic const char *match_level (MatchState *ms, const char *s, const char *p) {\n  init: if (qp2_lua_match_step) qp2_lua_match_step(ms->L); /*"
           lstrlib_patched "${lstrlib_patched}")
    string(FIND "${lstrlib_patched}" "init: if (qp2_lua_match_step)" lstrlib_step_at)
    if(lstrlib_step_at EQUAL -1)
        message(FATAL_ERROR "The pattern matcher of Lua's string library is not the one this build knows")
    endif()
    file(WRITE "${LUA_SRC_DIR}/lstrlib.c" "${lstrlib_patched}")
endif()

# The rest of the matcher's work, beyond its steps: the bytes that a repetition or a balance scans, the
# classes it reads and the captures it compares, reported in lots through a second function pointer, so
# that no single step can run long unseen. A plain search runs in linear time (the C library's two-way
# search) instead of comparing the needle at every place where its first byte occurs.
qp2_edit_lua_source(lstrlib.c qp2_lua_match_work
    "void (*qp2_lua_match_step)(lua_State *L) = 0;\n@@void (*qp2_lua_match_step)(lua_State *L) = 0;\nvoid (*qp2_lua_match_work)(lua_State *L, size_t units) = 0;\nstatic size_t qp2_match_pending = 0;\n#define QP2_MATCH_WORK(ms, n) do { qp2_match_pending += (size_t)(n); if (qp2_match_pending >= 1024) { size_t qp2_units = qp2_match_pending; qp2_match_pending = 0; if (qp2_lua_match_work) qp2_lua_match_work((ms)->L, qp2_units); } } while (0)\n"
    "    while (++s < ms->src_end) {\n      if (*s == e) {@@    while (++s < ms->src_end) {\n      QP2_MATCH_WORK(ms, 1);\n      if (*s == e) {"
    "  while ((s+i)<ms->src_end && singlematch(uchar(*(s+i)), p, ep))\n    i++;@@  while ((s+i)<ms->src_end && singlematch(uchar(*(s+i)), p, ep)) {\n    i++;\n    QP2_MATCH_WORK(ms, ep - p);\n  }"
    "    else if (s<ms->src_end && singlematch(uchar(*s), p, ep))\n      s++;@@    else if (s<ms->src_end && singlematch(uchar(*s), p, ep)) {\n      QP2_MATCH_WORK(ms, ep - p);\n      s++;\n    }"
    "  len = ms->capture[l].len;\n@@  len = ms->capture[l].len;\n  QP2_MATCH_WORK(ms, (size_t)(ms->src_end-s) >= len ? len : 0);\n"
    "          ep = classend(ms, p);  /* points to what is next */\n@@          ep = classend(ms, p);  /* points to what is next */\n          QP2_MATCH_WORK(ms, ep - p);\n"
    "      const char *ep = classend(ms, p);  /* points to what is next */\n@@      const char *ep = classend(ms, p);  /* points to what is next */\n      QP2_MATCH_WORK(ms, ep - p);\n"
    "  if (l2 == 0) return s1;  /* empty strings are everywhere */\n@@  return (const char *)memmem(s1, l1, s2, l2);\n  if (l2 == 0) return s1;  /* empty strings are everywhere */\n")

# A finaliser (__gc) is a script like any other: it runs with the count hook on, through a function of
# the script runtime that gives it the budget of the call it runs in and catches its errors, instead of
# with hooks off and its errors thrown from whatever allocation started the collection.
qp2_edit_lua_source(lgc.c qp2_lua_run_finalizer
    "static void GCTM (lua_State *L) {@@void (*qp2_lua_run_finalizer)(lua_State *L) = 0;\nstatic void GCTM (lua_State *L) {"
    "    L->allowhook = 0;  /* stop debug hooks during GC tag method */@@    L->allowhook = 1;  /* finalisers are counted like any script */"
    "    luaD_call(L, L->top - 2, 0);\n    L->allowhook = oldah;@@    if (qp2_lua_run_finalizer) qp2_lua_run_finalizer(L);\n    else luaD_call(L, L->top - 2, 0);\n    L->allowhook = oldah;")

# The count hook of a thread fires every so many instructions; a single instruction (a comparison or a
# concatenation of long strings) can take long. Another thread of the process can ask for the hook at
# the next instruction of whichever coroutine runs, through this flag.
qp2_edit_lua_source(lvm.c qp2_lua_interrupt
    "#include <stdio.h>\n@@#include <atomic>\n#include <stdio.h>\n"
    "#include \"lvm.h\"\n@@#include \"lvm.h\"\n\nstd::atomic<bool> qp2_lua_interrupt(false);\nstatic inline bool qp2_lua_interrupted (lua_State *L) {\n  if (!qp2_lua_interrupt.load(std::memory_order_relaxed)) return false;\n  L->hookcount = 0;  /* the count hook runs at once */\n  return true;\n}\n"
    "        (--L->hookcount == 0 || L->hookmask & LUA_MASKLINE)) {@@        (--L->hookcount == 0 || qp2_lua_interrupted(L) || L->hookmask & LUA_MASKLINE)) {")

file(GLOB lua_sources "${LUA_SRC_DIR}/l*.c")
list(REMOVE_ITEM lua_sources "${LUA_SRC_DIR}/lua.c" "${LUA_SRC_DIR}/luac.c")
file(GLOB luabind_sources "${LUABIND_DIR}/src/*.cpp")

set(LUABIND_NO_ERROR_CHECKING OFF)
set(LUABIND_NO_EXCEPTIONS OFF)
set(LUABIND_CPLUSPLUS_LUA ON)
set(LUABIND_USE_NOEXCEPT ON)
set(LUABIND_NOT_THREADSAFE OFF)
set(LUABIND_DYNAMIC_LINK OFF)
set(LUABIND_NO_SCOPED_ENUM OFF)
configure_file("${LUABIND_DIR}/build_information.hpp.cmake_in"
               "${QP2_THIRD_PARTY_DIR}/generated/luabind/build_information.hpp")

# Debian's luaconf.h names the multiarch triplet for its module search path. Written only when its text
# changes: nearly every object includes it, so a new time stamp at each configure would rebuild them all.
file(CONFIGURE OUTPUT "${QP2_THIRD_PARTY_DIR}/generated/lua5.1-deb-multiarch.h"
     CONTENT "#define DEB_HOST_MULTIARCH \"${CMAKE_LIBRARY_ARCHITECTURE}\"\n")

# Lua's C sources are compiled as C++ so that errors unwind with exceptions and run destructors.
set_source_files_properties(${lua_sources} PROPERTIES LANGUAGE CXX)

add_library(qp2_lua STATIC ${lua_sources} ${luabind_sources})
set_target_properties(qp2_lua PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_CLANG_TIDY "")
target_compile_definitions(qp2_lua PUBLIC LUA_USE_POSIX BOOST_BIND_GLOBAL_PLACEHOLDERS)
target_include_directories(qp2_lua SYSTEM PUBLIC
    "${LUA_SRC_DIR}" "${LUABIND_DIR}" "${QP2_THIRD_PARTY_DIR}/generated")
# Lua's internal headers (lobject.h, lstate.h, ...) are reached through this path, by the persistence code only.
set(QP2_LUA_INTERNAL_INCLUDE "${LUA_SRC_DIR}" CACHE INTERNAL "")
target_compile_options(qp2_lua PRIVATE -w)
target_link_libraries(qp2_lua PUBLIC Boost::boost m dl)
