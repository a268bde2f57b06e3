#!/usr/bin/env bash
# Configures (once) and builds the whole suite into build/ (binaries in build/bin).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TAVLO_BUILD_DIR:-$root/build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/tavlo2-ccache}
export CCACHE_BASEDIR=$root
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${TAVLO_BUILD_TYPE:-Release} \
        -DTAVLO_SANITIZE=${TAVLO_SANITIZE:-OFF}
fi
cmake --build "$build" -- -j"${TAVLO_JOBS:-$(nproc)}"
