#!/usr/bin/env bash
# Checks the engine's layering (run by CTest; prints every offending line, fails on any):
#  - nothing under engine/gles, engine/media or host/ includes an engine/sdl header: the media code every
#    platform needs is in engine/media, and the SDL window backend is the desktop's alone;
#  - Engine::current() is called only by engine/core/engine.cpp (the accessors) and the game's start-up
#    (game/shell/Game_Main.cpp, where the game's globals live); everything else is handed its engine.
#
#   tools/check-engine-layers.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

allowed_current=(engine/core/engine.cpp game/shell/Game_Main.cpp)

sources() {  # dir...: the C and C++ sources below the directories that exist, fixture trees left out
    local dirs=()
    for d in "$@"; do [[ -d $d ]] && dirs+=("$d"); done
    ((${#dirs[@]})) || return 0
    find "${dirs[@]}" -path '*_fixture' -prune -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' \) \
        -print0 | sort -z
}

failures=0
while IFS= read -r -d '' file; do
    while IFS=: read -r line text; do
        echo "$file:$line: includes ${text}; engine/sdl is the desktop window backend (use engine/media)"
        failures=$((failures + 1))
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]engine/sdl/' "$file" |
             sed -E 's|^([0-9]+):.*[<"](engine/sdl/[^">]*)[">].*|\1:\2|')
done < <(sources engine/gles engine/media host)

is_allowed_current() {
    local f
    for f in "${allowed_current[@]}"; do [[ $1 == "$f" ]] && return 0; done
    return 1
}

while IFS= read -r -d '' file; do
    is_allowed_current "$file" && continue
    # Line comments are left out, so a comment may name the call.
    while IFS= read -r line; do
        echo "$file:$line: calls Engine::current(); hand the engine in where the object is made (game code: engine/core/accessors.h)"
        failures=$((failures + 1))
    done < <(sed -E 's|//.*$||' "$file" | grep -nE 'Engine::current[[:space:]]*\(' | cut -d: -f1)
done < <(sources apps engine game host bench fuzz tests)

if ((failures > 0)); then
    echo "check-engine-layers: $failures forbidden line(s)"
    exit 1
fi
echo "check-engine-layers: no engine/sdl include outside the desktop backend, Engine::current() only where allowed"
