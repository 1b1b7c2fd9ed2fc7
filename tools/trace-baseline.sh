#!/usr/bin/env bash
# Plays a fixed set of seeded input scripts over every scene with --trace and writes the traces into a
# directory, so that two builds can be compared byte for byte (a refactoring must not change them):
#
#   tools/trace-baseline.sh build/default/apps/pavrelo/pavrelo /tmp/before
#   ... change the code, rebuild ...
#   tools/trace-baseline.sh build/default/apps/pavrelo/pavrelo /tmp/after
#   diff -r /tmp/before /tmp/after && echo identical
#
# Each run: one scene and patient (or the normal start), a seed, and a random script of taps, drags, holds,
# back keys, background/foreground and dumps (awk's generator seeded with the same number, so the script
# is the same every time). Runs are headless, so the traces are exact.
set -euo pipefail
exe=${1:?usage: trace-baseline.sh PAVRELO_EXE OUT_DIR [EVENTS]}
out=${2:?usage: trace-baseline.sh PAVRELO_EXE OUT_DIR [EVENTS]}
events=${3:-400}
mkdir -p "$out"
exe=$(realpath "$exe")
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_script() {  # seed events
    awk -v seed="$1" -v n="$2" 'BEGIN {
        srand(seed);
        for (i = 0; i < n; i++) {
            r = rand(); x = int(rand() * 768); y = int(rand() * 1024);
            if (r < 0.40) printf "tap %d %d\n", x, y;
            else if (r < 0.70) printf "drag %d %d %d %d %.2f\n", x, y, int(rand() * 768), int(rand() * 1024), 0.1 + rand() * 0.9;
            else if (r < 0.80) { printf "down %d %d\nwait %.2f\nmove %d %d\nwait 0.3\nup %d %d\n", x, y, rand() * 2.5, x + 20, y - 20, x + 20, y - 20 }
            else if (r < 0.85) printf "wait %.2f\n", rand() * 6;
            else if (r < 0.87) printf "back\n";
            else if (r < 0.89) printf "background\nwait 0.5\nforeground\n";
            else if (r < 0.92) printf "dump\n";
            else printf "wait %.2f\n", rand() * 1.0;
        }
        print "dump";
    }'
}

run() {  # name seed [player options...]
    local name=$1 seed=$2; shift 2
    make_script "$seed" "$events" > "$work/$name.script"
    rm -rf "$work/data" && mkdir -p "$work/data"
    # Run inside the scratch directory with relative names, so that no path of this run's own reaches the
    # trace and two runs compare byte for byte.
    (cd "$work" && "$exe" --headless --seed "$seed" --script "$name.script" --trace "$out/$name.jsonl" \
        --data-dir data "$@" > "$out/$name.out" 2>&1) || echo "exit $?" >> "$out/$name.out"
}

run start 1
run start_long 7
for scene in HelloWorld Character_Selection Story_View Stomuch_View Hospital_View Dentist_View Blood_Pressure; do
    for patient in 1 2 3 4; do
        run "${scene}_p${patient}" "$((patient * 101))" --scene "$scene" --patient "$patient"
    done
done
echo "traces in $out"
