#!/bin/sh
# The web page in a real browser: tests/web/page.test.mjs with Debian's chromium through
# puppeteer-core (installed by `make deps` into the build folder). $1: build/zuvel, $2: the
# build folder. Exit 77 when the page is not built or the browser cannot run here.
src=$(cd "$(dirname "$0")/../.." && pwd)
zuvel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
build=$(cd "$2" && pwd)
web=${ZUVEL_WEB:-$src/build-web}
skip() { echo "SKIP: $*"; exit 77; }
# make web-serve on a port another server holds says so in one line naming PORT=, before it
# builds anything.
python3 -c 'import socket, time; s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen()
print(s.getsockname()[1], flush=True); time.sleep(30)' >"$build/web-busy-port" &
holder=$!
trap 'kill $holder 2>/dev/null; rm -f "$build/web-busy-port"' EXIT
until [ -s "$build/web-busy-port" ]; do sleep 0.1; done
port=$(cat "$build/web-busy-port")
said=$(make -s -C "$src" web-port PORT="$port" 2>&1) && { echo "FAIL: port $port taken, yet served"; exit 1; }
case $said in *"port $port is in use"*"PORT="*) ;; *) echo "FAIL: make web-serve said: $said"; exit 1 ;; esac
kill $holder
[ -f "$web/index.html" ] && [ -f "$web/zuvel.wasm" ] || skip "no page in $web (make web builds it)"
command -v node >/dev/null 2>&1 || skip "node is not installed"
chromium=${CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || skip "chromium is not installed"
puppeteer=$build/web-test
[ -d "$puppeteer/node_modules/puppeteer-core" ] || skip "puppeteer-core is not installed in $puppeteer (make deps)"
"$chromium" --headless=new --no-sandbox --disable-gpu --disable-background-networking \
    --disable-component-update --host-resolver-rules='MAP * ~NOTFOUND' --dump-dom about:blank >/dev/null 2>&1 ||
    skip "chromium cannot run here"
ZUVEL=$zuvel ZUVEL_BUILD=$build ZUVEL_WEB=$web PUPPETEER=$puppeteer CHROMIUM=$chromium \
    node --test --test-reporter=spec "$src/tests/web/"
