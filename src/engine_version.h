#pragma once

namespace qp2 {
// The version the application reports ("1.0.1").
const char* EngineVersion();
}  // namespace qp2
