#!/bin/sh
# Installed like a Linux program: `make install DESTDIR=... PREFIX=/usr` into a staging
# folder puts the commands, the displays module, the man pages, the desktop entry and its
# icons in place; the installed zuvel, started from /, draws the same screen as the build's
# and finds its displays module; the man pages render without a warning; the shell
# completions complete in plain bash, zsh and fish; `make uninstall` takes the staged files
# away again, also after CPack has written CMake's manifest over; the Debian package depends
# on the libraries ZUVEL links (no font: the character image is installed), holds a working
# zuvel, and lintian finds nothing.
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
    share/man/man1/zuvel.1.gz share/man/man1/zuvel-csv2log.1.gz share/man/man1/zuvel-sample.1.gz \
    share/applications/zuvel.desktop share/icons/hicolor/64x64/apps/zuvel.png \
    share/icons/hicolor/256x256/apps/zuvel.png share/doc/zuvel/guide.md share/doc/zuvel/report.md \
    share/doc/zuvel/copyright share/doc/zuvel/changelog.gz share/doc/zuvel/docs/screen-main.png \
    share/bash-completion/completions/zuvel share/bash-completion/completions/zuvel-csv2log \
    share/zsh/vendor-completions/_zuvel share/fish/vendor_completions.d/zuvel.fish \
    share/fish/vendor_completions.d/zuvel-csv2log.fish; do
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
for page in zuvel zuvel-csv2log zuvel-sample; do
    for width in 80 60; do
        LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -E UTF-8 -l "$stage/usr/share/man/man1/$page.1.gz" \
            >"$tmp/$page.txt" 2>"$tmp/man.err" || fail "man -l $page.1.gz failed"
        [ -s "$tmp/man.err" ] && fail "$page.1 at $width columns: $(cat "$tmp/man.err")"
    done
done
for heading in SYNOPSIS OPTIONS KEYS "EXIT STATUS" EXAMPLES --log= --report= /T; do
    grep -q -- "$heading" "$tmp/zuvel.txt" || fail "zuvel.1 has no $heading"
done

# The README's pictures stand where its links point, beside it.
for picture in $(sed -n 's/.*](\(docs\/[^)]*\.png\)).*/\1/p' "$stage/usr/share/doc/zuvel/README.md"); do
    [ -s "$stage/usr/share/doc/zuvel/$picture" ] || fail "the installed README shows $picture, not installed"
done

# The completions, in the shells themselves, without the bash-completion package's helpers.
completions=$stage/usr/share
got=$(bash -c 'source "$1"; COMP_WORDS=(zuvel --disp); COMP_CWORD=1; _zuvel; echo "${COMPREPLY[*]}"
    COMP_WORDS=(zuvel --format = j); COMP_CWORD=3; _zuvel; echo "${COMPREPLY[*]}"
    COMP_WORDS=(zuvel-csv2log --date-order ""); COMP_CWORD=2; _zuvel_csv2log; echo "${COMPREPLY[*]}"' \
    bash "$completions/bash-completion/completions/zuvel" 2>&1)
[ "$got" = "--display=
json
ymd mdy dmy" ] || fail "bash completes: $got"
if command -v fish >/dev/null 2>&1; then
    got=$(fish -c 'source $argv[1]; complete -C "zuvel --terminal-gr"; complete -C "zuvel --display="' \
        "$completions/fish/vendor_completions.d/zuvel.fish" 2>&1 | cut -f1 | tr '\n' ' ')
    [ "$got" = "--terminal-graphics --display=auto --display=none --display=terminal --display=window " ] ||
        fail "fish completes: $got"
fi
if command -v zsh >/dev/null 2>&1; then
    got=$(timeout 20 zsh "$(dirname "$0")/lib/zsh_complete.zsh" "$completions/zsh/vendor-completions" \
        "zuvel --disp" 2>&1 | sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g; s/[\b]//g')
    echo "$got" | grep -q 'zuvel --display=' || fail "zsh completes: $got"
fi

if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$stage/usr/share/applications/zuvel.desktop" || fail "the desktop entry is not valid"
fi

# `make uninstall` with the same DESTDIR and PREFIX removes every staged file, and only those.
mk uninstall DESTDIR="$stage" PREFIX=/usr >"$tmp/uninstall.log" 2>&1 ||
    fail "make uninstall: $(cat "$tmp/uninstall.log")"
left=$(find "$stage" -type f | head -3)
[ -z "$left" ] || fail "make uninstall left: $left"
left=$(find "$stage" -type d -name zuvel | head -3)
[ -z "$left" ] || fail "make uninstall left ZUVEL's folders: $left"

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
    for need in libsdl2 libpng16 libchafa; do
        echo "$depends" | grep -q "$need" || fail "the package does not depend on $need: $depends"
    done
    echo "$depends" | grep -q shinonome && fail "the package depends on the font: $depends"
    if command -v lintian >/dev/null 2>&1; then
        lintian "$deb" >"$tmp/lintian.log" 2>&1
        grep -E '^(E|W):' "$tmp/lintian.log" && fail "lintian: $(grep -E '^(E|W):' "$tmp/lintian.log")"
    fi
    dpkg-deb -x "$deb" "$tmp/unpacked" || fail "dpkg-deb -x"
    "$tmp/unpacked/usr/bin/zuvel" --version | grep -q '^zuvel ' || fail "the packaged zuvel does not run"
fi
exit 0
