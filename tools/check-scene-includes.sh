#!/usr/bin/env bash
# Checks that scenes do not know each other (run by CTest; prints every offending include, fails on any):
#  - a file under game/shell includes nothing from game/menus or game/rooms;
#  - a file under game/menus or game/rooms includes no other scene's header. A scene header is one that
#    game/Scene_Catalog.cpp includes; a room's own directory may include its scene header, a menu file
#    only its own (HelloWorld.cpp may include HelloWorld.h). Scenes reach one another through game/Scenes.h.
#
#   tools/check-scene-includes.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

catalog=game/Scene_Catalog.cpp
[[ -f $catalog ]] || { echo "check-scene-includes: no $catalog under $root"; exit 2; }
mapfile -t scene_headers < <(sed -nE 's#^[[:space:]]*\#[[:space:]]*include[[:space:]]*"(game/(menus|rooms)/[^"]*\.h)".*#\1#p' "$catalog")

stem() { local b=${1##*/}; echo "${b%.*}"; }

allowed_scene_include() {  # file header
    local file=$1 header=$2
    [[ $(dirname "$file") == "$(dirname "$header")" ]] || return 1
    [[ $file == game/rooms/* ]] && return 0
    [[ $(stem "$file") == "$(stem "$header")" ]]
}

failures=0
while IFS= read -r -d '' file; do
    while IFS= read -r include; do
        if [[ $file == game/shell/* && $include == game/@(menus|rooms)/* ]]; then
            echo "$file: includes $include; game/shell must not know menus or rooms (use game/Scenes.h)"
            failures=$((failures + 1))
            continue
        fi
        for header in "${scene_headers[@]}"; do
            if [[ $include == "$header" ]] && ! allowed_scene_include "$file" "$header"; then
                echo "$file: includes the scene header $include; make the scene through game/Scenes.h"
                failures=$((failures + 1))
            fi
        done
    done < <(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*|\1|p' "$file")
done < <(find game/shell game/menus game/rooms -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z)

if ((failures > 0)); then
    echo "check-scene-includes: $failures forbidden include(s)"
    exit 1
fi
echo "check-scene-includes: scenes include no other scene"
