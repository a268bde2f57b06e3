#!/usr/bin/env bash
# Fails when a C++ source file tracked by git differs from what clang-format
# makes of it (style in .clang-format); lists the files to reformat.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "check-format: not a git checkout, nothing checked"
    exit 0
fi
report=$(git ls-files -z -- '*.cpp' '*.h' |
    xargs -0 -r -P"$(nproc)" -n 32 clang-format --dry-run --Werror 2>&1 >/dev/null || true)
bad=$(grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u || true)
if [[ -n "$bad" ]]; then
    echo "check-format: these files differ from .clang-format; run: clang-format -i <file>"
    sed 's/^/  /' <<<"$bad"
    exit 1
fi
echo "check-format: $(git ls-files -- '*.cpp' '*.h' | wc -l) files formatted"
