#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under one
# Xvfb screen of 1920 x 1080.
#   scripts/test.sh [--sanitize] [ctest arguments]
# Without ctest arguments (the whole suite) two more steps follow the suite:
#  - the test executables that keep files in a home run once more as a
#    person starts them: directly, from a new empty working folder, without
#    the runner's throw-away home (they make their own);
#  - in CI (CI=true), or with TAVLO_SANITIZED_SUBSET=1, the test areas that
#    read outside input (courseware archives, server replies, the shell) are
#    built with AddressSanitizer and UBSan into build-sanitize-subset/ (the
#    shell's tests load the plain build's plug-ins) and run there
#    (TAVLO_SANITIZED_SUBSET=0 leaves them out).
# Every step runs even when an earlier one failed; the last line is the
# summary of all of them, in ctest's words, and the exit status is 0 only
# when everything passed.
# --sanitize builds the whole suite with AddressSanitizer and UBSan into
# build-sanitize/ and runs it there, and nothing else; leaks inside system
# libraries are suppressed by scripts/sanitizer-leaks.supp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
display=(xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp")

# The environment of a sanitized build and run.
sanitizer_environment() {
    export TAVLO_SANITIZE=ON
    export TAVLO_BUILD_DIR=${TAVLO_SANITIZE_BUILD_DIR:-$root/build-sanitize}
    # No strict string checks: system libraries (xkbcommon at every X
    # connection) hand strndup buffers that end at the length they give.
    # The link order check is off for the preloaded library below.
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=0:verify_asan_link_order=0
    # Leak stacks come from frame pointers (the default, named here on
    # purpose): they stop where a system library allocates, so a library in
    # the suppressions matches its own allocations. A full unwind would also
    # match our leaks made in any callback that a system library (glib's
    # event loop) calls.
    export LSAN_OPTIONS=suppressions=$root/scripts/sanitizer-leaks.supp:print_suppressions=0:fast_unwind_on_malloc=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
}

# Keeps every library loaded to the end of a sanitized process, so that leak
# reports keep their module names.
keep_libraries_loaded() {
    cc -shared -fPIC -O2 -o "$TAVLO_BUILD_DIR/sanitizer-keep-loaded.so" "$root/scripts/sanitizer-keep-loaded.c"
    export LD_PRELOAD=$TAVLO_BUILD_DIR/sanitizer-keep-loaded.so
}

# Each test executable has a time-out of its own, measured on a loaded
# machine (cmake/TavloTesting.cmake); --timeout is for the other tests.
run_ctest() {
    "${display[@]}" ctest --output-on-failure -j"${TAVLO_JOBS:-$(nproc)}" --timeout 600 "$@"
}

if [[ "${1:-}" == --sanitize ]]; then
    shift
    sanitizer_environment
    "$root/scripts/deps.sh" --tests
    "$root/scripts/check-format.sh"
    "$root/scripts/build.sh"
    keep_libraries_loaded
    cd "$TAVLO_BUILD_DIR"
    run_ctest "$@"
    exit
fi

"$root/scripts/deps.sh" --tests
"$root/scripts/check-format.sh"
"$root/scripts/build.sh"
build=${TAVLO_BUILD_DIR:-$root/build}
logs=$(mktemp -d "${TMPDIR:-/tmp}/tavlo-test-logs.XXXXXX")
trap 'rm -rf "$logs"' EXIT

# Counts of the whole run, summed over the steps.
total=0
failed=0
# Adds the counts of ctest's closing line in log $1; a missing line counts as
# one failure.
count_ctest() {
    local line
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1 || true)
    if [[ "$line" =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
        failed=$((failed + BASH_REMATCH[1]))
        total=$((total + BASH_REMATCH[2]))
    else
        failed=$((failed + 1))
        total=$((total + 1))
    fi
}

status=0
(cd "$build" && run_ctest "$@") 2>&1 | tee "$logs/suite.log" || status=1
count_ctest "$logs/suite.log"
if [[ $# -gt 0 ]]; then
    exit $status
fi

# The executables whose tests keep files in a home folder; each makes its own
# throw-away home when started by hand.
by_hand=(tst_board_document tst_board_render tst_cloud_client tst_cloud_space tst_personal tst_shell
    tst_support_selftest)
echo "Started by hand from an empty folder: ${by_hand[*]}"
for name in "${by_hand[@]}"; do
    total=$((total + 1))
    folder=$(mktemp -d "${TMPDIR:-/tmp}/tavlo-by-hand.XXXXXX")
    if (cd "$folder" && "${display[@]}" "$build/tests/$name" >"$logs/$name.log" 2>&1); then
        echo "  passed: $name"
    else
        echo "  FAILED: $name (started by hand in $folder); its output:"
        cat "$logs/$name.log"
        failed=$((failed + 1))
        status=1
    fi
    rm -rf "$folder"
done

case "${TAVLO_SANITIZED_SUBSET:-}" in
1) sanitized=yes ;;
0) sanitized=no ;;
*) [[ "${CI:-}" == true ]] && sanitized=yes || sanitized=no ;;
esac
if [[ $sanitized == yes ]]; then
    # The areas that read outside input, with what they need and nothing more:
    # the shell's tests load the plain build's plug-ins (the board, cloud
    # space and personal centre), so only the shell's own code is rebuilt.
    sanitized_tests='^(tst_courseware.*|tst_cloud_client|tst_shell)$'
    echo "Under AddressSanitizer and UBSan: $sanitized_tests"
    (
        sanitizer_environment
        export TAVLO_BUILD_DIR=${TAVLO_SANITIZE_SUBSET_BUILD_DIR:-$root/build-sanitize-subset}
        export TAVLO_SHELL_TEST_PLUGIN_DIR=$build/bin
        # A test is named after its executable's target.
        "$root/scripts/build.sh" --configure || exit 1
        cd "$TAVLO_BUILD_DIR"
        mapfile -t targets < <(ctest -N -R "$sanitized_tests" | sed -n 's/^ *Test *#[0-9]*: //p')
        [[ ${#targets[@]} -gt 0 ]] || exit 1
        TAVLO_BUILD_TARGETS="${targets[*]}" "$root/scripts/build.sh" || exit 1
        keep_libraries_loaded
        run_ctest -R "$sanitized_tests"
    ) 2>&1 | tee "$logs/sanitized.log" || status=1
    count_ctest "$logs/sanitized.log"
fi

# The failed checks again, where the end of a long log shows them.
if grep -q -h -E '^FAIL!|\*\*\*(Failed|Timeout|Exception)' "$logs"/*.log 2>/dev/null; then
    echo
    echo "Failed checks and tests:"
    awk '/\*\*\*(Failed|Timeout|Exception)/ { print } /^FAIL!/ { print; getline; print }' "$logs"/*.log | head -n 60
fi

# ctest's closing line for the whole run (ctest shows 99% while anything
# failed).
passed=$((total - failed))
percent=$(((passed * 100 + total / 2) / total))
[[ $failed -gt 0 && $percent -gt 99 ]] && percent=99
echo
echo "The whole run: the suite, the executables started by hand, and the sanitized areas when run."
echo "$percent% tests passed, $failed tests failed out of $total"
[[ $failed -eq 0 ]] || status=1
exit $status
