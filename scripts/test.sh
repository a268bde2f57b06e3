#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under one
# Xvfb screen of 1920 x 1080.
#   scripts/test.sh [--sanitize] [ctest arguments]
# --sanitize builds with AddressSanitizer and UBSan into build-sanitize/ and
# runs the suite there; leaks inside system libraries are suppressed by
# scripts/sanitizer-leaks.supp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ "${1:-}" == --sanitize ]]; then
    shift
    export TAVLO_SANITIZE=ON
    export TAVLO_BUILD_DIR=${TAVLO_BUILD_DIR:-$root/build-sanitize}
    # No strict string checks: system libraries (xkbcommon at every X
    # connection) hand strndup buffers that end at the length they give.
    # The link order check is off for the preloaded library below.
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=0:verify_asan_link_order=0
    # Leak stacks come from frame pointers (the default, named here on
    # purpose): they stop where a system library allocates, so a library in
    # the suppressions matches its own allocations. A full unwind would also
    # match our leaks made in any callback that a system library (glib's
    # event loop) calls.
    export LSAN_OPTIONS=suppressions=$root/scripts/sanitizer-leaks.supp:print_suppressions=0:fast_unwind_on_malloc=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
"$root/scripts/deps.sh"
"$root/scripts/check-format.sh"
"$root/scripts/build.sh"
build=${TAVLO_BUILD_DIR:-$root/build}
if [[ "${TAVLO_SANITIZE:-}" == ON ]]; then
    cc -shared -fPIC -O2 -o "$build/sanitizer-keep-loaded.so" "$root/scripts/sanitizer-keep-loaded.c"
    export LD_PRELOAD=$build/sanitizer-keep-loaded.so
fi
cd "$build"
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    ctest --output-on-failure -j"${TAVLO_JOBS:-$(nproc)}" --timeout 600 "$@"
