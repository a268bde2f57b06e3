#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under one
# Xvfb screen of 1920 x 1080.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/check-format.sh"
"$root/scripts/build.sh"
build=${TAVLO_BUILD_DIR:-$root/build}
cd "$build"
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    ctest --output-on-failure -j"${TAVLO_JOBS:-$(nproc)}" --timeout 600 "$@"
