#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs
# each for the given number of seconds (default 600), one core each, all at
# once. Corpora grow in build-fuzz/corpus/<target>; findings land in
# build-fuzz/findings/<target>. The seeds are in fuzz/seeds. The picture
# target runs the picture decoder process's code under the process's own
# memory budget (any input that passes it is a finding) and sends each
# picture to a sanitized decoder process, whose failure is a finding too.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
build=${TAVLO_FUZZ_BUILD_DIR:-$root/build-fuzz}

"$root/scripts/deps.sh"
if ! command -v clang++ >/dev/null; then
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang
fi

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/tavlo2-ccache}
if [[ ! -f "$build/build.ninja" ]]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVLO_FUZZ=ON \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined"
fi
targets=(fuzz_courseware_archive fuzz_slide_document fuzz_picture_reader)
cmake --build "$build" --target "${targets[@]}" -- -j"${TAVLO_JOBS:-2}"

seeds=$root/fuzz/seeds
# Every run unpacks into a folder: a memory file system makes that ten times faster.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
pids=()
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    findings=$build/findings/$target
    mkdir -p "$corpus" "$findings"
    seed_dir=$seeds/archives
    limits=(-rss_limit_mb=2048 -timeout=10)
    [[ $target == fuzz_slide_document ]] && seed_dir=$seeds/slides
    if [[ $target == fuzz_picture_reader ]]; then
        seed_dir=$seeds/pictures
        limits=(-rss_limit_mb=2048 -malloc_limit_mb=1100 -timeout=30)
    fi
    ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/$target" "$corpus" "$seed_dir" \
        -max_total_time="$seconds" "${limits[@]}" -max_len=65536 \
        -artifact_prefix="$findings/" >"$build/$target.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for target in "${targets[@]}"; do
    echo "$target: $(grep -E '^#[0-9]+.*(DONE|pulse)' "$build/$target.log" | tail -1)"
done
exit $status
