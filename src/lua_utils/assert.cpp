/*
 * Decides what becomes of a failed check: one line on standard error when dialogs are off,
 * otherwise a question to the current dialog function unless the site is silenced. The answer
 * travels back as a bool, and LU_REPORT turns a true one into a call of break_into_debugger. The
 * switch, the dialog function and the map of sites are shared by the whole process.
 */
#include "lua_utils/assert.h"

#include <csignal>
#include <fstream>
#include <iostream>

#include "lua_utils/script_limits.h"
#include "platform/message_box.h"

namespace lua_utils {
namespace {

const char* const kDialogTitle = "Assertion failed.";

bool g_dialogs_enabled = true;
// False marks a silenced site. The function and the message are not part of the key, so a site
// whose message varies is still silenced as one.
std::map<assert_key, bool> g_ignored_asserts;

// The platform box offers Abort, Retry and Ignore; Retry stands for "Always Ignore".
assert_choice platform_dialog(const assert_report&, const std::string& text) {
    using platform::MessageAnswer;
    const MessageAnswer answer = platform::ShowMessageBox(kDialogTitle, text + "\n\n(Retry: always ignore this check)",
                                                          platform::MessageButtons::kAbortRetryIgnore);
    switch (answer) {
        case MessageAnswer::kAbort:
            return assert_choice::abort;
        case MessageAnswer::kRetry:
            return assert_choice::always_ignore;
        // Any other answer silences nothing, so the site asks again the next time it fails.
        default:
            return assert_choice::ignore;
    }
}

assert_dialog& current_dialog() {
    static assert_dialog dialog = platform_dialog;
    return dialog;
}

bool debugger_attached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The prefix is ten characters long, so substr(10) leaves the number, and stoi skips the
        // white space before it. The id is 0 when no process is tracing this one. If the file
        // cannot be opened, the loop never runs and the answer is false.
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stoi(line.substr(10)) != 0;
    }
    return false;
}

}  // namespace

bool report_assertion(const std::string& file, int line, const std::string& function, const std::string& expression,
                      const std::string& message) {
    const std::string& shown = message.empty() ? expression : message;
    if (!g_dialogs_enabled) {
        std::cerr << file << ":" << line << ": " << function << ": " << shown << "\n";
        return false;
    }
    // try_emplace leaves an existing entry alone, so a silenced site keeps its false. Map
    // iterators survive insertions, so `entry` stays valid even if another site is reported while
    // the dialog is open.
    auto [entry, inserted] = g_ignored_asserts.try_emplace(assert_key{file, line, expression}, true);
    if (!entry->second)
        return false;

    const std::string text = format_message("%1%\n\nFile %2% (line %3%)\nFunction %4%", shown, file, line, function);
    const assert_report report{file, line, function, expression, message};
    // The player may take a while to answer; a call that reports from inside does not run out meanwhile.
    const script_clock_pause waiting;
    // An empty dialog function counts as Ignore; calling it would throw std::bad_function_call.
    const assert_choice choice = current_dialog() ? current_dialog()(report, text) : assert_choice::ignore;
    if (choice == assert_choice::always_ignore)
        entry->second = false;
    return choice == assert_choice::abort;
}

void disable_assert_dialogs() {
    g_dialogs_enabled = false;
}

bool assert_dialogs_enabled() {
    return g_dialogs_enabled;
}

assert_dialog set_assert_dialog(assert_dialog dialog) {
    assert_dialog previous = std::move(current_dialog());
    current_dialog() = std::move(dialog);
    return previous;
}

const std::map<assert_key, bool>& ignored_asserts() {
    return g_ignored_asserts;
}

void break_into_debugger() {
    // Without a debugger, the default action of SIGTRAP would end the process.
    if (debugger_attached())
        std::raise(SIGTRAP);
}

}  // namespace lua_utils
