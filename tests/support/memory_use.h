// How much memory the process holds, for tests and benchmarks that bound it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace test {

// Bytes handed out by the allocator and not yet given back (the sanitizer's allocator under
// AddressSanitizer, the C library's otherwise).
size_t LiveHeapBytes();

// Bytes the process has held at its peak, in resident pages.
uint64_t PeakResidentBytes();

}  // namespace test
