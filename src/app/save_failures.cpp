/*
 * Shows the player a message box when a save fails, at most one for a run of failures of the same
 * kind. NoteSaveResult keeps a told flag for each kind: a failure that is shown sets it, a success
 * clears it.
 */
#include "app/save_failures.h"

#include <array>
#include <string>

#include "app/app.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"

namespace {

struct SSaveKindText {
    ESaveKind kind;
    const char* what;
};
// Indexed by the kind's number, not searched.
constexpr SSaveKindText kKindTexts[] = {
    {ESaveKind::progress, "Your progress could not be saved."},
    {ESaveKind::settings, "The settings could not be saved."},
    {ESaveKind::position, "The position could not be saved."},
};
constexpr size_t kKindCount = std::size(kKindTexts);
static_assert(kKindTexts[size_t(ESaveKind::position)].kind == ESaveKind::position, "in the order of ESaveKind");

bool g_show = false;
std::array<bool, kKindCount> g_told{};

std::string FailureText(const SSaveKindText& text) {
    const platform::SSaveFailure& failure = platform::LastSaveFailure();
    if (failure.path.empty())
        return std::string(text.what) + "\n\nThe reason is not known.";
    // Message texts are Windows-1252, file names UTF-8.
    return std::string(text.what) + "\n\n" + platform::Utf8ToCp1252(failure.path) + ":\n" + failure.reason.message();
}

}  // namespace

void ShowSaveFailures(bool show) {
    g_show = show;
}

void NoteSaveResult(ESaveKind kind, bool saved) {
    const size_t index = size_t(kind);
    if (saved) {
        g_told[index] = false;
        return;
    }
    // While the boxes are off a failure leaves its flag unset, so the first failure after they are
    // switched on is still told.
    if (!g_show || g_told[index])
        return;
    g_told[index] = true;
    platform::ShowMessageBox(CQuelpin2App::kTitle, FailureText(kKindTexts[index]));
}
