// Checked references from scripts to objects that the game owns: the room, its objects, critters,
// sound player and representations, the game interface and the profile.
//
// Scripts keep what bound functions return in locals and globals, and the game may free it in the
// meantime (RemoveObject at the end of a tick, a room replaced by loading, undo or restart). A
// LiveRef is what luabind holds for such an object: it answers the object again only while the
// object is still where the game keeps it, with the dynamic type it had. Asked for a freed object
// it throws, which luabind turns into a script error instead of a use of freed memory.
//
// Graphic elements, transforms and animators live inside element trees, which are rebuilt, replaced
// and pruned at any time; a TrackedRef holds the token such an object hands out (CLiveTracked) and
// answers the object only while the token has not expired.
#pragma once

#include <memory>
#include <stdexcept>
#include <typeinfo>

class CCritter;
class CGameInterface;
class CGrRepresentation;
class CProfile;
class CRoom;
class CRoomGrRepresentation;
class CRoomObject;
class CRoomSound;
struct lua_State;

namespace script_api {

// Where the game keeps each kind of object; `room` is the room the reference was made through.
bool IsLive(const CRoom* object, const CRoom* room);
bool IsLive(const CRoomObject* object, const CRoom* room);
bool IsLive(const CRoomSound* object, const CRoom* room);
bool IsLive(const CRoomGrRepresentation* object, const CRoom* room);
bool IsLive(const CGrRepresentation* object, const CRoom* room);
bool IsLive(const CGameInterface* object, const CRoom* room);
bool IsLive(const CProfile* object, const CRoom* room);

bool IsLive(const CCritter* object, const CRoom* room);

// What a call on a freed object throws; the script API reports it at the script line that made the
// call.
class FreedObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
[[noreturn]] void ThrowFreedObject();

template <class T>
class LiveRef {
public:
    LiveRef() = default;
    LiveRef(T* object, const CRoom* room) : object_(object), room_(room), type_(object ? &typeid(*object) : nullptr) {}

    // The object (null for a null reference); throws for an object that no longer lives. The
    // dynamic type is read only once the object is known to be alive.
    T* Get() const {
        if (!object_)
            return nullptr;
        if (!IsLive(object_, room_) || typeid(*object_) != *type_)
            ThrowFreedObject();
        return object_;
    }

private:
    T* object_ = nullptr;
    const CRoom* room_ = nullptr;
    const std::type_info* type_ = nullptr;
};

template <class T>
class TrackedRef {
public:
    TrackedRef() = default;
    explicit TrackedRef(T* object) : object_(object) {
        if (object)
            token_ = object->LiveToken();
    }

    // The object (null for a null reference); throws once it has been destroyed. An object made
    // later at the same address has a token of its own, so it is never taken for this one.
    T* Get() const {
        if (!object_)
            return nullptr;
        if (token_.expired())
            ThrowFreedObject();
        return object_;
    }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> token_;
};

// Found by luabind through argument-dependent lookup.
template <class T>
T* get_pointer(const LiveRef<T>& ref) {
    return ref.Get();
}
template <class T>
T* get_pointer(const TrackedRef<T>& ref) {
    return ref.Get();
}

}  // namespace script_api
