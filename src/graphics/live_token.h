// Graphic objects that scripts may keep: elements, transforms and animators.
//
// Element trees are rebuilt, replaced at undo and emptied by removals while a script may still hold
// one of their parts in a variable. Such an object hands out a token on request, and the token
// expires when the object is destroyed, so whoever holds it can tell a freed object from a live one
// without touching the object. An object that was never asked for one (nearly all of them) carries
// only an empty pointer.
#pragma once

#include <memory>

class CLiveTracked {
public:
    // Made on the first request. Requests come from the script thread; the expiry is safe on any.
    std::weak_ptr<const void> LiveToken() const {
        if (!token_)
            token_ = std::make_shared<const char>('\0');
        return token_;
    }

protected:
    CLiveTracked() = default;
    // A copy is another object: it has no token until asked for one.
    CLiveTracked(const CLiveTracked&) {}
    CLiveTracked& operator=(const CLiveTracked&) { return *this; }
    ~CLiveTracked() = default;

private:
    mutable std::shared_ptr<const void> token_;
};
