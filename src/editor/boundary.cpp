/*
 * Keeps the host's callbacks in tables shared by all exports: the setters fill them, and the
 * report functions call what they find. Registering null empties a slot again, which silences its
 * reports.
 */
#include "editor/boundary.h"

#include <array>

namespace editor {
namespace {

std::array<ExceptionCallback, kExceptionCallbacks> g_ExceptionCallbacks{};
std::array<ArgumentCallback, kArgumentCallbacks> g_ArgumentCallbacks{};
StringCallback g_StringCallback = nullptr;

}  // namespace

void SetExceptionCallback(int code, ExceptionCallback callback) {
    // A code outside the table is ignored without a report, and the slots stay as they were.
    if (code >= 0 && code < kExceptionCallbacks)
        g_ExceptionCallbacks[size_t(code)] = callback;
}

void SetArgumentCallback(int code, ArgumentCallback callback) {
    if (code >= 0 && code < kArgumentCallbacks)
        g_ArgumentCallbacks[size_t(code)] = callback;
}

void SetStringCallback(StringCallback callback) {
    g_StringCallback = callback;
}

void ReportException(const char* message) {
    // Exceptions are reported through slot 0 alone, whatever other codes have callbacks.
    if (g_ExceptionCallbacks[0])
        g_ExceptionCallbacks[0](message);
}

void ReportNullArgument() {
    if (g_ArgumentCallbacks[kNullArgumentCode])
        g_ArgumentCallbacks[kNullArgumentCode](kNullStringMessage, nullptr);
}

void* MakeHostString(const std::string& text) {
    return g_StringCallback ? g_StringCallback(text.c_str()) : nullptr;
}

}  // namespace editor
