// The host's side of the exported functions: its callbacks, and the guard every export runs in.
//
// No failure leaves the library as an exception: an export that catches one reports its text
// through exception callback 0 and returns its failure value.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace editor {

using ExceptionCallback = void (*)(const char* message);
using ArgumentCallback = void (*)(const char* message, const char* paramName);
using StringCallback = void* (*)(const char* text);

inline constexpr int kExceptionCallbacks = 10;
inline constexpr int kArgumentCallbacks = 3;
inline constexpr int kNullArgumentCode = 1;
inline constexpr char kNullStringMessage[] = "null string";

void SetExceptionCallback(int code, ExceptionCallback callback);
void SetArgumentCallback(int code, ArgumentCallback callback);
void SetStringCallback(StringCallback callback);

// A callback that was never registered is skipped.
void ReportException(const char* message);
void ReportNullArgument();
// The host's handle for the text; null without a string callback.
void* MakeHostString(const std::string& text);

// Runs body; an escaping exception is reported and gives fail.
template <typename R, typename F>
R Guarded(R fail, F&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        ReportException(e.what());
    } catch (...) {
        ReportException("unknown exception");
    }
    return fail;
}

template <typename F>
void GuardedVoid(F&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        ReportException(e.what());
    } catch (...) {
        ReportException("unknown exception");
    }
}

}  // namespace editor
