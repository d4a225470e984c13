#!/bin/sh
# The font ROM comes from the character image beside the executable. Without a usable one the
# run still ends well, with one stderr line naming the image; the screen files are written and
# every character the image lacks is a box.
# Usage: sh character_image.sh PATH-TO-ZUVEL BUILD-DIR
zuvel=$1
build=$2
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$tmp/c" "$tmp/bin"
printf '95/03/07     23:41:05 00:18:32      240   SAMPLE-NET[00-0000-0000]\r\n' >"$tmp/c/QOB.LOG"
cp "$zuvel" "$tmp/bin/zuvel"
image="$tmp/bin/zuvel-cg.bin"

# run NAME: a headless run of the copy; its stderr in $tmp/NAME.err, its picture $tmp/NAME.png.
run() {
    timeout 60 "$tmp/bin/zuvel" --display=none "--mount=C:$tmp/c" --clock=1995-03-07T21:30:00 \
        "--screen=$tmp/$1" >/dev/null 2>"$tmp/$1.err" </dev/null
    status=$?
    [ "$status" -eq 0 ] || fail "$1: the run exited $status: $(cat "$tmp/$1.err")"
    [ -s "$tmp/$1.png" ] || fail "$1: no picture"
}
# says NAME TEXT: the run's stderr has one line about the image, naming it and saying TEXT.
says() {
    [ "$(grep -c 'character image' "$tmp/$1.err")" -eq 1 ] ||
        fail "$1: not one line about the image: $(cat "$tmp/$1.err")"
    grep -qF "zuvel: character image $image $2; characters show as boxes" "$tmp/$1.err" ||
        fail "$1: stderr is: $(cat "$tmp/$1.err")"
}

cp "$build/zuvel-cg.bin" "$image"
run good
grep -q 'character image' "$tmp/good.err" && fail "a good image gave: $(cat "$tmp/good.err")"

rm "$image"
run none
says none "cannot be read"

head -c 20000 "$build/zuvel-cg.bin" >"$image"
run cut
says cut "is not one this program made"
cmp -s "$tmp/cut.png" "$tmp/none.png" || fail "a cut image shows other glyphs than none"

"$build/zuvel-cgrender" "$image" "$tmp/no-kanji.pcf.gz" /usr/share/fonts/X11/misc/shnm8x16r.pcf.gz \
    2>"$tmp/render.err" || fail "the renderer failed on a missing font"
grep -qF "$tmp/no-kanji.pcf.gz" "$tmp/render.err" || fail "the renderer did not name the font"
run nokanji
says nokanji "was made without the Shinonome fonts (xfonts-shinonome)"
cmp -s "$tmp/nokanji.png" "$tmp/good.png" && fail "the kanji did not become boxes"
cmp -s "$tmp/nokanji.png" "$tmp/none.png" && fail "the ANK font was lost with the kanji font"
exit 0
