// The editor library as a host sees it: loaded with dlopen, reached by exported names only, with
// callbacks that record what the library reported.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace editor_test {

struct SReports {
    std::vector<std::string> exceptions;
    std::vector<std::string> nullArguments;  // messages of the null-argument callback
    int otherArgumentCallbacks = 0;
};

// Loaded once per process; the callbacks are registered at load.
class CEditorLibrary {
public:
    static CEditorLibrary& Get();

    void* Symbol(const std::string& name) const;
    template <typename F>
    F Fn(const std::string& name) const {
        return reinterpret_cast<F>(Symbol(name));
    }
    // Calls CSharp_CEditorInterface_<name> with the handle and arguments, by the given prototype.
    template <typename R, typename... A>
    R Call(const std::string& name, void* handle, A... args) const {
        return Fn<R (*)(void*, A...)>("CSharp_CEditorInterface_" + name)(handle, args...);
    }
    // A string result: the library hands the text to the string callback, which keeps it here.
    template <typename... A>
    std::string Text(const std::string& name, void* handle, A... args) const {
        void* result = Call<void*>(name, handle, args...);
        return result ? *static_cast<std::string*>(result) : std::string("<null>");
    }

    void* NewInterface() const { return Fn<void* (*)()>("CSharp_new_CEditorInterface")(); }
    void DeleteInterface(void* handle) const { Fn<void (*)(void*)>("CSharp_delete_CEditorInterface")(handle); }

    SReports& Reports() { return reports; }

private:
    CEditorLibrary();
    void* library = nullptr;
    SReports reports;
};

// An interface object, closed and deleted at the end of the scope.
class CScopedInterface {
public:
    CScopedInterface() : handle(CEditorLibrary::Get().NewInterface()) {}
    ~CScopedInterface() {
        CEditorLibrary::Get().Call<void>("CloseApp", handle);
        CEditorLibrary::Get().DeleteInterface(handle);
    }
    CScopedInterface(const CScopedInterface&) = delete;
    CScopedInterface& operator=(const CScopedInterface&) = delete;
    void* get() const { return handle; }

private:
    void* handle;
};

}  // namespace editor_test
