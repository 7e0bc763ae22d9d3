// Reading values back. Every object that can take part in a cycle is entered in the reference
// table (stack position 2) as soon as it exists, before its contents are read.
//
// The collector is stopped while a value is read, and every object under construction stays
// traversable all the same (placeholder prototypes and upvalues, barriers on every store), since a
// restorer function may run the collector. Input is untrusted: every count and offset is checked,
// and prototypes go through Lua's code checker before they can run.
#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "lauxlib.h"
#include "scripting/persistence/format.h"
#include "scripting/persistence/lua_internals.h"
#include "scripting/persistence/persistence.h"

namespace {

using namespace persistence_format;

// Rebuilds Lua values from the byte stream, including shared objects, cycles, functions and
// suspended coroutines. unpersist_root prepares the stack, the placeholder prototype and the
// collector guard, then unpersist_value reads a record and dispatches on its tag, calling itself
// for nested parts. Each reader leaves exactly one new value on the stack, which is entered under
// its reference number. All readers share one unpersist_info with the input position, the depth
// and the upvalues whose owner is not settled. Those upvalues are either claimed by a coroutine as
// open or linked as closed when the guard ends.
constexpr int kPermanents = 1;
constexpr int kReferences = 2;
// The placeholder prototype is kept in the reference table under this key (numbers start at 1).
constexpr int kPlaceholderKey = 0;
// Literal userdata larger than this are refused rather than allocated.
constexpr size_t kMaxUserdataSize = 16u << 20;
// Instructions of one function; the compiler makes far fewer.
constexpr int32_t kMaxInstructions = 1 << 24;
// Slots of a restored coroutine's stack, counting the frames' reach.
constexpr size_t kMaxThreadStack = 100000;

class collector_guard;

class unpersist_info {
public:
    unpersist_info(lua_State* L, lua_Reader reader, void* data, bool allow_code)
        : L(L), allow_code(allow_code), reader_(reader), data_(data) {}

    // A value may be spread over several chunks: with 3 bytes left and 4 wanted, 3 are copied, the
    // next chunk is fetched, and the last byte comes from there.
    void read(void* out, size_t size) {
        char* target = static_cast<char*>(out);
        while (size > 0) {
            fill();
            const size_t part = std::min(size, left_);
            std::memcpy(target, chunk_, part);
            advance(part);
            target += part;
            size -= part;
        }
    }
    uint32_t read_u32() {
        unsigned char bytes[4];
        read(bytes, 4);
        return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
               static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    }
    int32_t read_int() { return static_cast<int32_t>(read_u32()); }
    size_t read_size() { return read_u32(); }
    uint8_t read_byte() {
        uint8_t value = 0;
        read(&value, 1);
        return value;
    }
    double read_double() {
        const uint64_t low = read_u32();
        const uint64_t bits = low | static_cast<uint64_t>(read_u32()) << 32;
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Hands out the input in place, up to `size` bytes.
    const char* peek(size_t size, size_t& got) {
        // The count handed back may be smaller than asked, so callers loop and pass advance no
        // more than they were given.
        fill();
        got = std::min(size, left_);
        return chunk_;
    }
    void advance(size_t size) {
        chunk_ += size;
        left_ -= size;
    }

    lua_State* const L;
    const bool allow_code;
    int depth = 0;
    // Serves closures whose own prototype is not read yet, and marks the boxes that carry
    // upvalues.
    Proto* placeholder = nullptr;
    collector_guard* guard = nullptr;
    // Upvalues read but not yet entered in the collector's lists: whether one is open again is
    // known only at the end of its thread.
    std::unordered_set<UpVal*> unlinked;

private:
    void fill() {
        if (left_ > 0)
            return;
        size_t size = 0;
        const char* chunk = reader_(L, data_, &size);
        if (chunk == nullptr || size == 0)
            luaL_error(L, "the persisted data ends too early");
        chunk_ = chunk;
        left_ = size;
    }

    lua_Reader reader_;
    void* data_;
    const char* chunk_ = nullptr;
    size_t left_ = 0;
};

// Stops the collector for the time of a read and leaves the collector's lists whole on every way
// out, errors included (Lua's errors unwind as exceptions here).
class collector_guard {
public:
    // A threshold of MAX_LUMEM is how Lua itself records a stopped collector. Remembering it lets
    // a read leave the collector stopped if the host had stopped it before.
    explicit collector_guard(unpersist_info& ui) : ui_(ui), g_(G(ui.L)), was_running_(g_->GCthreshold != MAX_LUMEM) {
        stop();
    }
    collector_guard(const collector_guard&) = delete;
    collector_guard& operator=(const collector_guard&) = delete;
    ~collector_guard() {
        // What is left here was claimed by no coroutine, so it stays closed and joins the list
        // from which the collector frees objects.
        for (UpVal* upvalue : ui_.unlinked)
            link(upvalue);
        ui_.unlinked.clear();
        // Setting the threshold to the bytes in use lets the collector work again at its next
        // check, as a restart through Lua's API does.
        if (was_running_)
            g_->GCthreshold = g_->totalbytes;
    }
    void stop() { g_->GCthreshold = MAX_LUMEM; }

private:
    // Enters a closed upvalue in the list of all objects. While the collector propagates, its owner
    // may be black already, so the upvalue is made black and its value marked.
    void link(UpVal* upvalue) {
        GCObject* object = obj2gco(upvalue);
        object->gch.next = g_->rootgc;
        g_->rootgc = object;
        if (g_->gcstate == GCSpropagate) {
            object->gch.marked = static_cast<lu_byte>(bitmask(BLACKBIT));
            luaC_barrier(ui_.L, upvalue, upvalue->v);
        } else {
            object->gch.marked = luaC_white(g_);
        }
    }

    unpersist_info& ui_;
    global_State* g_;
    bool was_running_;
};

void unpersist_value(unpersist_info& ui);

void check(unpersist_info& ui, bool condition, const char* what) {
    if (!condition)
        luaL_error(ui.L, "damaged persisted data: %s", what);
}

// Stores a copy and leaves the value on top, so callers can go on filling it. Entering the same
// number again just overwrites it.
void register_reference(lua_State* L, int reference) {
    lua_pushvalue(L, -1);
    lua_rawseti(L, kReferences, reference);
}

void push_internal(lua_State* L, GCObject* object, int type) {
    luaL_checkstack(L, 1, "unpersisting");
    L->top->value.gc = object;
    L->top->tt = type;
    L->top++;
}

Proto* new_prototype(lua_State* L, int upvalues) {
    Proto* proto = luaF_newproto(L);
    // The prototype goes on the stack before anything else is allocated for it, so that it is
    // reachable from the start.
    push_internal(L, obj2gco(proto), LUA_TPROTO);
    proto->source = luaS_newliteral(L, "");
    proto->code = luaM_newvector(L, 1, Instruction);
    // With this one instruction a closure that is called while still under construction returns at
    // once without results.
    proto->code[0] = kReturnInstruction;
    proto->sizecode = 1;
    proto->maxstacksize = 2;
    proto->nups = static_cast<lu_byte>(upvalues);
    return proto;
}

// A closure holding one upvalue: the reference table can hold only ordinary values.
bool is_box(unpersist_info& ui, const TValue* value) {
    if (!ttisfunction(value))
        return false;
    const Closure* closure = clvalue(value);
    return !closure->c.isC && closure->l.p == ui.placeholder && closure->l.nupvalues == 1;
}

// The test comes before the cast, since the stream may hold a value of some other type where an
// upvalue belongs.
UpVal* box_contents(unpersist_info& ui, const TValue* value) {
    check(ui, is_box(ui, value), "an upvalue was expected");
    return clvalue(value)->l.upvals[0];
}

void unpersist_string(unpersist_info& ui) {
    const size_t size = ui.read_size();
    luaL_Buffer buffer;
    luaL_buffinit(ui.L, &buffer);
    // Only bytes that have arrived are added, so a damaged size does not cause a large allocation
    // up front. A size of 0 skips the loop and gives the empty string.
    for (size_t left = size; left > 0;) {
        size_t got = 0;
        const char* part = ui.peek(left, got);
        luaL_addlstring(&buffer, part, got);
        ui.advance(got);
        left -= got;
    }
    luaL_pushresult(&buffer);
}

// Runs a restorer; it may have run the collector, which stays stopped for the rest of the read.
void call_restorer(unpersist_info& ui) {
    // The result gets its reference number only after the restorer has returned, so data inside
    // the restorer cannot refer back to the object it builds.
    unpersist_value(ui);
    check(ui, lua_isfunction(ui.L, -1), "a restorer must be a function");
    lua_call(ui.L, 0, 1);
    ui.guard->stop();
}

void unpersist_table(unpersist_info& ui, int reference) {
    lua_State* L = ui.L;
    if (ui.read_int() == kRestorer) {
        call_restorer(ui);
        return;
    }
    lua_newtable(L);
    // Entered while still empty, so a field that leads back to this table finds it.
    register_reference(L, reference);
    unpersist_value(ui);
    if (lua_istable(L, -1))
        lua_setmetatable(L, -2);
    else
        lua_pop(L, 1);
    for (;;) {
        // Keys and values alternate, and a nil in a key's place is the writer's end mark.
        unpersist_value(ui);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            break;
        }
        unpersist_value(ui);
        // Raw: a restored "__newindex" must not divert or refuse the saved fields.
        lua_rawset(L, -3);
    }
}

void unpersist_userdata(unpersist_info& ui, int reference) {
    lua_State* L = ui.L;
    if (ui.read_int() == kRestorer) {
        call_restorer(ui);
        return;
    }
    const size_t size = ui.read_size();
    // Tested before allocating: the limit is 16 MiB, and a larger count in the stream is refused
    // without reserving memory.
    check(ui, size <= kMaxUserdataSize, "a userdata is too large");
    void* block = lua_newuserdata(L, size);
    register_reference(L, reference);
    // The block is filled before its metatable is attached, so a __gc handler cannot meet a
    // half-read block if the input ends early.
    ui.read(block, size);
    unpersist_value(ui);
    check(ui, lua_istable(L, -1) || lua_isnil(L, -1), "a metatable must be a table");
    lua_setmetatable(L, -2);
}

void unpersist_prototype(unpersist_info& ui) {
    lua_State* L = ui.L;
    // Refuses bytecode when the caller accepts data only; functions and threads make the same test
    // before they build anything.
    check(ui, ui.allow_code, "functions are not accepted here");
    Proto* proto = new_prototype(L, 0);

    const int32_t constants = ui.read_int();
    check(ui, constants >= 0, "a count of constants");
    for (int32_t i = 0; i < constants; ++i) {
        unpersist_value(ui);
        const int type = lua_type(L, -1);
        check(ui, type == LUA_TNIL || type == LUA_TBOOLEAN || type == LUA_TNUMBER || type == LUA_TSTRING,
              "a constant of a function");
        // Grows one by one, so that a damaged count allocates nothing it has not read.
        luaM_growvector(L, proto->k, i, proto->sizek, TValue, MAXARG_Bx, "constants");
        // Growing may add several slots at once. They are set to nil because the collector walks
        // the whole array, including slots not read yet.
        for (int j = i; j < proto->sizek; ++j)
            setnilvalue(&proto->k[j]);
        setobj(L, &proto->k[i], L->top - 1);
        luaC_barrier(L, proto, L->top - 1);
        lua_pop(L, 1);
    }
    // Cuts the spare room left by growing, so the array's size matches the count that was read.
    luaM_reallocvector(L, proto->k, proto->sizek, constants, TValue);
    proto->sizek = constants;

    const int32_t inner = ui.read_int();
    check(ui, inner >= 0, "a count of inner functions");
    for (int32_t i = 0; i < inner; ++i) {
        unpersist_value(ui);
        check(ui, ttype(L->top - 1) == LUA_TPROTO, "an inner function");
        const int old_size = proto->sizep;
        luaM_growvector(L, proto->p, i, proto->sizep, Proto*, MAXARG_Bx, "inner functions");
        // Fresh slots hold no valid pointer yet, and the collector skips null entries among the
        // inner prototypes.
        for (int j = old_size; j < proto->sizep; ++j)
            proto->p[j] = nullptr;
        proto->p[i] = gco2p(gcvalue(L->top - 1));
        luaC_objbarrier(L, proto, proto->p[i]);
        lua_pop(L, 1);
    }
    luaM_reallocvector(L, proto->p, proto->sizep, inner, Proto*);
    proto->sizep = inner;

    const int32_t instructions = ui.read_int();
    check(ui, instructions > 0 && instructions <= kMaxInstructions, "a count of instructions");
    // The code is gathered outside the prototype, which keeps its single RETURN until all
    // instructions are read. An input that ends early leaves a complete, if empty, function.
    std::vector<Instruction> code;
    for (int32_t i = 0; i < instructions; ++i)
        code.push_back(ui.read_u32());
    luaM_reallocvector(L, proto->code, proto->sizecode, instructions, Instruction);
    std::copy(code.begin(), code.end(), proto->code);
    // Set after the reallocation, because Lua's memory accounting needs the old size there.
    proto->sizecode = instructions;

    proto->nups = ui.read_byte();
    proto->numparams = ui.read_byte();
    proto->is_vararg = ui.read_byte();
    proto->maxstacksize = ui.read_byte();
    // The checker compares the instructions with the constants, inner functions, parameters,
    // registers and upvalue count, so all of these must be in place first.
    check(ui, luaG_checkcode(proto) != 0, "the code of a function");
}

void unpersist_function(unpersist_info& ui, int reference) {
    lua_State* L = ui.L;
    check(ui, ui.allow_code, "functions are not accepted here");
    const int upvalues = ui.read_byte();
    Closure* closure = luaF_newLclosure(L, upvalues, hvalue(gt(L)));
    closure->l.p = ui.placeholder;
    luaL_checkstack(L, 2, "unpersisting");
    setclvalue(L, L->top, closure);
    L->top++;
    // Temporary upvalues fill the slots so that the collector finds valid pointers if it runs
    // before the saved ones are read.
    for (int i = 0; i < upvalues; ++i)
        closure->l.upvals[i] = luaF_newupval(L);
    // Entered before the prototype and upvalues: a local function that calls itself holds itself
    // in an upvalue, and that reference must already lead here.
    register_reference(L, reference);

    unpersist_value(ui);
    check(ui, ttype(L->top - 1) == LUA_TPROTO, "the prototype of a function");
    Proto* proto = gco2p(gcvalue(L->top - 1));
    // The code was checked against the prototype's own upvalue count. A closure with fewer slots
    // would let it reach past the end of the array.
    check(ui, proto->nups == upvalues && proto != ui.placeholder, "the upvalues of a function");
    closure->l.p = proto;
    luaC_objbarrier(L, closure, proto);
    lua_pop(L, 1);

    for (int i = 0; i < upvalues; ++i) {
        unpersist_value(ui);
        // Closures that shared a variable refer to the same record, get the same box and therefore
        // end up with the same upvalue.
        closure->l.upvals[i] = box_contents(ui, L->top - 1);
        luaC_objbarrier(L, closure, closure->l.upvals[i]);
        lua_pop(L, 1);
    }

    unpersist_value(ui);
    // Nil means the global table, which the closure received when it was created.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
    } else {
        check(ui, lua_istable(L, -1), "the environment of a function");
        lua_setfenv(L, -2);
    }
}

// The box is entered in the reference table before the value is read: the value may lead back to
// closures that share this upvalue.
void unpersist_upvalue(unpersist_info& ui, int reference) {
    lua_State* L = ui.L;
    UpVal* upvalue = luaM_new(L, UpVal);
    upvalue->next = nullptr;
    upvalue->tt = LUA_TUPVAL;
    upvalue->marked = luaC_white(G(L));
    upvalue->v = &upvalue->u.value;
    setnilvalue(upvalue->v);
    // Kept out of the collector's lists for now, since an open upvalue and a closed one belong in
    // different lists.
    ui.unlinked.insert(upvalue);

    Closure* box = luaF_newLclosure(L, 1, hvalue(gt(L)));
    box->l.p = ui.placeholder;
    box->l.upvals[0] = upvalue;
    luaL_checkstack(L, 2, "unpersisting");
    setclvalue(L, L->top, box);
    L->top++;
    register_reference(L, reference);

    unpersist_value(ui);
    // The value is stored in the upvalue itself, as for a closed one. If a coroutine claims it
    // later, it is turned to the stack slot instead.
    setobj(L, upvalue->v, L->top - 1);
    luaC_barrier(L, upvalue, L->top - 1);
    lua_pop(L, 1);
}

struct frame_record {
    size_t base, func, top;
    int32_t results;
    size_t pc;
};

void unpersist_thread(unpersist_info& ui, int reference) {
    lua_State* L = ui.L;
    check(ui, ui.allow_code, "coroutines are not accepted here");
    lua_State* thread = lua_newthread(L);
    register_reference(L, reference);

    const size_t slots = ui.read_size();
    check(ui, slots <= static_cast<size_t>(LUAI_MAXCSTACK) / 2, "the stack size of a coroutine");
    if (!lua_checkstack(L, static_cast<int>(slots) + 8))
        luaL_error(L, "the stack of a saved coroutine is too large");
    for (size_t i = 0; i < slots; ++i)
        unpersist_value(ui);
    // Taken after the last value is pushed, as pushing can move the stack. Nothing may grow this
    // stack until the values have been moved to the thread.
    const StkId values = L->top - slots;

    const size_t frame_count = ui.read_size();
    check(ui, frame_count >= 1 && frame_count <= LUAI_MAXCALLS, "the frame count of a coroutine");
    std::vector<frame_record> frames;
    frames.reserve(frame_count);
    // Registers may lie above the saved values: with 6 slots and a frame top at 21 the reach
    // becomes 21, and room for at least 41 slots is ensured.
    size_t reach = slots;
    for (size_t i = 0; i < frame_count; ++i) {
        frame_record frame;
        frame.base = ui.read_size();
        frame.func = ui.read_size();
        frame.top = ui.read_size();
        frame.results = ui.read_int();
        frame.pc = ui.read_size();
        check(ui, frame.func < frame.base && frame.base <= frame.top && frame.top <= kMaxThreadStack,
              "a frame of a coroutine");
        // A frame's function must be among the saved values. The exception is the base frame of an
        // empty stack, which holds no function.
        check(ui, frame.func < slots || (i == 0 && slots == 0 && frame.func == 0), "a frame's function");
        if (i > 0) {
            // Frames nest upwards, and a frame's results go where its caller's registers are.
            const frame_record& caller = frames.back();
            // With a caller whose base is 1 and top is 21, a function at slot 5 fits. Asking for 2
            // results also fits, since they end at 7.
            check(ui, frame.func >= caller.base && frame.func < caller.top, "the nesting of frames");
            check(ui,
                  frame.results == LUA_MULTRET ||
                      (frame.results >= 0 && frame.func + static_cast<size_t>(frame.results) <= caller.top),
                  "the results of a frame");
            check(ui, ttisfunction(values + frame.func), "a frame's function");
        }
        // The saved position matters only for Lua functions. The base frame and C frames have no
        // code, so their pc is ignored.
        if (i > 0 && !clvalue(values + frame.func)->c.isC) {
            const Proto* proto = clvalue(values + frame.func)->l.p;
            check(ui, proto != ui.placeholder, "a frame's function");
            check(ui, frame.pc < static_cast<size_t>(proto->sizecode), "a frame's instruction");
            // Lua sets a frame's top to its base plus the registers the function needs: base 5
            // with 4 registers must give 9.
            check(ui, frame.top == frame.base + proto->maxstacksize, "the registers of a frame");
        }
        reach = std::max(reach, frame.top);
        frames.push_back(frame);
    }
    const lu_byte status = ui.read_byte();
    const size_t base = ui.read_size();
    const size_t top = ui.read_size();
    const int32_t error_function = ui.read_int();
    check(ui, top == slots && base <= top && base == frames.back().base, "the stack of a coroutine");
    check(ui, status <= LUA_ERRERR, "the status of a coroutine");
    // The field is a stack offset of an error handler, and only 0, no handler, is accepted.
    check(ui, error_function == 0, "the error handler of a coroutine");

    // The stack reaches as far as the highest frame top: a frame's registers lie above the values.
    if (static_cast<size_t>(thread->stack_last - thread->stack) < reach + LUA_MINSTACK)
        luaD_reallocstack(thread, static_cast<int>(reach + LUA_MINSTACK));
    // A new thread already has one slot in use; moving top back makes the first saved value land
    // in slot 0, which the saved offsets count from.
    thread->top = thread->stack;
    // Reallocation does not fill the slots it adds, and frames reach above the moved values, so
    // everything is set to nil first.
    for (StkId slot = thread->stack; slot < thread->stack + thread->stacksize; ++slot)
        setnilvalue(slot);
    lua_xmove(L, thread, static_cast<int>(slots));

    // Leaves room for further calls: 5 frames ask for 10 records, while 2 ask for 4 and keep the
    // larger array the thread already has.
    const int ci_size = std::max<int>(static_cast<int>(2 * frame_count), thread->size_ci);
    if (ci_size > thread->size_ci)
        luaD_reallocCI(thread, ci_size);
    for (size_t i = 0; i < frame_count; ++i) {
        CallInfo* ci = thread->base_ci + i;
        const frame_record& frame = frames[i];
        // Addresses are worked out only now, after the stack and the frame array have reached
        // their final places.
        ci->base = thread->stack + frame.base;
        ci->func = thread->stack + frame.func;
        ci->top = thread->stack + frame.top;
        ci->nresults = frame.results;
        ci->tailcalls = 0;
        // isLua looks at the value ci->func points to, so func must be set and the values moved
        // before this line.
        ci->savedpc = i > 0 && isLua(ci) ? ci_func(ci)->l.p->code + frame.pc : nullptr;
    }
    thread->ci = thread->base_ci + (frame_count - 1);
    // The running position is kept in the thread itself, and the writer saved it with the last
    // frame.
    thread->savedpc = thread->ci->savedpc;
    thread->status = status;
    thread->base = thread->stack + base;
    thread->top = thread->stack + top;
    thread->errfunc = 0;

    // The open upvalues come back in the thread's order, from the highest slot down.
    global_State* g = G(L);
    // Appending at the tail keeps the order read, highest slot first, which Lua relies on when it
    // searches for or closes upvalues.
    GCObject** tail = &thread->openupval;
    size_t previous_slot = top;
    for (;;) {
        unpersist_value(ui);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            break;
        }
        UpVal* upvalue = box_contents(ui, L->top - 1);
        lua_pop(L, 1);
        const size_t slot = ui.read_size();
        // Checked while the upvalue is still in the unlinked set, which frees it on the way out.
        check(ui, slot < previous_slot, "the order of open upvalues");
        // Erasing succeeds just once, so an upvalue cannot be opened in two slots or by two
        // coroutines, and the guard will not link it as closed.
        check(ui, ui.unlinked.erase(upvalue) == 1, "an open upvalue is not a free one");
        previous_slot = slot;
        // The list links below share storage with the closed value, so v must turn to the slot
        // before they are written. The slot already holds the variable's value.
        upvalue->v = thread->stack + slot;
        upvalue->marked = luaC_white(g);
        // Ends the list after each addition, so it is complete whenever reading the next record
        // lets the collector run.
        upvalue->next = nullptr;
        *tail = obj2gco(upvalue);
        tail = &upvalue->next;
        // Open upvalues also belong to a ring that runs through the whole Lua state; this one is
        // inserted right after its head.
        upvalue->u.l.prev = &g->uvhead;
        upvalue->u.l.next = g->uvhead.u.l.next;
        upvalue->u.l.next->u.l.prev = upvalue;
        g->uvhead.u.l.next = upvalue;
    }
}

void unpersist_value(unpersist_info& ui) {
    lua_State* L = ui.L;
    if (++ui.depth > kMaxDepth)
        luaL_error(L, "persisted values nested too deeply");
    luaL_checkstack(L, 6, "unpersisting");

    const int32_t kind = ui.read_int();
    if (kind == kReferenceOrNil) {
        const int32_t reference = ui.read_int();
        // Number 0 means nil and is not looked up, so the placeholder stored under key 0 cannot be
        // reached from the stream.
        check(ui, reference >= 0, "a reference number");
        if (reference == 0)
            lua_pushnil(L);
        else
            lua_rawgeti(L, kReferences, reference);
        --ui.depth;
        return;
    }
    check(ui, kind == kNewValue, "a value record");
    const int32_t reference = ui.read_int();
    check(ui, reference > 0, "a reference number");
    switch (ui.read_int()) {
        case kBoolean:
            lua_pushboolean(L, ui.read_int() != 0);
            break;
        case kLightUserdata:
            lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<uintptr_t>(ui.read_u32())));
            break;
        case kNumber:
            lua_pushnumber(L, ui.read_double());
            break;
        case kString:
            unpersist_string(ui);
            break;
        case kTable:
            unpersist_table(ui, reference);
            break;
        case kFunction:
            unpersist_function(ui, reference);
            break;
        case kUserdata:
            unpersist_userdata(ui, reference);
            break;
        case kThread:
            unpersist_thread(ui, reference);
            break;
        case kPrototype:
            unpersist_prototype(ui);
            break;
        case kUpvalue:
            unpersist_upvalue(ui, reference);
            break;
        // The key just read is exchanged for the value the caller's table holds under it. A
        // function obtained this way is accepted even when code is not, because it comes from that
        // table and not from the stream.
        case kPermanent:
            unpersist_value(ui);
            lua_rawget(L, kPermanents);
            break;
        default:
            luaL_error(L, "damaged persisted data: an unknown tag");
    }
    // Gives a number to values that had none yet, such as strings, prototypes and restorer
    // results. For those entered early it stores the same object again.
    register_reference(L, reference);
    --ui.depth;
}

}  // namespace

// Gives everything in one piece and then reports the end, so asking for more than the input holds
// leads to the error for data that ends too early.
const char* memory_reader(lua_State*, void* input, size_t* size) {
    auto* memory = static_cast<memory_input*>(input);
    if (memory->given || memory->size == 0) {
        *size = 0;
        return nullptr;
    }
    memory->given = true;
    *size = memory->size;
    return memory->data;
}

void unpersist_root(lua_State* L, lua_Reader reader, void* data, bool allow_code) {
    lua_settop(L, kPermanents);
    luaL_checktype(L, kPermanents, LUA_TTABLE);
    lua_newtable(L);
    unpersist_info ui(L, reader, data, allow_code);
    // Made before any record is read, because closures and boxes need it from the first moment.
    ui.placeholder = new_prototype(L, 0);
    lua_rawseti(L, kReferences, kPlaceholderKey);

    // Declared after ui so that it is destroyed first, while the set of unlinked upvalues still
    // exists.
    collector_guard guard(ui);
    ui.guard = &guard;
    unpersist_value(ui);
    // Moves the result into the reference table's position, which drops the table and leaves the
    // permanents and the value.
    lua_replace(L, kReferences);
}
