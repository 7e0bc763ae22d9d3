/*
 * Puts a time limit on the shutdown that SIGTERM starts. The signal handler only passes the signal
 * on and posts a semaphore; a detached thread waits for that, sleeps for the grace period and ends
 * the process if it is still there.
 */
#include "platform/termination.h"

#include <semaphore.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform {
namespace {

sem_t g_requested;
struct sigaction g_previous;

// Runs the handler that was there before (or the default action), then wakes the watching thread:
// sem_post may be called from a signal handler.
void on_termination(int signal_number, siginfo_t* info, void* context) {
    // The handler can interrupt code that is about to read errno, so it is put back at the end.
    const int saved_errno = errno;
    if (g_previous.sa_flags & SA_SIGINFO) {
        g_previous.sa_sigaction(signal_number, info, context);
    } else if (g_previous.sa_handler == SIG_DFL) {
        ::signal(signal_number, SIG_DFL);
        ::raise(signal_number);
    } else if (g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal_number);
    }
    sem_post(&g_requested);
    errno = saved_errno;
}

}  // namespace

void EndWhenTerminationIsStuck(std::chrono::milliseconds grace, std::function<std::string()> stuck) {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The semaphore and its waiting thread come before the handler, which may post as soon as it
    // is installed.
    sem_init(&g_requested, 0, 0);
    std::thread([grace, stuck = std::move(stuck)] {
        // sem_wait also returns when a signal interrupts it; only 0 means a post.
        while (sem_wait(&g_requested) != 0) {
        }
        std::this_thread::sleep_for(grace);
        const std::string what = stuck ? stuck() : std::string();
        std::fprintf(stderr, "The game did not end within %lld ms of SIGTERM%s%s; it ends now.\n",
                     static_cast<long long>(grace.count()), what.empty() ? "" : ": stuck in ", what.c_str());
        std::fflush(stderr);
        // Skips static destructors and exit handlers, which could hang as well. The status is 128
        // + 15 = 143.
        std::_Exit(128 + SIGTERM);
    }).detach();
    struct sigaction action = {};
    action.sa_sigaction = on_termination;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &g_previous);
}

}  // namespace platform
