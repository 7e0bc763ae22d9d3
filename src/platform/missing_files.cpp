/*
 * Keeps one observer behind a mutex and calls it with the lock held, so calls never overlap and an
 * observer must not call back into these functions.
 */
#include "platform/missing_files.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex g_observerLock;
MissingFileObserver g_observer;

}  // namespace

void SetMissingFileObserver(MissingFileObserver observer) {
    std::lock_guard lock(g_observerLock);
    g_observer = std::move(observer);
}

void ReportMissingFile(const std::string& name) {
    std::lock_guard lock(g_observerLock);
    if (g_observer)
        g_observer(name);
}

}  // namespace platform
