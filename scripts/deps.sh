#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt that are not installed yet.
# Nothing is fetched when everything is already there.
set -euo pipefail
# Every start of the program runs this: no command substitutions on the way
# to the answer "all there", each would cost a process.
here=${BASH_SOURCE[0]%/*}
[[ "$here" != "${BASH_SOURCE[0]}" ]] || here=.
build=${TAVLO_BUILD_DIR:-$here/../build}
wanted=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    wanted+=("$pkg")
done < "$here/packages.txt"
# Once a check found everything, it leaves the list it checked beside the
# build; while dpkg's database has not changed since, the same list needs no
# new query.
checked=$build/.tavlo-deps-checked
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
