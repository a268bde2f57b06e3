#!/usr/bin/env bash
# Configures (once) and builds the whole suite into build/ (binaries in build/bin).
# TAVLO_BUILD_TARGETS (names separated by spaces) builds only those targets
# and what they need; such a partial build leaves no stamps.
# TAVLO_SHELL_TEST_PLUGIN_DIR, when a build folder is configured, names the
# folder of real plug-ins the shell tests load instead of building their own.
#   scripts/build.sh --configure     configures the build folder and stops
#   scripts/build.sh --deliverables  builds the program, its plug-ins and
#                                    libraries only (target tavlo_deliverables)
set -euo pipefail
scripts=${BASH_SOURCE[0]%/*}
[[ "$scripts" != "${BASH_SOURCE[0]}" ]] || scripts=.
root=$(cd "$scripts/.." && pwd)
build=${TAVLO_BUILD_DIR:-$root/build}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/tavlo2-ccache}
export CCACHE_BASEDIR=$root
export CCACHE_NOHASHDIR=true
# Depend mode: a miss is compiled at once, the compiler's dependency list is
# the key, and no second preprocessor run is spent on the lookup.
export CCACHE_DEPEND=${CCACHE_DEPEND:-true}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}

# Even with nothing to do, ninja takes about a second (it re-checks every
# globbed folder and reads the build files), and run.sh pays that on every
# start. The last successful build leaves two stamps: when it started, and
# when it ended with the list of files it left in bin/. Nothing to build when
# no file of the tree (a file added or removed changes its folder) and no
# package changed since the start, and nobody touched the build's
# configuration or the files in bin/ since the end. The program's own
# folders in bin/ (its dated work folders) do not count.
# The deliverables alone keep stamps of their own; a whole build's stamps
# also stand for them.
scope=all
[[ "${1:-}" == --deliverables ]] && scope=deliverables
stamps() {
    started=$build/.tavlo-build-started-$1
    built=$build/.tavlo-build-sources-$1
    finished=$build/.tavlo-build-finished-$1
}
dpkg_status=/var/lib/dpkg/status
# The names of the files in bin/, one line.
deliverables() {
    local file
    files=
    for file in "$build"/bin/*; do
        [[ -f "$file" ]] && files+="${file##*/} "
    done
    return 0
}
up_to_date() {
    [[ -f "$built" && -f "$finished" && -f "$build/build.ninja" ]] || return 1
    local file stored
    for file in "$build"/bin/*; do
        [[ ! "$file" -nt "$finished" || -d "$file" ]] || return 1
    done
    deliverables
    IFS= read -r stored <"$finished" || true
    [[ "$files" == "$stored" ]] || return 1
    [[ ! "$build/build.ninja" -nt "$finished" && ! "$build/CMakeCache.txt" -nt "$finished" ]] || return 1
    [[ ! -e "$dpkg_status" || "$built" -nt "$dpkg_status" ]] || return 1
    local changed
    changed=$(find "$root" \( -path "$root/.git" -o -path "$root/build*" -o -path "$build" \) -prune \
        -o -newer "$built" -print -quit)
    [[ -z "$changed" ]]
}
configure() {
    if [[ ! -f "$build/build.ninja" ]]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${TAVLO_BUILD_TYPE:-Release} \
            -DTAVLO_SANITIZE=${TAVLO_SANITIZE:-OFF} -DTAVLO_SHELL_TEST_PLUGIN_DIR=${TAVLO_SHELL_TEST_PLUGIN_DIR:-}
    fi
}
if [[ "${1:-}" == --configure ]]; then
    mkdir -p "$build"
    configure
    exit 0
fi
if [[ -n "${TAVLO_BUILD_TARGETS:-}" ]]; then
    mkdir -p "$build"
    rm -f "$build"/.tavlo-build-finished-*
    configure
    read -r -a targets <<<"$TAVLO_BUILD_TARGETS"
    exec cmake --build "$build" --target "${targets[@]}" -- -j"${TAVLO_JOBS:-$(nproc)}"
fi
stamps all
if up_to_date; then
    exit 0
fi
if [[ $scope == deliverables ]]; then
    stamps deliverables
    if up_to_date; then
        exit 0
    fi
    targets=(--target tavlo_deliverables)
else
    targets=()
fi

mkdir -p "$build"
rm -f "$finished"
touch "$started"
configure
cmake --build "$build" "${targets[@]}" -- -j"${TAVLO_JOBS:-$(nproc)}"
mv "$started" "$built"
deliverables
printf '%s\n' "$files" >"$finished"
