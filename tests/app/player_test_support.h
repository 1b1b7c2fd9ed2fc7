#pragma once
// Runs the built player as a child process and collects its exit status, output and trace; reads the
// pictures it saves.

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace apptest {

struct Result {
    int status = -1;  // exit status, or -1 when the player did not exit normally
    std::string out, err;
};

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

using TempDir = testing_support::TempDir;

// Runs the player with `args` in the directory `dir`, which gets its output files; `env` holds arguments of
// env(1) ("-u NAME", "NAME=value"). A run that outlives `limitSeconds` is killed and has status 124, so that
// a hang fails its test instead of holding it.
inline Result runPlayer(const std::filesystem::path& dir, const std::vector<std::string>& args,
                        const std::string& env = "", int limitSeconds = 600) {
    std::string cmd = "cd " + quote(dir.string()) + " && timeout -k 5 " + std::to_string(limitSeconds) +
                      " env " + env + " LSAN_OPTIONS=print_suppressions=0:suppressions=" +
                      quote(PAVRELO_LSAN_SUPPRESSIONS) + " " + quote(PAVRELO_EXE);
    for (const auto& a : args) cmd += " " + quote(a);
    cmd += " >" + quote((dir / "stdout.txt").string()) + " 2>" + quote((dir / "stderr.txt").string());
    const int raw = std::system(cmd.c_str());
    Result r;
    if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    r.out = slurp(dir / "stdout.txt");
    r.err = slurp(dir / "stderr.txt");
    return r;
}
inline Result runPlayer(const TempDir& dir, const std::vector<std::string>& args, const std::string& env = "",
                        int limitSeconds = 600) {
    return runPlayer(dir.path(), args, env, limitSeconds);
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A saved picture as RGBA pixels (bytes R, G, B, A), row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // empty when the file could not be read
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline Picture loadPicture(const std::filesystem::path& file) {
    Picture p;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (raw == nullptr) return p;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (rgba == nullptr) return p;
    p.width = rgba->w;
    p.height = rgba->h;
    p.pixels.resize(static_cast<std::size_t>(p.width * p.height));
    for (int y = 0; y < p.height; ++y)
        std::memcpy(&p.pixels[static_cast<std::size_t>(y * p.width)],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<std::size_t>(p.width) * 4);
    SDL_FreeSurface(rgba);
    return p;
}

// The pixel value of an opaque colour in a Picture.
inline std::uint32_t rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::uint8_t bytes[4] = {r, g, b, 255};
    std::uint32_t v = 0;
    std::memcpy(&v, bytes, 4);
    return v;
}

// How many different colours a grid of every 8th pixel shows: a drawn screen has many, a blank one few.
inline std::size_t sampledColours(const Picture& p) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < p.height; y += 8)
        for (int x = 0; x < p.width; x += 8) colours.insert(p.at(x, y));
    return colours.size();
}

}  // namespace apptest
