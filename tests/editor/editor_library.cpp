/*
 * Loads the shared library on first use, gives it callbacks and resolves its exports by name.
 * Get's static instance runs the constructor once, so the callbacks are registered before a caller
 * can reach an export. A failed load or lookup throws std::runtime_error, and what the callbacks
 * receive collects in that instance's reports.
 */
#include "editor_library.h"

#include <deque>

namespace editor_test {
namespace {

// The host keeps its strings; the library only ever sees the handle.
std::deque<std::string> g_HostStrings;

void OnException(const char* message) {
    CEditorLibrary::Get().Reports().exceptions.emplace_back(message);
}
void OnOtherArgument(const char*, const char*) {
    ++CEditorLibrary::Get().Reports().otherArgumentCallbacks;
}
void OnNullArgument(const char* message, const char*) {
    CEditorLibrary::Get().Reports().nullArguments.emplace_back(message);
}
void* MakeString(const char* text) {
    // A deque keeps its elements in place when it grows at the end, so handles given out earlier
    // stay valid; a vector could move them.
    return &g_HostStrings.emplace_back(text);
}

void* Open(const std::string& path, int flags) {
    void* handle = dlopen(path.c_str(), flags);
    if (!handle)
        throw std::runtime_error(dlerror());
    return handle;
}

}  // namespace

CEditorLibrary& CEditorLibrary::Get() {
    static CEditorLibrary instance;
    return instance;
}

CEditorLibrary::CEditorLibrary() {
    library = Open(std::string(QP2_BUILD_DIR) + "/libquelpin2.so", RTLD_NOW | RTLD_LOCAL);
    using Ex = void (*)(const char*);
    using Arg = void (*)(const char*, const char*);
    Fn<void (*)(Ex, Ex, Ex, Ex, Ex, Ex, Ex, Ex, Ex, Ex)>("SWIGRegisterExceptionCallbacks_Quelpin2Wrapper")(
        OnException, OnException, OnException, OnException, OnException, OnException, OnException, OnException,
        OnException, OnException);
    // The middle slot keeps the message; the outer two are just counted.
    Fn<void (*)(Arg, Arg, Arg)>("SWIGRegisterExceptionArgumentCallbacks_Quelpin2Wrapper")(
        OnOtherArgument, OnNullArgument, OnOtherArgument);
    Fn<void (*)(void* (*)(const char*))>("SWIGRegisterStringCallback_Quelpin2Wrapper")(MakeString);
}

void* CEditorLibrary::Symbol(const std::string& name) const {
    void* symbol = dlsym(library, name.c_str());
    if (!symbol)
        throw std::runtime_error("not exported: " + name);
    return symbol;
}

}  // namespace editor_test
