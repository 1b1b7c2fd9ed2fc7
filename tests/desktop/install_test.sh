#!/usr/bin/env bash
# Installs the build into a temporary prefix, puts the build tree's pack out of reach, and plays every scene
# with the installed player under --strict-assets; then checks the installed menu entry, metainfo, manual
# page and icons with the tools a desktop reads them with.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:?usage: install_test.sh BUILD_DIR}")
pack=$build/assets/pack
away=$build/assets/pack.out-of-reach
work=$(mktemp -d)
# A run stopped half-way (a timeout) leaves the pack moved: put it back first, then again on the way out.
restore() { if [ -d "$away" ] && [ ! -e "$pack" ]; then mv "$away" "$pack"; fi; }
restore
trap 'restore; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli man file; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (tools/deps.sh installs it)"
done

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
exe=$prefix/bin/pavrelo
[ -x "$exe" ] || fail "no $exe"
[ -f "$prefix/share/pavrelo/assets/Button_Sound].wav" ] || fail "the pack is not installed under share/pavrelo/assets"
if [ -d "$pack/2x" ]; then [ -d "$prefix/share/pavrelo/assets/2x" ] || fail "the pack's 2x pictures are not installed"; fi

mv "$pack" "$away"
cd "$work"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
played=0
for scene in "" SplashActivity HelloWorld Character_Selection Story_View Stomuch_View Hospital_View Dentist_View \
             Blood_Pressure; do
  args=(--headless --strict-assets --seed 5 --seconds 4 --data-dir "$work/data")
  [ -n "$scene" ] && args+=(--scene "$scene" --patient 2)
  "$exe" "${args[@]}" >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the installed player failed in '${scene:-the normal start}'"; }
  played=$((played + 1))
done
# The build tree's own player, with its pack gone, has nothing to play from: the runs above used the
# installed pack.
if "$build/apps/pavrelo/pavrelo" --headless --strict-assets --seconds 1 --data-dir "$work/data" >"$work/build.log" 2>&1; then
  fail "the build tree's player still found a pack with the build's pack moved away"
fi
restore

desktop=$prefix/share/applications/com.quennet.pavrelo.desktop
metainfo=$prefix/share/metainfo/com.quennet.pavrelo.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" >"$work/as.log" 2>&1 || { cat "$work/as.log"; fail "appstreamcli validate"; }
grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo has no screenshot"

page=$prefix/share/man/man6/pavrelo.6.gz
MANWIDTH=100 man --warnings -l "$page" >"$work/man.txt" 2>"$work/man.err" || fail "man -l $page"
[ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "the manual page renders with warnings"; }
# Every option of --help stands in the page: both come from one table.
for option in $("$exe" --help | grep -oE '^  --[a-z-]+'); do
  grep -q -- "$option" "$work/man.txt" || fail "the manual page lacks $option"
done

for side in 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${side}x${side}/apps/com.quennet.pavrelo.png
  file "$icon" | grep -q "PNG image data, $side x $side" || fail "icon $icon is not a $side x $side PNG"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/com.quennet.pavrelo.svg" || fail "no scalable icon"
echo "installed player played $played starts from its own pack; menu entry, metainfo, manual page and icons check"
