#!/bin/sh
# Installed like a Linux program: `make install DESTDIR=... PREFIX=/usr` into a staging
# folder puts the commands, the displays module, the man pages, the desktop entry and its
# icons in place; the installed zuvel, started from /, draws the same screen as the build's
# and finds its displays module; the man pages render without a warning; `make uninstall`
# takes the staged files away again, also after CPack has written CMake's manifest over; the
# Debian package depends on SDL2 and the Shinonome font and holds a working zuvel.
# $1: build/zuvel, $2: the build folder. Exit 77: a tool is missing.
zuvel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
build=$(cd "$2" && pwd)
for tool in cmake man cmp; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

src=$(cd "$(dirname "$0")/../.." && pwd)
# make as a user runs it, on the build made already (-o build: no build step).
mk() { make -s -C "$src" -o build BUILD="$build" "$@"; }
stage=$tmp/stage
mk install DESTDIR="$stage" PREFIX=/usr >"$tmp/install.log" 2>&1 ||
    fail "make install: $(cat "$tmp/install.log")"
for f in bin/zuvel bin/zuvel-csv2log bin/zuvel-sample lib/zuvel/zuvel-displays.so share/zuvel/zuvel-cg.bin \
    share/man/man1/zuvel.1 share/man/man1/zuvel-csv2log.1 share/applications/zuvel.desktop \
    share/icons/hicolor/64x64/apps/zuvel.png share/icons/hicolor/256x256/apps/zuvel.png \
    share/doc/zuvel/guide.md; do
    [ -s "$stage/usr/$f" ] || fail "not installed: usr/$f"
done

# The installed zuvel, from /, against the build's: the same start screen.
mkdir "$tmp/logs"
"$build/zuvel-sample" --end=1995-03-31 --out="$tmp/logs/QOB.LOG" >/dev/null || fail "zuvel-sample"
run() {
    (cd / && "$1" --display=none --clock=1995-03-15T10:00:00 --mount=C:"$tmp/logs" \
        --screen="$2" >/dev/null 2>&1) || fail "$1 did not run from /"
}
run "$stage/usr/bin/zuvel" "$tmp/installed"
run "$zuvel" "$tmp/built"
cmp -s "$tmp/installed.png" "$tmp/built.png" || fail "the installed zuvel draws another screen"
# The displays module is found beside bin/: asking for a window without a display then
# says there is no display, not that the module is missing.
(cd / && env -u DISPLAY -u WAYLAND_DISPLAY "$stage/usr/bin/zuvel" --display=window \
    --mount=C:"$tmp/logs" </dev/null >/dev/null 2>"$tmp/window.err")
grep -q 'zuvel-displays' "$tmp/window.err" && fail "the installed zuvel lost its displays module: $(cat "$tmp/window.err")"

# The man pages render at the usual widths without a warning, with what a reader looks for.
for page in zuvel zuvel-csv2log; do
    for width in 80 60; do
        LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -E UTF-8 -l "$stage/usr/share/man/man1/$page.1" \
            >"$tmp/$page.txt" 2>"$tmp/man.err" || fail "man -l $page.1 failed"
        [ -s "$tmp/man.err" ] && fail "$page.1 at $width columns: $(cat "$tmp/man.err")"
    done
done
for heading in SYNOPSIS OPTIONS KEYS "EXIT STATUS" EXAMPLES --log= --report= /T; do
    grep -q -- "$heading" "$tmp/zuvel.txt" || fail "zuvel.1 has no $heading"
done

if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$stage/usr/share/applications/zuvel.desktop" || fail "the desktop entry is not valid"
fi

# `make uninstall` with the same DESTDIR and PREFIX removes every staged file, and only those.
mk uninstall DESTDIR="$stage" PREFIX=/usr >"$tmp/uninstall.log" 2>&1 ||
    fail "make uninstall: $(cat "$tmp/uninstall.log")"
left=$(find "$stage" -type f | head -3)
[ -z "$left" ] || fail "make uninstall left: $left"

# The Debian package: what it depends on, and a zuvel in it that runs.
if command -v cpack >/dev/null 2>&1 && command -v dpkg-deb >/dev/null 2>&1 &&
    command -v dpkg-shlibdeps >/dev/null 2>&1; then
    # An install under /usr/local, then the package (CPack writes the manifest over with its
    # /usr paths), then uninstall: the install's files go, a file at the package's path stays.
    again=$tmp/again
    mk install DESTDIR="$again" >"$tmp/install.log" 2>&1 || fail "make install: $(cat "$tmp/install.log")"
    installed=$(find "$again" -type f | wc -l)
    mkdir -p "$again/usr/bin" && echo planted >"$again/usr/bin/zuvel"
    (cd "$build" && cpack -G DEB -B "$tmp/deb" >"$tmp/cpack.log" 2>&1) || fail "cpack: $(cat "$tmp/cpack.log")"
    mk uninstall DESTDIR="$again" >"$tmp/uninstall.log" 2>&1 ||
        fail "make uninstall after cpack: $(cat "$tmp/uninstall.log")"
    left=$(find "$again/usr/local" -type f 2>/dev/null | head -3)
    [ -z "$left" ] || fail "make uninstall after cpack left: $left"
    [ "$(cat "$again/usr/bin/zuvel")" = planted ] || fail "make uninstall removed a file it had not installed"
    grep -qx "make uninstall: removed $installed files" "$tmp/uninstall.log" ||
        fail "make uninstall did not count the $installed files it removed: $(cat "$tmp/uninstall.log")"
    deb=$(ls "$tmp"/deb/zuvel_*.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || fail "cpack made no .deb"
    depends=$(dpkg-deb -f "$deb" Depends)
    for need in libsdl2 xfonts-shinonome libpng16; do
        echo "$depends" | grep -q "$need" || fail "the package does not depend on $need: $depends"
    done
    dpkg-deb -x "$deb" "$tmp/unpacked" || fail "dpkg-deb -x"
    "$tmp/unpacked/usr/bin/zuvel" --version | grep -q '^zuvel ' || fail "the packaged zuvel does not run"
fi
exit 0
