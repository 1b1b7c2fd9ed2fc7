/*
 * Collects recipes for pictures, sounds, texts and fonts, then turns them into files in one run.
 * The adding calls only store names and functions; nothing is rendered until generate(), which
 * builds a list of jobs and lets a pool of threads work through it. The jobs hold references into
 * the pack's lists and to the caller's `dir`, so both must stay put until the threads are joined.
 * After that, a full run clears out leftovers and writes the manifest.
 */
#include "pack.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

namespace art {
namespace fs = std::filesystem;

Image& Image::bounds(Size lo, Size hi, std::string reason) {
    min = lo;
    max = hi;
    why = std::move(reason);
    return *this;
}

// The reference points into images_, and the next call may move that vector's elements, so use it
// at once, as in image(...).bounds(...). Until bounds() is called, min and max equal the size
// itself.
Image& Pack::image(std::string name, Size size, Draw draw) {
    images_.push_back(Image{std::move(name), size, std::move(draw), size, size, ""});
    return images_.back();
}

void Pack::sound(std::string name, std::function<Samples()> make) {
    sounds_.push_back(Sound{std::move(name), std::move(make)});
}

void Pack::text(std::string name, std::function<std::string()> make) {
    texts_.push_back(TextFile{std::move(name), std::move(make)});
}

void Pack::font(std::string fontName, fs::path file) { fonts_.emplace_back(std::move(fontName), std::move(file)); }

cairo_surface_t* render(const Image& img, int density) {
    // A 130 x 130 image at density 2 gets a 260 x 260 surface; the scale below lets the recipe
    // keep drawing in its own 130 units.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.size.w * density, img.size.h * density);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, density, density);
    {
        // The inner block ends the Canvas's life before the context it draws on is destroyed.
        Canvas canvas(cr, img.size.w, img.size.h, density);
        img.draw(canvas);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

namespace {

// "Ouch.mp3" -> "Ouch.wav": SDL_mixer cannot decode m4a, and the lookup maps the names to the stem.
std::string wavName(const std::string& name) {
    auto dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".wav";
}

}  // namespace

int Pack::generate(const fs::path& dir, const fs::path& manifest, const std::string& only) const {
    std::error_code ec;
    fs::create_directories(dir / "fonts", ec);
    fs::create_directories(dir / kTwinDir, ec);
    // `only` matches any part of a name, and an empty one selects everything. Fonts do not pass
    // through this filter and are copied on each run.
    auto wanted = [&](const std::string& name) { return only.empty() || name.find(only) != std::string::npos; };

    std::vector<std::function<bool()>> jobs;
    std::set<fs::path> written;
    // Big pictures first, so that a full-screen background does not finish last on one thread.
    std::vector<const Image*> byArea;
    for (const Image& img : images_) byArea.push_back(&img);
    std::stable_sort(byArea.begin(), byArea.end(),
                     [](const Image* a, const Image* b) { return a->size.w * a->size.h > b->size.w * b->size.h; });
    // Each picture twice: at its size and, as its twin for screens of twice the pixels, at double.
    for (int density : {2, 1}) {
        for (const Image* imgp : byArea) {
            const Image& img = *imgp;
            if (!wanted(img.name)) continue;
            fs::path file = density == 1 ? dir / img.name : dir / kTwinDir / img.name;
            written.insert(file);
            // `img` refers to the element in images_, but `file` is local to the loop body and
            // must be copied, since the job runs later.
            jobs.push_back([&img, density, file] {
                cairo_surface_t* s = render(img, density);
                bool ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
                cairo_surface_destroy(s);
                return ok;
            });
        }
    }
    for (const Sound& snd : sounds_) {
        if (!wanted(snd.name)) continue;
        written.insert(dir / wavName(snd.name));
        jobs.push_back([&snd, &dir] { return writeWav(dir / wavName(snd.name), snd.make()); });
    }
    for (const TextFile& t : texts_) {
        if (!wanted(t.name)) continue;
        written.insert(dir / t.name);
        jobs.push_back([&t, &dir] {
            std::ofstream out(dir / t.name, std::ios::binary);
            out << t.make();
            return static_cast<bool>(out);
        });
    }
    for (const auto& [fontName, file] : fonts_) {
        fs::path target = dir / "fonts" / (fontName + file.extension().string());
        written.insert(target);
        jobs.push_back([file = file, target] {
            std::error_code e;
            fs::copy_file(file, target, fs::copy_options::overwrite_existing, e);
            return !e;
        });
    }

    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex logMutex;
    // hardware_concurrency() may return 0, so at least one thread is forced.
    unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // next++ hands each index to a single thread, so no job runs twice; a thread stops at
            // its first index past the end.
            for (size_t i = next++; i < jobs.size(); i = next++) {
                if (!jobs[i]()) {
                    ++failures;
                    std::lock_guard lock(logMutex);
                    std::fprintf(stderr, "assetgen: failed to write job %zu\n", i);
                }
            }
        });
    }
    for (auto& th : pool) th.join();

    // In a narrowed run `written` lacks the files that were not selected, so cleaning up then
    // would delete them.
    if (only.empty()) {
        // Files of recipes that were renamed or removed would otherwise linger and hide a missing name.
        for (const fs::path& sub : {dir, dir / "fonts", dir / kTwinDir}) {
            for (const auto& entry : fs::directory_iterator(sub, ec)) {
                // A file whose job failed is still listed in `written`, so an older copy of it is
                // not removed here.
                if (entry.is_regular_file() && !written.count(entry.path())) fs::remove(entry.path(), ec);
            }
        }
        std::ofstream out(manifest, std::ios::binary);
        for (const Image& img : images_) {
            // Tabs separate the fields and line ends the records, so a name or reason must contain
            // neither.
            out << "image\t" << img.name << '\t' << img.size.w << '\t' << img.size.h << '\t' << img.min.w << '\t'
                << img.min.h << '\t' << img.max.w << '\t' << img.max.h << '\t' << img.why << '\n';
        }
        for (const Sound& snd : sounds_) out << "sound\t" << snd.name << '\t' << wavName(snd.name) << '\n';
        for (const TextFile& t : texts_) out << "text\t" << t.name << '\n';
        for (const auto& [fontName, file] : fonts_)
            out << "font\t" << fontName << '\t' << "fonts/" << fontName << file.extension().string() << '\n';
        if (!out) ++failures;
    }
    return failures;
}

}  // namespace art
