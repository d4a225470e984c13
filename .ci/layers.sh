#!/bin/sh
# The include layers, one way only: the program's folders stand in the order of `program`
# below, each including only itself and those before it; the program reaches the machine
# only through pc98/pc98.h and includes nothing of the frontends, the launcher or the host's
# system libraries; the machine (pc98) includes nothing above it; the frontends include only
# themselves and the machine. Prints each include that crosses a layer and fails when there
# is one. $1: the tree's top (default: this one's).
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top/src" || exit 2
program="util textscreen state graphics stats accesslog driver"

# Lines `file:line:#include ...` of the folders $1 whose quoted include lies outside the
# prefixes of $2 (a regular expression).
crossing() {
    for dir in $1; do
        [ -d "$dir" ] || continue
        grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.cpp' --include='*.h' "$dir" |
            grep -vE "#[[:space:]]*include[[:space:]]*\"($2)"
    done
}

found=$(
    below=""
    for dir in $program; do
        below="$below${below:+|}$dir"
        crossing "$dir" "($below)/|pc98/pc98\.h\"|pc98/map\.h\""
    done
    for dir in $program; do
        [ -d "$dir" ] && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|chafa|glib|ft2build|freetype|png|zlib|unistd|fcntl|dirent|termios|pthread|dlfcn|poll|signal|sys/)' \
            --include='*.cpp' --include='*.h' "$dir"
    done
    crossing pc98 "pc98/"
    crossing frontend "(frontend|pc98)/"
    # The project's own headers come in quotes, so that the checks above see every one of them.
    grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(driver|accesslog|stats|state|textscreen|graphics|util|pc98|frontend|launcher|web)/' \
        --include='*.cpp' --include='*.h' . | sed 's|^\./||'
)
if [ -n "$found" ]; then
    echo "includes that cross a layer (a program folder includes only itself and those before"
    echo "it in: $program; the program reaches the machine only through pc98/pc98.h;"
    echo "pc98 includes nothing above it; the frontends only themselves and pc98; the project's"
    echo "own headers in quotes):"
    echo "$found" | sed 's|^|  src/|'
    exit 1
fi
