// The one place where every check of the script runtime, and every script error, is reported.
//
// A report names its site (file, line, function), the failed expression and a message. With the
// dialog on (the default), the replaceable dialog function decides; the user may silence a site for
// good ("Always Ignore"). With the dialog off, each report is one line on standard error.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <boost/format.hpp>

namespace lua_utils {

// What the dialog answered; the numbers are those of the original button ids.
enum class assert_choice { closed = 0, abort = 1, ignore = 2, always_ignore = 3, failed = -1 };

struct assert_report {
    std::string file;
    int line = 0;
    std::string function;
    std::string expression;
    std::string message;
};

// Shows a report and returns the user's choice; `text` is the report laid out for reading.
using assert_dialog = std::function<assert_choice(const assert_report& report, const std::string& text)>;

struct assert_key {
    std::string file;
    int line = 0;
    std::string expression;
    friend bool operator<(const assert_key& a, const assert_key& b) {
        return std::tie(a.file, a.line, a.expression) < std::tie(b.file, b.line, b.expression);
    }
};

// True when the user chose "Abort": the site then stops in the debugger, when one is attached.
bool report_assertion(const std::string& file, int line, const std::string& function, const std::string& expression,
                      const std::string& message);

void disable_assert_dialogs();
bool assert_dialogs_enabled();

// Replaces the dialog; returns the previous one. The default shows a message box through the
// platform layer, which answers "Ignore" where there is no display.
assert_dialog set_assert_dialog(assert_dialog dialog);

// The sites silenced or seen so far (true: still shown).
const std::map<assert_key, bool>& ignored_asserts();

// Stops in the debugger when one is attached; does nothing otherwise.
void break_into_debugger();

// boost::format with every argument fed in; a format error gives the format text itself.
template <typename... Args>
std::string format_message(const char* format, const Args&... args) {
    try {
        boost::format f(format);
        (f % ... % args);
        return f.str();
    } catch (const boost::io::format_error&) {
        return format;
    }
}

}  // namespace lua_utils

// Reports a failed check at this site. Evaluates to nothing; continues after the report.
#define LU_REPORT(function, expression, message)                                                    \
    do {                                                                                            \
        if (::lua_utils::report_assertion(__FILE__, __LINE__, (function), (expression), (message))) \
            ::lua_utils::break_into_debugger();                                                     \
    } while (false)
