#!/usr/bin/env bash
# Builds the two Debian packages from an optimised build of its own (with Debian's hardening flags) and
# checks what they hold, their control fields and lintian's verdict: no error.
#   package_test.sh SOURCE_DIR OUT_DIR
set -euo pipefail
src=$(realpath "${1:?usage: package_test.sh SOURCE_DIR OUT_DIR}")
out=${2:?usage: package_test.sh SOURCE_DIR OUT_DIR}
mkdir -p "$out"
out=$(realpath "$out")
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-buildflags dpkg-shlibdeps lintian file; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (tools/deps.sh installs it)"
done

# Only what the packages hold is built; the build folder stays, so a later run builds only what changed.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CFLAGS=$(dpkg-buildflags --get CFLAGS) CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS) \
  LDFLAGS=$(dpkg-buildflags --get LDFLAGS) CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS) \
  cmake -S "$src" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAVRELO_SANITIZE=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "${launcher[@]}" >"$out/configure.log" 2>&1 ||
  { tail -n 30 "$out/configure.log"; fail "configure"; }
cmake --build "$out/build" --target pavrelo_installed_files -j "${PAVRELO_PACKAGE_JOBS:-4}" >"$out/build.log" 2>&1 ||
  { tail -n 30 "$out/build.log"; fail "build"; }
rm -f "$out"/build/*.deb
(cd "$out/build" && cpack >"$out/cpack.log" 2>&1) || { tail -n 30 "$out/cpack.log"; fail "cpack"; }

version=$(sed -n 's/^project(pavrelo VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
game=$out/build/pavrelo_${version}_$(dpkg --print-architecture).deb
data=$out/build/pavrelo-data_${version}_all.deb
[ -f "$game" ] && [ -f "$data" ] || fail "cpack did not write $game and $data: $(ls "$out/build"/*.deb 2>&1)"

field() { dpkg-deb -f "$1" "$2"; }
holds() {  # package path...: each path is in the package
  local deb=$1; shift
  dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' >"$out/contents"
  for p in "$@"; do grep -qxF "./$p" "$out/contents" || fail "$(basename "$deb") lacks $p"; done
}
holds "$game" usr/games/pavrelo usr/share/man/man6/pavrelo.6.gz usr/share/applications/com.quennet.pavrelo.desktop \
  usr/share/metainfo/com.quennet.pavrelo.metainfo.xml usr/share/doc/pavrelo/copyright usr/share/doc/pavrelo/changelog.gz
! grep -q "usr/share/pavrelo/" "$out/contents" || fail "the program's package holds pack files"
holds "$data" "usr/share/pavrelo/assets/Button_Sound].wav" "usr/share/pavrelo/assets/fonts/Calculator.ttf" \
  "usr/share/pavrelo/assets/fonts/AVENGEANCE MIGHTIEST AVENGER.otf" usr/share/pavrelo/assets/play_portrait.png \
  usr/share/icons/hicolor/48x48/apps/com.quennet.pavrelo.png usr/share/icons/hicolor/512x512/apps/com.quennet.pavrelo.png \
  usr/share/icons/hicolor/scalable/apps/com.quennet.pavrelo.svg usr/share/doc/pavrelo-data/copyright \
  usr/share/doc/pavrelo-data/changelog.gz
! grep -q "usr/games\|usr/bin" "$out/contents" || fail "the data package holds programs"
if [ -d "$out/build/assets/pack/2x" ]; then holds "$data" usr/share/pavrelo/assets/2x/play_portrait.png; fi

[ "$(field "$data" Architecture)" = all ] || fail "pavrelo-data is not architecture-independent"
[ -z "$(field "$data" Depends)" ] || fail "pavrelo-data depends on $(field "$data" Depends)"
depends=$(field "$game" Depends)
for d in "pavrelo-data (= $version)" libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libc6; do
  [[ "$depends" == *"$d"* ]] || fail "pavrelo's Depends lacks $d: $depends"
done
for deb in "$game" "$data"; do
  [ "$(field "$deb" Section)" = games ] || fail "$(basename "$deb") is not in the games section"
  [ "$(field "$deb" Description | wc -l)" -ge 3 ] || fail "$(basename "$deb") has no extended description"
done
dpkg-deb -x "$game" "$out/unpacked"
file "$out/unpacked/usr/games/pavrelo" | grep -q ", stripped" || fail "the program is not stripped"
grep -q "License: OFL-1.1" "$out/unpacked/usr/share/doc/pavrelo/copyright" || fail "the copyright file lacks the fonts' licence"

lintian --tag-display-limit 0 "$game" "$data" >"$out/lintian.txt" 2>&1 || true
cat "$out/lintian.txt"
! grep -q "^E: " "$out/lintian.txt" || fail "lintian reports errors"
echo "packages: $(basename "$game") and $(basename "$data"): contents, control fields and lintian check"
