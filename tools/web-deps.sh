#!/usr/bin/env bash
# Builds the libraries of the browser version (zlib, libpng, FreeType, HarfBuzz, SDL2, SDL2_ttf, SDL2_image,
# pugixml) with emscripten from Debian's source packages, the same versions the desktop links, so that
# pictures and labels come out as on the desktop. Emscripten's own ports download from the internet;
# these do not. The sources are fetched with a private apt configuration that adds deb-src lines (the
# machine's own apt setup is left alone), built once into DIR/prefix and reused while DIR/prefix.stamp
# says the same recipe built them.
#
#   tools/web-deps.sh DIR     (the web preset calls it with build/web-deps)
set -euo pipefail

dir=$(realpath -m "${1:?usage: tools/web-deps.sh DIR}")
# Bumped when what is built here changes, so that an old prefix is built again.
recipe=3
prefix=$dir/prefix
if [ -f "$dir/prefix.stamp" ] && [ "$(cat "$dir/prefix.stamp")" = "$recipe" ]; then exit 0; fi

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)
start=$(date +%s)
mkdir -p "$dir"
rm -rf "$prefix" "$dir/build"
mkdir -p "$prefix/include" "$prefix/lib" "$dir/build"

# Debian's source packages, through an apt configuration of our own.
src=$dir/src
packages=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-image pugixml)
if [ ! -f "$src/fetched.stamp" ]; then
  rm -rf "$src"
  mkdir -p "$src/apt/lists/partial" "$src/apt/parts" "$src/apt/cache/archives/partial"
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main" \
    > "$src/apt/sources.list"
  apt=(apt-get -q -o "Dir::Etc::SourceList=$src/apt/sources.list" -o "Dir::Etc::SourceParts=$src/apt/parts"
       -o "Dir::State::Lists=$src/apt/lists" -o "Dir::Cache=$src/apt/cache" -o "APT::Sandbox::User=root")
  echo "web-deps: fetching the source packages ${packages[*]}" >&2
  "${apt[@]}" update >"$src/apt.log" 2>&1 || { cat "$src/apt.log" >&2; exit 1; }
  (cd "$src" && "${apt[@]}" source "${packages[@]}" >>"$src/apt.log" 2>&1) || { cat "$src/apt.log" >&2; exit 1; }
  touch "$src/fetched.stamp"
fi
source_of() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

flags="-O2"
cmake_web() {  # SOURCE NAME ARGS...: configure, build and install one CMake project
  local source=$1 name=$2
  shift 2
  emcmake cmake -S "$source" -B "$dir/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$dir/build/$name.log" 2>&1 || { tail -n 40 "$dir/build/$name.log" >&2; return 1; }
  cmake --build "$dir/build/$name" -j "$jobs" >>"$dir/build/$name.log" 2>&1 &&
    cmake --install "$dir/build/$name" >>"$dir/build/$name.log" 2>&1 ||
    { tail -n 40 "$dir/build/$name.log" >&2; return 1; }
}

# zlib: its CMakeLists names a file Debian's tarball lacks, so its sources are compiled directly.
echo "web-deps: zlib" >&2
zlib=$(source_of zlib)
mkdir -p "$dir/build/zlib"
(cd "$dir/build/zlib" &&
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    echo "$c"
  done | xargs -P "$jobs" -I{} emcc $flags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$zlib/{}.c" -o {}.o &&
  emar rcs "$prefix/lib/libz.a" ./*.o)
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"
zlib_args=(-DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a")

echo "web-deps: libpng" >&2
cmake_web "$(source_of libpng1.6)" libpng "${zlib_args[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -Dld-version-script=OFF

echo "web-deps: FreeType" >&2
cmake_web "$(source_of freetype)" freetype "${zlib_args[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# HarfBuzz as one translation unit with its FreeType glue: SDL_ttf shapes text with it, as Debian's does.
echo "web-deps: HarfBuzz" >&2
hb=$(source_of harfbuzz)
mkdir -p "$dir/build/harfbuzz" "$prefix/include/harfbuzz"
em++ $flags -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHB_NO_MT -I"$prefix/include/freetype2" \
  -c "$hb/src/harfbuzz.cc" -o "$dir/build/harfbuzz/harfbuzz.o"
emar rcs "$prefix/lib/libharfbuzz.a" "$dir/build/harfbuzz/harfbuzz.o"
cp "$hb"/src/hb.h "$hb"/src/hb-*.h "$prefix/include/harfbuzz/"

echo "web-deps: SDL2" >&2
cmake_web "$(source_of libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF

echo "web-deps: SDL2_ttf" >&2
cmake_web "$(source_of libsdl2-ttf)" sdl2_ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -Dharfbuzz_INCLUDE_DIRS="$prefix/include/harfbuzz" -Dharfbuzz_LIBRARIES="$prefix/lib/libharfbuzz.a" \
  -DHARFBUZZ_INCLUDE_DIRS="$prefix/include/harfbuzz" -DHARFBUZZ_LIBRARY="$prefix/lib/libharfbuzz.a"
# Its package configuration looks for HarfBuzz with a module it does not install.
cp "$(source_of libsdl2-ttf)/cmake/Findharfbuzz.cmake" "$prefix/lib/cmake/SDL2_ttf/"

# SDL2_image with PNG through libpng only, as Debian's decodes PNG.
echo "web-deps: SDL2_image" >&2
image_off=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do image_off+=("-DSDL2IMAGE_$f=OFF"); done
cmake_web "$(source_of libsdl2-image)" sdl2_image "${zlib_args[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON "${image_off[@]}" \
  -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a"

echo "web-deps: pugixml" >&2
cmake_web "$(source_of pugixml)" pugixml -DPUGIXML_BUILD_TESTS=OFF

echo "$recipe" >"$dir/prefix.stamp"
echo "web-deps: built in $(($(date +%s) - start)) s into $prefix" >&2
