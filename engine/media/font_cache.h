#pragma once
// Open TrueType / OpenType fonts by font name and pixel size. Names resolve through the files of the
// engine the cache is handed (Files::findFont); a font that is not there is reported as a missing asset and
// a system sans-serif font stands in, so text still shows. A font file is checked once a run, when first
// opened: one that opens but cannot draw its letters and digits (a file cut short) is reported as a bad
// asset by each cache that opens it.

#include <map>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;  // SDL_ttf's font, declared as SDL_ttf.h does

namespace engine {
class Engine;
}

namespace engine::media {

class FontCache {
public:
    // Fonts are found in `engine`'s files and their faults reported to it; it must outlive the cache.
    explicit FontCache(Engine& engine) : engine_(engine) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at `pixelSize` (clamped to 1..512), or null when neither it nor the stand-in can be opened.
    TTF_Font* font(const std::string& name, int pixelSize);

private:
    std::string resolve(const std::string& name);
    Engine& engine_;
    std::map<std::string, std::string> paths_;  // font name -> file ("" when none)
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> validated_;  // font files checked
};

// Font size in design points to the whole pixel size fonts are opened at.
int fontPixelSize(float fontSize);

}  // namespace engine::media
