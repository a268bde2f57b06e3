#pragma once

namespace TestSupport {

// How many times slower than a plain build the code under test may run here:
// a sanitized build (scripts/test.sh --sanitize, which GCC marks with
// __SANITIZE_ADDRESS__) runs several times slower. Only waits and margins
// that are not themselves the behaviour under test are scaled by it; a limit
// that a test is about stays as it is in every build.
#ifdef __SANITIZE_ADDRESS__
constexpr int Slowdown = 3;
#else
constexpr int Slowdown = 1;
#endif

} // namespace TestSupport
