#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt (what the program needs
# to build and run) that are not installed yet; with --tests, those of
# test-packages.txt (the tests' own tools) too. Nothing is fetched when
# everything is already there.
#   scripts/deps.sh [--tests]
set -euo pipefail
# Every start of the program runs this: no command substitutions on the way
# to the answer "all there", each would cost a process.
here=${BASH_SOURCE[0]%/*}
[[ "$here" != "${BASH_SOURCE[0]}" ]] || here=.
build=${TAVLO_BUILD_DIR:-$here/../build}
lists=("$here/packages.txt")
scope=program
if [[ "${1:-}" == --tests ]]; then
    lists+=("$here/test-packages.txt")
    scope=tests
fi
wanted=()
for list in "${lists[@]}"; do
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        wanted+=("$pkg")
    done <"$list"
done
# Once a check found everything, it leaves the list it checked beside the
# build, one for each scope; while dpkg's database has not changed since,
# the same list needs no new query.
checked=$build/.tavlo-deps-checked-$scope
dpkg_status=/var/lib/dpkg/status
if [[ -f "$checked" && -f "$dpkg_status" && "$checked" -nt "$dpkg_status" ]]; then
    IFS= read -r last_checked <"$checked" || true
    [[ "$last_checked" == "${wanted[*]}" ]] && exit 0
fi
# One query for all of them.
declare -A installed=()
while read -r pkg status; do
    [[ "$status" == "install ok installed" ]] && installed[$pkg]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for pkg in "${wanted[@]}"; do
    [[ -n "${installed[$pkg]:-}" ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
    mkdir -p "$build"
    printf '%s\n' "${wanted[*]}" >"$checked"
    exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
