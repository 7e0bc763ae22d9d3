// Writing values. The reference table (stack position 2) maps every value written so far to its
// reference number, so shared objects and cycles are written once.
#include <cstring>
#include <new>
#include <string>

#include "lauxlib.h"
#include "scripting/persistence/format.h"
#include "scripting/persistence/lua_internals.h"
#include "scripting/persistence/persistence.h"

namespace {

using namespace persistence_format;

// Turns a Lua value and everything reachable from it into a stream of bytes. persist_root builds
// the table of references and starts persist_value, which writes a reference, a permanent's key or
// a new record, and hands composite types to functions that call it again for their parts. The
// writing functions expect their value on top of the stack and leave it there. They share one
// persist_info, which numbers the records, counts the nesting and gathers the output. The order of
// fields is the format itself: the reader consumes them in exactly this sequence.
constexpr int kPermanents = 1;
constexpr int kReferences = 2;
constexpr size_t kFlushSize = 4096;

class persist_info {
public:
    persist_info(lua_State* L, lua_Writer writer, void* data) : L(L), writer_(writer), data_(data) {}

    void write_int(int32_t value) { write_u32(static_cast<uint32_t>(value)); }
    // Sizes take four bytes in the stream, so a larger one is an error instead of being cut to its
    // low 32 bits.
    void write_size(size_t value) {
        if (value > 0xFFFFFFFFu)
            luaL_error(L, "a size too large for the saved form");
        write_u32(static_cast<uint32_t>(value));
    }
    // Shifting fixes the byte order whatever the machine's own is: 0x01020304 goes out as 04 03 02
    // 01.
    void write_u32(uint32_t value) {
        const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                               static_cast<char>(value >> 24)};
        write(bytes, 4);
    }
    void write_byte(uint8_t value) { write(reinterpret_cast<const char*>(&value), 1); }
    // The bit pattern is kept exactly, low half first: 1.0 is 0x3FF0000000000000, so four zero
    // bytes come before 00 00 F0 3F.
    void write_double(double value) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        write_u32(static_cast<uint32_t>(bits));
        write_u32(static_cast<uint32_t>(bits >> 32));
    }
    // The limit is tested after appending, so a block may exceed it: 4000 waiting bytes plus 200
    // more go to the writer as one block of 4200. Whatever stays below the limit waits for the
    // final flush.
    void write(const char* bytes, size_t size) {
        buffer_.append(bytes, size);
        if (buffer_.size() >= kFlushSize)
            flush();
    }
    void flush() {
        if (buffer_.empty())
            return;
        if (writer_(L, buffer_.data(), buffer_.size(), data_) != 0)
            luaL_error(L, "the persisted bytes could not be written");
        buffer_.clear();
    }

    lua_State* const L;
    // Raised before use, so the first record is number 1 and 0 stays free to mean nil.
    int counter = 0;
    int depth = 0;

private:
    lua_Writer writer_;
    void* data_;
    std::string buffer_;
};

void persist_value(persist_info& pi);

// Pushes an internal object (a prototype or an upvalue) as a stack value.
void push_internal(lua_State* L, GCObject* object, int type) {
    // Growing the stack can move it, so L->top is read only after this call. The fields are then
    // set by hand because Lua's API has no push for these internal types.
    luaL_checkstack(L, 1, "persisting");
    L->top->value.gc = object;
    L->top->tt = type;
    L->top++;
}

// Reference number 0 stands for nil. The same pair also closes the fields of a table and the open
// upvalues of a coroutine.
void persist_nil(persist_info& pi) {
    pi.write_int(kReferenceOrNil);
    pi.write_int(0);
}

// The "__persist" protocol. Returns true when the restorer form was written.
bool persist_special(persist_info& pi, bool literal_by_default) {
    lua_State* L = pi.L;
    auto literal_or_refuse = [&] {
        // Tables may be written field by field without asking, whereas full userdata need a
        // metatable that allows it.
        if (!literal_by_default)
            luaL_error(L, "Type not literally persistable by default");
        pi.write_int(kLiteral);
        return false;
    };
    if (!lua_getmetatable(L, -1))
        return literal_or_refuse();
    lua_pushliteral(L, "__persist");
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 2);
        return literal_or_refuse();
    }
    if (lua_isboolean(L, -1)) {
        const bool allowed = lua_toboolean(L, -1) != 0;
        lua_pop(L, 2);
        if (!allowed)
            luaL_error(L, "Metatable forbade persistence");
        pi.write_int(kLiteral);
        return false;
    }
    if (!lua_isfunction(L, -1))
        luaL_error(L, "__persist not nil, boolean, or function");
    // The stack is value, metatable, __persist, so -3 is the value, passed as the only argument.
    // The call leaves value, metatable, restorer, and the final pop of two brings the value back
    // to the top.
    lua_pushvalue(L, -3);
    lua_call(L, 1, 1);
    if (!lua_isfunction(L, -1))
        luaL_error(L, "__persist function did not return a function");
    pi.write_int(kRestorer);
    persist_value(pi);
    lua_pop(L, 2);
    return true;
}

void persist_metatable(persist_info& pi) {
    if (!lua_getmetatable(pi.L, -1))
        lua_pushnil(pi.L);
    persist_value(pi);
    lua_pop(pi.L, 1);
}

void persist_table(persist_info& pi) {
    lua_State* L = pi.L;
    if (persist_special(pi, true))
        return;
    persist_metatable(pi);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // The key is copied above the value to be written first; after both pops the original key
        // is on top again, as lua_next requires.
        lua_pushvalue(L, -2);
        persist_value(pi);
        lua_pop(L, 1);
        persist_value(pi);
        lua_pop(L, 1);
    }
    // Nil cannot be a table key, so a nil in the key's place marks the end without a count.
    persist_nil(pi);
}

void persist_userdata(persist_info& pi) {
    lua_State* L = pi.L;
    if (persist_special(pi, false))
        return;
    // Reached only when __persist is true. The block is written byte for byte, so an address
    // inside it would be saved as a mere number.
    const size_t size = lua_objlen(L, -1);
    pi.write_size(size);
    pi.write(static_cast<const char*>(lua_touserdata(L, -1)), size);
    persist_metatable(pi);
}

void persist_function(persist_info& pi) {
    lua_State* L = pi.L;
    Closure* closure = clvalue(L->top - 1);
    if (closure->c.isC)
        luaL_error(L, "Attempt to persist a C function");
    Proto* proto = closure->l.p;
    // The count comes first because the reader must allocate the closure before it reads anything
    // that may refer back to it.
    pi.write_byte(proto->nups);
    push_internal(L, obj2gco(proto), LUA_TPROTO);
    persist_value(pi);
    lua_pop(L, 1);
    for (int i = 0; i < proto->nups; ++i) {
        // Upvalues are records with numbers of their own. Two closures that share a variable write
        // it once, and the second refers to it, so they still share it after reading.
        push_internal(L, obj2gco(closure->l.upvals[i]), LUA_TUPVAL);
        persist_value(pi);
        lua_pop(L, 1);
    }
    // The usual environment, the global table, is written as nil. That keeps the globals out of
    // the stream and ties the function to those of the state that reads it.
    if (closure->l.env == hvalue(gt(L))) {
        persist_nil(pi);
    } else {
        luaL_checkstack(L, 1, "persisting");
        sethvalue(L, L->top, closure->l.env);
        L->top++;
        persist_value(pi);
        lua_pop(L, 1);
    }
}

// Line information, names of locals and the source name are not written, so a restored function
// has none. The four bytes at the end follow the code, as the reader expects.
void persist_prototype(persist_info& pi) {
    lua_State* L = pi.L;
    Proto* proto = gco2p(gcvalue(L->top - 1));
    pi.write_int(proto->sizek);
    for (int i = 0; i < proto->sizek; ++i) {
        luaL_checkstack(L, 1, "persisting");
        setobj2s(L, L->top, &proto->k[i]);
        L->top++;
        persist_value(pi);
        lua_pop(L, 1);
    }
    pi.write_int(proto->sizep);
    for (int i = 0; i < proto->sizep; ++i) {
        push_internal(L, obj2gco(proto->p[i]), LUA_TPROTO);
        persist_value(pi);
        lua_pop(L, 1);
    }
    pi.write_int(proto->sizecode);
    for (int i = 0; i < proto->sizecode; ++i)
        pi.write_u32(proto->code[i]);
    pi.write_byte(proto->nups);
    pi.write_byte(proto->numparams);
    pi.write_byte(proto->is_vararg);
    pi.write_byte(proto->maxstacksize);
}

void persist_upvalue(persist_info& pi) {
    lua_State* L = pi.L;
    UpVal* upvalue = gco2uv(gcvalue(L->top - 1));
    luaL_checkstack(L, 1, "persisting");
    setobj2s(L, L->top, upvalue->v);
    L->top++;
    persist_value(pi);
    lua_pop(L, 1);
}

size_t slot_offset(lua_State* thread, StkId slot) {
    return static_cast<size_t>(slot - thread->stack);
}

void persist_thread(persist_info& pi) {
    lua_State* L = pi.L;
    lua_State* thread = thvalue(L->top - 1);
    if (thread == L)
        luaL_error(L, "Can't persist currently running thread");

    // The slots go onto our stack from the top down, so that the first slot is written first.
    const size_t slots = slot_offset(thread, thread->top);
    if (slots > static_cast<size_t>(LUAI_MAXCSTACK) || !lua_checkstack(L, static_cast<int>(slots) + 1))
        luaL_error(L, "the stack of a coroutine is too large to persist");
    for (size_t i = slots; i-- > 0;) {
        setobj2s(L, L->top, thread->stack + i);
        L->top++;
    }
    pi.write_size(slots);
    for (size_t i = 0; i < slots; ++i) {
        persist_value(pi);
        lua_pop(L, 1);
    }

    // The difference counts the frames above the base one: with ci two records above base_ci, 3 is
    // written.
    pi.write_size(static_cast<size_t>(thread->ci - thread->base_ci) + 1);
    for (CallInfo* ci = thread->base_ci; ci <= thread->ci; ++ci) {
        // Frames are saved as distances from the start of the stack, since addresses mean nothing
        // in another run.
        pi.write_size(slot_offset(thread, ci->base));
        pi.write_size(slot_offset(thread, ci->func));
        pi.write_size(slot_offset(thread, ci->top));
        // The base frame's count of results is never set by Lua.
        pi.write_int(ci == thread->base_ci ? 0 : ci->nresults);
        size_t pc = 0;
        if (ci != thread->base_ci && isLua(ci)) {
            // Lua keeps the current frame's position in the thread and that of suspended callers
            // in their own records. C frames and the base frame have no Lua code to point into and
            // write 0.
            const Instruction* saved = ci == thread->ci ? thread->savedpc : ci->savedpc;
            pc = static_cast<size_t>(saved - ci_func(ci)->l.p->code);
        }
        pi.write_size(pc);
    }

    pi.write_byte(thread->status);
    pi.write_size(slot_offset(thread, thread->base));
    pi.write_size(slot_offset(thread, thread->top));
    pi.write_int(static_cast<int32_t>(thread->errfunc));

    // These upvalues still point into this stack. Each is followed by its slot, so that the reader
    // can tie closure and coroutine to the same variable again.
    for (GCObject* open = thread->openupval; open != nullptr; open = open->gch.next) {
        UpVal* upvalue = gco2uv(open);
        push_internal(L, open, LUA_TUPVAL);
        persist_value(pi);
        lua_pop(L, 1);
        pi.write_size(slot_offset(thread, upvalue->v));
    }
    persist_nil(pi);
}

// A table t with t.self = t, numbered 1, shows the layout: 1, 1, 5 for a new table, 0 for literal,
// 0 0 for no metatable, then 1, 2, 4, 4 and the text of the key, 0 1 for the table itself, and 0 0
// as the end.
void persist_value(persist_info& pi) {
    lua_State* L = pi.L;
    if (++pi.depth > kMaxDepth)
        luaL_error(L, "values nested too deeply to persist");
    luaL_checkstack(L, 4, "persisting");

    if (lua_isnil(L, -1)) {
        persist_nil(pi);
        --pi.depth;
        return;
    }
    lua_pushvalue(L, -1);
    lua_rawget(L, kReferences);
    if (!lua_isnil(L, -1)) {
        pi.write_int(kReferenceOrNil);
        pi.write_int(static_cast<int32_t>(lua_tointeger(L, -1)));
        lua_pop(L, 1);
        --pi.depth;
        return;
    }
    lua_pop(L, 1);

    pi.write_int(kNewValue);
    // The number is entered before the contents are written; otherwise a cycle would recurse until
    // the depth limit stopped it.
    ++pi.counter;
    lua_pushvalue(L, -1);
    lua_pushinteger(L, pi.counter);
    lua_rawset(L, kReferences);
    pi.write_int(pi.counter);

    lua_pushvalue(L, -1);
    lua_rawget(L, kPermanents);
    if (!lua_isnil(L, -1)) {
        pi.write_int(kPermanent);
        // The key found in the permanents takes the object's place, and nothing inside the object
        // is visited. The reader needs a table that maps this key back to a value.
        persist_value(pi);
        lua_pop(L, 1);
        --pi.depth;
        return;
    }
    lua_pop(L, 1);

    const int type = ttype(L->top - 1);
    pi.write_int(type);
    switch (type) {
        case LUA_TBOOLEAN:
            pi.write_int(lua_toboolean(L, -1));
            break;
        case LUA_TLIGHTUSERDATA: {
            const uintptr_t pointer = reinterpret_cast<uintptr_t>(lua_touserdata(L, -1));
            // Light userdata are saved as a 32-bit number, so a pointer that needs more is refused
            // instead of being shortened.
            if (pointer > 0xFFFFFFFFu)
                luaL_error(L, "a light userdata too wide for the saved form");
            pi.write_u32(static_cast<uint32_t>(pointer));
            break;
        }
        case LUA_TNUMBER:
            pi.write_double(lua_tonumber(L, -1));
            break;
        case LUA_TSTRING: {
            size_t size = 0;
            const char* text = lua_tolstring(L, -1, &size);
            pi.write_size(size);
            pi.write(text, size);
            break;
        }
        case LUA_TTABLE:
            persist_table(pi);
            break;
        case LUA_TFUNCTION:
            persist_function(pi);
            break;
        case LUA_TUSERDATA:
            persist_userdata(pi);
            break;
        case LUA_TTHREAD:
            persist_thread(pi);
            break;
        case LUA_TPROTO:
            persist_prototype(pi);
            break;
        case LUA_TUPVAL:
            persist_upvalue(pi);
            break;
        default:
            luaL_error(L, "a value of unknown type cannot be persisted");
    }
    --pi.depth;
}

}  // namespace

// Puts the reference table between the permanents and the value, at the fixed position the other
// functions use, and removes it at the end. The flush must follow the last record, or the bytes
// still buffered would be lost.
void persist_root(lua_State* L, lua_Writer writer, void* data) {
    // Weak keys: the reference table does not keep what it has seen alive on its own.
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_insert(L, kReferences);
    persist_info pi(L, writer, data);
    persist_value(pi);
    pi.flush();
    lua_remove(L, kReferences);
}

int string_writer(lua_State*, const void* data, size_t size, void* out) {
    try {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
        // Zero means success to flush; the 1 returned when memory runs out becomes a Lua error
        // there.
        return 0;
    } catch (const std::bad_alloc&) {
        return 1;
    }
}
