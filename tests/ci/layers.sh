#!/bin/sh
# The include-layer check of CI: each include that crosses a layer, in a small tree of its
# own, fails it; the includes each layer may make pass; and the project's own tree passes.
# Usage: sh layers.sh PATH-TO-ZUVEL BUILD-DIR (neither is used)
check=$(cd "$(dirname "$0")/../../.ci" && pwd)/layers.sh
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0

# FILE under src, its include line, the status the check must end with.
while IFS='|' read -r file include want; do
    rm -rf "$tmp/src" && mkdir -p "$tmp/src/$(dirname "$file")"
    echo "$include" >"$tmp/src/$file"
    sh "$check" "$tmp" >"$tmp/out" 2>&1
    got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL: src/$file with $include: status $got, not $want"; failures=$((failures + 1))
    elif [ "$want" = 1 ] && ! grep -q "src/$file" "$tmp/out"; then
        echo "FAIL: src/$file with $include: the crossing include is not named"; failures=$((failures + 1))
    fi
done <<'CASES'
pc98/memory.cpp|#include "stats/stats.h"|1
pc98/dos.h|#include "frontend/frontend.h"|1
pc98/png.cpp|  #  include "driver/driver.h"|1
stats/stats.cpp|#include "pc98/machine.h"|1
util/files.h|#include "frontend/window/window.h"|1
graphics/pages.cpp|#include "launcher/options.h"|1
textscreen/keys.cpp|#include <SDL2/SDL.h>|1
util/files.cpp|#include <unistd.h>|1
accesslog/tally.cpp|#include <sys/stat.h>|1
frontend/window.cpp|#include "driver/mainloop.h"|1
pc98/clock.cpp|#include <stats/stats.h>|1
frontend/window.cpp|#include <pc98/pc98.h>|1
stats/budget.cpp|#include "accesslog/record.h"|1
util/files.cpp|#include "state/state.h"|1
textscreen/keys.cpp|#include "graphics/pages.h"|1
state/state.h|#include "driver/report.h"|1
stats/stats.cpp|#include "pc98/pc98.h"|0
accesslog/tally.cpp|#include "stats/stats.h"|0
state/state.h|#include "textscreen/textscreen.h"|0
graphics/pages.cpp|#include "state/state.h"|0
driver/main.cpp|#include "accesslog/accesslog.h"|0
util/files.cpp|#include <string>|0
pc98/memory.cpp|#include "pc98/map.h"|0
frontend/window.cpp|#include "pc98/machine.h"|0
launcher/options.cpp|#include "frontend/frontend.h"|0
CASES

sh "$check" >"$tmp/out" 2>&1 || { echo "FAIL: the project's tree crosses a layer:"; cat "$tmp/out"; failures=$((failures + 1)); }
[ "$failures" = 0 ] && echo "layers: all cases pass"
[ "$failures" = 0 ]
