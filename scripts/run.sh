#!/usr/bin/env bash
# Installs what is missing, builds the program with its plug-ins and
# libraries (not the tests, benchmarks or developer tools), and starts it (the
# shell tavlo2, which loads the plug-ins lying beside it in build/bin).
set -euo pipefail
scripts=${BASH_SOURCE[0]%/*}
[[ "$scripts" != "${BASH_SOURCE[0]}" ]] || scripts=.
root=$(cd "$scripts/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" --deliverables
build=${TAVLO_BUILD_DIR:-$root/build}
exec "$build/bin/tavlo2" "$@"
