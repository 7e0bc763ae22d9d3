// The blend and filter loops are written plainly for the compiler and get an AVX2 copy, chosen when
// the program is loaded. The thread sanitizer cannot run code that early, so it gets one copy.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define QP2_VECTOR_CLONES
#else
#define QP2_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif
