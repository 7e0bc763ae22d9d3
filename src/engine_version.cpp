// The engine's version, as the application reports it.
#include "engine_version.h"

namespace qp2 {
const char* EngineVersion() {
    return "1.0.1";
}
}  // namespace qp2
