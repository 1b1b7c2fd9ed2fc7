#pragma once
// The engine's text measurer backed by SDL_ttf: a label's content size is the size its text renders at.

#include "engine/core/content.h"
#include "engine/media/font_cache.h"

namespace engine::media {

class TtfTextMeasurer final : public TextMeasurer {
public:
    // Fonts come from `engine`'s files (see FontCache).
    explicit TtfTextMeasurer(Engine& engine) : fonts_(engine) {}
    // Size in design points of one line of `text` at `fontSize` points; without a usable font, 0.6 of the
    // size per character and one size high.
    Size measureText(const std::string& text, const std::string& font, float fontSize) override;

private:
    FontCache fonts_;
};

}  // namespace engine::media
