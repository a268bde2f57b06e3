#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build=${TAVLO_BUILD_DIR:-$root/build}
if [[ -x "$build/bin/tavlo2" ]]; then
    exec "$build/bin/tavlo2" "$@"
fi
echo "Built. The shell program is not part of this tree yet; libraries are in $build/bin."
