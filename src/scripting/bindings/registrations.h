// The registrations of the script API: each publishes one family of the game's classes and
// functions into the global namespace of a Lua state. The script host runs them in this order
// after every start of the runtime, then FinishScriptApi.
#pragma once

struct lua_State;

void RegisterLuaProfileAndEnums(lua_State* L);
void RegisterLuaGraphicsBasics(lua_State* L);
void RegisterLuaAnimables(lua_State* L);
void RegisterLuaGrElements(lua_State* L);
void RegisterLuaGrTransforms(lua_State* L);
void RegisterBuilderScriptApi(lua_State* L);
void RegisterLuaGameInterface(lua_State* L);

// What every registered class needs once all are known: a base class's table answers for the
// methods it holds (Base.Method(object)), and errors raised inside bound functions keep their text.
void FinishScriptApi(lua_State* L);

// Frees what the factory functions made and no owner took; run once the Lua state is closed.
void ReleaseUnownedScriptObjects();
