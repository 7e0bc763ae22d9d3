// Checked references to what the builders lend to scripts for the length of a build.
//
// The active builders exist only while an object's construction commands run, and a working image
// only until its commit. A script may keep either in a global for longer; these references answer
// only while the object still lives, and a later call is a script error instead of a use of freed
// memory.
#pragma once

#include <memory>

class CImage;

namespace script_api {

[[noreturn]] void ThrowEndedBuild();
[[noreturn]] void ThrowCommittedImage();

// One of the two active builders, valid while it is the active one (`active` names the global).
template <class T, T** active>
class ActiveBuilderRef {
public:
    ActiveBuilderRef() = default;
    explicit ActiveBuilderRef(T* builder) : builder_(builder) {}
    T* Get() const {
        if (builder_ && builder_ != *active)
            ThrowEndedBuild();
        return builder_;
    }

private:
    T* builder_ = nullptr;
};

template <class T, T** active>
T* get_pointer(const ActiveBuilderRef<T, active>& ref) {
    return ref.Get();
}

// The working image of an image builder, valid until the builder commits or replaces it.
class WorkingImageRef {
public:
    WorkingImageRef() = default;
    explicit WorkingImageRef(std::weak_ptr<CImage> image) : image_(std::move(image)), null_(image_.expired()) {}
    CImage* Get() const {
        if (null_)
            return nullptr;
        const std::shared_ptr<CImage> image = image_.lock();
        if (!image)
            ThrowCommittedImage();
        return image.get();
    }

private:
    std::weak_ptr<CImage> image_;
    bool null_ = true;
};

inline CImage* get_pointer(const WorkingImageRef& ref) {
    return ref.Get();
}

}  // namespace script_api
