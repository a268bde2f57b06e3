#!/usr/bin/env bash
# Runs one test executable with its own throw-away home folders.
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/tavlo-test.XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home"/{config,cache,data,runtime,tmp}
chmod 700 "$home/runtime"
export XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
       XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime TMPDIR=$home/tmp \
       HOME=$home
if [[ -z "${DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen ]]; then
    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"
else
    "$@"
fi
