#!/bin/sh
# `make run` installs what building and running need and nothing else: with stand-ins for
# dpkg (every package missing) and apt-get that only write down what they are asked, its
# package step asks for exactly the run list, and the whole of `make run` (as `make -n` shows
# it) reaches no other package step. `make deps` still asks for the test and page tools.
# $1: build/zuvel (unused), $2: the build folder (unused).
src=$(cd "$(dirname "$0")/../.." && pwd)
command -v make >/dev/null 2>&1 || { echo "SKIP: make is not installed"; exit 77; }
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$tmp/bin"
for tool in dpkg apt-get sudo; do
    cat >"$tmp/bin/$tool" <<STANDIN
#!/bin/sh
echo "$tool \$*" >>"$tmp/asked"
[ "$tool" = sudo ] && exec "\$@"
[ "$tool" = dpkg ] && exit 1
exit 0
STANDIN
    chmod +x "$tmp/bin/$tool"
done
asked() { # the packages apt-get was asked to install, one a line, sorted
    grep '^apt-get install' "$tmp/asked" | tr ' ' '\n' | grep -v '^-' | grep -vx 'apt-get\|install' | sort
}

PATH=$tmp/bin:$PATH make -s -C "$src" deps-run BUILD="$tmp/build" >/dev/null 2>&1 || fail "make deps-run failed"
printf '%s\n' cmake g++ make pkg-config libsdl2-dev libchafa-dev libglib2.0-dev libpng-dev zlib1g-dev \
    libfreetype-dev xfonts-shinonome | sort >"$tmp/want"
asked >"$tmp/got"
cmp -s "$tmp/want" "$tmp/got" || fail "make deps-run asked for: $(tr '\n' ' ' <"$tmp/got")"

# The whole of `make run`, as make would run it: no step of the test or page toolchain.
make -n -C "$src" run BUILD="$tmp/build" >"$tmp/run.n" 2>&1 || fail "make -n run: $(cat "$tmp/run.n")"
for p in emscripten chromium node-acorn xvfb jwm xterm xdotool tmux libgtest-dev libgmock-dev \
    libbenchmark-dev clang clang-format llvm sqlite3 puppeteer-core npm; do
    grep -qw -- "$p" "$tmp/run.n" && fail "make run reaches $p"
done
grep -q 'deps-run' "$tmp/run.n" || fail "make run does not install its packages"

: >"$tmp/asked"
mkdir -p "$tmp/web-test/node_modules/puppeteer-core"  # npm is not asked
PATH=$tmp/bin:$PATH make -s -C "$src" deps BUILD="$tmp/build" PUPPETEER="$tmp/web-test" >/dev/null 2>&1
asked >"$tmp/got"
for p in libgtest-dev emscripten chromium tmux xvfb lintian; do
    grep -qx "$p" "$tmp/got" || fail "make deps does not ask for $p"
done
exit 0
