// pavrelo_assetgen: writes the asset pack from the recipes, or a contact sheet of a written pack.
//
//   pavrelo_assetgen --out DIR --manifest FILE --font "Name=/path/file.otf" ... [--only TEXT] [--stamp FILE]
//   pavrelo_assetgen --contact-sheet OUTDIR --pack DIR --font "Name=/path/file.otf"
//   pavrelo_assetgen --icons DIR --icon-name NAME [--stamp FILE]

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <cairo-svg.h>

#include "app_icon.h"
#include "canvas.h"
#include "engine/media/pack_mark.h"
#include "pack.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

// The font whose file also sets the text inside label pictures.
constexpr const char* kLabelFont = "AVENGEANCE MIGHTIEST AVENGER";

Pack buildPack() {
    Pack pack;
    addMenuRecipes(pack);
    addPatientRecipes(pack);
    addPopupRecipes(pack);
    addHospitalRecipes(pack);
    addHospitalToolRecipes(pack);
    addPickerRecipes(pack);
    addBloodPressureRecipes(pack);
    addDentistRecipes(pack);
    addStomachRecipes(pack);
    addParticleRecipes(pack);
    addSoundRecipes(pack);
    pack.text(engine::media::kPackMarkFile, [] { return std::string(engine::media::kPackMarkText); });
    return pack;
}

// Pages of labelled cells on a checkerboard (so transparency shows), in recipe order.
int contactSheet(const Pack& pack, const fs::path& packDir, const fs::path& outDir) {
    constexpr int kCols = 10, kRows = 8, kCell = 170, kLabel = 30;
    constexpr double kMaxZoom = 2.0;
    fs::create_directories(outDir);
    for (const auto& e : fs::directory_iterator(outDir))
        if (e.path().extension() == ".png") fs::remove(e.path());
    const auto& images = pack.images();
    int perPage = kCols * kRows, pages = (static_cast<int>(images.size()) + perPage - 1) / perPage;
    for (int page = 0; page < pages; ++page) {
        int w = kCols * kCell, h = kRows * (kCell + kLabel);
        // The sheet itself has two pixels a unit, so that the twins show at their own pixels.
        constexpr int kSheetDensity = 2;
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * kSheetDensity, h * kSheetDensity);
        cairo_t* cr = cairo_create(sheet);
        cairo_scale(cr, kSheetDensity, kSheetDensity);
        Canvas c(cr, w, h, kSheetDensity);
        c.fill(rect(0, 0, w, h), rgb(250, 250, 250));
        for (int i = 0; i < perPage; ++i) {
            size_t idx = static_cast<size_t>(page * perPage + i);
            if (idx >= images.size()) break;
            const Image& img = images[idx];
            int col = i % kCols, row = i / kCols;
            double x0 = col * kCell, y0 = h - (row + 1) * (kCell + kLabel) + kLabel;
            for (int cy = 0; cy < kCell / 10; ++cy)
                for (int cx = 0; cx < kCell / 10; ++cx)
                    c.fill(rect(x0 + cx * 10, y0 + cy * 10, 10, 10),
                           (cx + cy) % 2 ? rgb(205, 205, 210) : rgb(235, 235, 240));
            // The 2x twin is shown in the place and size of its picture: what a screen of twice the pixels draws.
            cairo_surface_t* pic = cairo_image_surface_create_from_png((packDir / kTwinDir / img.name).c_str());
            if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
                double pw = img.size.w, ph = img.size.h;
                // Large pictures shrink to fit; small ones are shown at most twice their size, so that a
                // 30-pixel pill is not blown up five times and judged blurry for what the game draws 1:1.
                double k = std::min({(kCell - 8) / pw, (kCell - 8) / ph, kMaxZoom});
                double density = cairo_image_surface_get_width(pic) / pw;
                cairo_save(cr);
                // The canvas is y-up; pictures are stored top-down, so flip back for painting.
                cairo_translate(cr, x0 + (kCell - pw * k) / 2, y0 + (kCell + ph * k) / 2);
                cairo_scale(cr, k / density, -k / density);
                cairo_set_source_surface(cr, pic, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            } else {
                c.text("MISSING", {x0 + kCell / 2.0, y0 + kCell / 2.0}, 22, rgb(220, 0, 0));
            }
            cairo_surface_destroy(pic);
            std::string label = img.name + " " + std::to_string(img.size.w) + "x" + std::to_string(img.size.h);
            double size = 12;
            while (size > 7 && c.textWidth(label, size) > kCell - 4) size -= 0.5;
            c.text(label, {x0 + kCell / 2.0, y0 - kLabel / 2.0}, size, rgb(20, 20, 30));
        }
        cairo_destroy(cr);
        char name[64];
        std::snprintf(name, sizeof name, "sheet_%02d.png", page + 1);
        cairo_surface_write_to_png(sheet, (outDir / name).c_str());
        cairo_surface_destroy(sheet);
    }
    std::printf("contact sheet: %d pages in %s\n", pages, outDir.c_str());
    return 0;
}

// The program's icon in the freedesktop icon theme layout: DIR/hicolor/NxN/apps/NAME.png for each size a
// menu asks for, and DIR/hicolor/scalable/apps/NAME.svg drawn by the same recipe.
int writeIcons(const fs::path& dir, const std::string& name) {
    constexpr int kSizes[] = {48, 64, 128, 256, 512};
    int failures = 0;
    for (int side : kSizes) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const fs::path file = dir / "hicolor" / size / "apps" / (name + ".png");
        fs::create_directories(file.parent_path());
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, side / kAppIconSide, side / kAppIconSide);
        {
            Canvas canvas(cr, static_cast<int>(kAppIconSide), static_cast<int>(kAppIconSide));
            drawAppIcon(canvas);
        }
        cairo_destroy(cr);
        if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", file.c_str());
            ++failures;
        }
        cairo_surface_destroy(surface);
    }
    const fs::path svg = dir / "hicolor" / "scalable" / "apps" / (name + ".svg");
    fs::create_directories(svg.parent_path());
    cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), kAppIconSide, kAppIconSide);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    {
        Canvas canvas(cr, static_cast<int>(kAppIconSide), static_cast<int>(kAppIconSide));
        drawAppIcon(canvas);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", svg.c_str());
        ++failures;
    }
    cairo_surface_destroy(surface);
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out, manifest, stamp, sheetDir, packDir, iconDir;
    std::string only, iconName = "pavrelo";
    std::vector<std::pair<std::string, fs::path>> fonts;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out") out = value();
        else if (a == "--manifest") manifest = value();
        else if (a == "--stamp") stamp = value();
        else if (a == "--only") only = value();
        else if (a == "--contact-sheet") sheetDir = value();
        else if (a == "--pack") packDir = value();
        else if (a == "--icons") iconDir = value();
        else if (a == "--icon-name") iconName = value();
        else if (a == "--font") {
            std::string v = value();
            auto eq = v.find('=');
            if (eq == std::string::npos) {
                std::fprintf(stderr, "assetgen: --font wants NAME=FILE, got '%s'\n", v.c_str());
                return 2;
            }
            fonts.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            std::fprintf(stderr, "assetgen: unknown option '%s'\n", a.c_str());
            return 2;
        }
    }
    for (const auto& [name, file] : fonts) {
        if (!fs::exists(file)) {
            std::fprintf(stderr, "assetgen: font file %s for '%s' is missing; run tools/deps.sh\n", file.c_str(),
                         name.c_str());
            return 1;
        }
        if (name == kLabelFont) Canvas::setFontFile(file);
    }

    if (!iconDir.empty()) {
        if (writeIcons(iconDir, iconName) != 0) return 1;
        if (!stamp.empty()) std::ofstream(stamp) << "ok\n";
        return 0;
    }

    Pack pack = buildPack();
    for (const auto& [name, file] : fonts) pack.font(name, file);

    if (!sheetDir.empty()) return contactSheet(pack, packDir.empty() ? out : packDir, sheetDir);
    if (out.empty() || manifest.empty()) {
        std::fprintf(stderr, "usage: pavrelo_assetgen --out DIR --manifest FILE [--font NAME=FILE]... [--only TEXT]\n"
                             "       pavrelo_assetgen --contact-sheet OUTDIR --pack DIR [--font NAME=FILE]\n");
        return 2;
    }
    int failures = pack.generate(out, manifest, only);
    if (failures) {
        std::fprintf(stderr, "assetgen: %d files could not be written to %s\n", failures, out.c_str());
        return 1;
    }
    if (!stamp.empty()) std::ofstream(stamp) << "ok\n";
    return 0;
}
