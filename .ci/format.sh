#!/bin/sh
# Every C++ file of the tree as .clang-format has it, and no file holds a merge conflict's
# markers: prints each place that differs and fails when there is one, or when the tree's
# files cannot be listed. $1: the tree's top (default: this one's).
cd "${1:-$(dirname "$0")/..}" || exit 2
files=$(git ls-files '*.cpp' '*.h') || exit 2
[ -n "$files" ] || { echo "format: no C++ files listed"; exit 2; }
echo "$files" | xargs clang-format --dry-run -Werror || exit 1
# No merge left half done: a conflict's markers at the start of a line, in any tracked file.
if git grep -nE '^(<<<<<<<|>>>>>>>)( |$)' -- . ':!*.png'; then
    echo "format: merge conflict markers left in the files above"
    exit 1
fi
