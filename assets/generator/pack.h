#pragma once
// The list of everything the pack holds, filled by the recipe files, and its generation.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "wav.h"

namespace art {

struct Size {
    int w = 0, h = 0;
};

using Draw = std::function<void(Canvas&)>;

// One picture: its file name, pixel size and recipe. `min`/`max` are the sizes the game can live with
// (the reason says why); the pack test checks every file against them.
struct Image {
    std::string name;
    Size size;
    Draw draw;
    Size min, max;
    std::string why;

    // States the range of sizes that still works in the game, and why.
    Image& bounds(Size lo, Size hi, std::string reason);
};

struct Sound {
    std::string name;  // the name the game plays, e.g. "Ouch.mp3"; written as <stem>.wav
    std::function<Samples()> make;
};

struct TextFile {
    std::string name;
    std::function<std::string()> make;
};

class Pack {
public:
    Image& image(std::string name, Size size, Draw draw);
    void sound(std::string name, std::function<Samples()> make);
    void text(std::string name, std::function<std::string()> make);
    void font(std::string fontName, std::filesystem::path file);

    const std::vector<Image>& images() const { return images_; }

    // Writes every file into `dir`, each picture also as its twin in `dir`/2x (removing files there that the
    // pack no longer holds), and the manifest.
    // Returns the number of failures.
    int generate(const std::filesystem::path& dir, const std::filesystem::path& manifest,
                 const std::string& only) const;

private:
    std::vector<Image> images_;
    std::vector<Sound> sounds_;
    std::vector<TextFile> texts_;
    std::vector<std::pair<std::string, std::filesystem::path>> fonts_;
};

// The folder of the pack that holds every picture's twin at twice its pixel size, under the same name.
inline constexpr const char* kTwinDir = "2x";

// Renders one image recipe into a fresh ARGB surface of `density` pixels a unit (the caller destroys it).
cairo_surface_t* render(const Image& img, int density = 1);

// The recipe files, each adding its group of files.
void addMenuRecipes(Pack& pack);
void addPatientRecipes(Pack& pack);
void addPopupRecipes(Pack& pack);
void addHospitalRecipes(Pack& pack);
void addHospitalToolRecipes(Pack& pack);
void addPickerRecipes(Pack& pack);
void addBloodPressureRecipes(Pack& pack);
void addDentistRecipes(Pack& pack);
void addStomachRecipes(Pack& pack);
void addParticleRecipes(Pack& pack);
void addSoundRecipes(Pack& pack);

}  // namespace art
