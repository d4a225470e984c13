#!/bin/sh
# The format check of CI, in a small tree of its own: a formatted tree passes, a file off
# the format fails it and is named, a file holding a merge conflict's markers fails it and
# is named, and a tree it cannot list fails rather than passing on nothing.
# Usage: sh format.sh PATH-TO-ZUVEL BUILD-DIR (neither is used). Exit 77: a tool is missing.
for tool in git clang-format; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
top=$(cd "$(dirname "$0")/../.." && pwd)
check=$top/.ci/format.sh
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$tmp/tree" "$tmp/tree/src"
cp "$top/.clang-format" "$tmp/tree/"
printf 'int Twice(int value) {\n    return 2 * value;\n}\n' >"$tmp/tree/src/twice.cpp"
printf '#pragma once\n\nint Twice(int value);\n' >"$tmp/tree/src/twice.h"
git -C "$tmp/tree" init -q && git -C "$tmp/tree" add . || fail "git would not make the tree"
sh "$check" "$tmp/tree" >"$tmp/out" 2>&1 || fail "a formatted tree fails: $(cat "$tmp/out")"

printf 'int Twice(int value) { return 2*value; }\n' >"$tmp/tree/src/twice.cpp"
sh "$check" "$tmp/tree" >"$tmp/out" 2>&1 && fail "a file off the format passes"
grep -q "src/twice.cpp" "$tmp/out" || fail "the file off the format is not named: $(cat "$tmp/out")"

# A merge left half done: its markers in any file fail the check, naming the file.
printf 'int Twice(int value) {\n    return 2 * value;\n}\n' >"$tmp/tree/src/twice.cpp"
printf 'a\n<<<<<<< HEAD\nb\n=======\nc\n>>>>>>> main\n' >"$tmp/tree/NOTES.md"
git -C "$tmp/tree" add NOTES.md
sh "$check" "$tmp/tree" >"$tmp/out" 2>&1 && fail "conflict markers pass"
grep -q "NOTES.md:2" "$tmp/out" || fail "the file with markers is not named: $(cat "$tmp/out")"

mkdir "$tmp/plain"
sh "$check" "$tmp/plain" >"$tmp/out" 2>&1 && fail "a tree that is no git checkout passes"
mkdir "$tmp/empty" && git -C "$tmp/empty" init -q
sh "$check" "$tmp/empty" >"$tmp/out" 2>&1 && fail "a tree without C++ files passes"
echo "PASS"
