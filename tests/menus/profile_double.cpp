// The active profile, as the online client sees it, until the profile folder code exists.
#include "menus/profile/profile.h"

namespace {
const std::string kTestProfileName = "Marina";
}

CProfile* g_ActProfile = nullptr;
const std::string& CProfile::GetName() const {
    return kTestProfileName;
}
