/*
 * Reports a fatal message to the user, then exits the process.
 */
#include "data/fatal_error.h"

#include <cstdlib>

#include "platform/message_box.h"

void FatalError(const std::string& message) {
    platform::ShowMessageBox("", message, platform::MessageButtons::kOk);
    std::exit(1);
}
