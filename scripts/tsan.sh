#!/usr/bin/env bash
# Builds one test area with ThreadSanitizer into build-tsan/ and runs it under
# one Xvfb screen of 1920 x 1080 (cmake/run-test.sh). Races inside Qt and the system libraries,
# which are not instrumented, are suppressed by scripts/tsan.supp.
#   scripts/tsan.sh <area> [test arguments]     e.g. scripts/tsan.sh board_document
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
area=${1:?usage: scripts/tsan.sh <area> [test arguments]}
shift
build=${TAVLO_TSAN_BUILD_DIR:-$root/build-tsan}
"$root/scripts/deps.sh" --tests
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/tavlo2-ccache}
export CCACHE_BASEDIR=$root
export CCACHE_NOHASHDIR=true
if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLO_SANITIZE_THREAD=ON
fi
cmake --build "$build" --target "tst_$area" -- -j"${TAVLO_JOBS:-$(nproc)}"
# Interceptors called from the uninstrumented libraries (their malloc, memcpy)
# report nothing; their pthread calls still order the threads. Deadlock
# detection is off: QML holds more locks at once than its table takes.
export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp ignore_noninstrumented_modules=1 detect_deadlocks=0 halt_on_error=1"
exec "$root/cmake/run-test.sh" "$build/tests/tst_$area" "$@"
