#include "engine/media/ttf_text_measurer.h"

#include <SDL_ttf.h>

namespace engine::media {

Size TtfTextMeasurer::measureText(const std::string& text, const std::string& font, float fontSize) {
    const int px = fontPixelSize(fontSize);
    TTF_Font* f = fonts_.font(font, px);
    int w = 0, h = 0;
    if (f == nullptr || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0)
        return FakeTextMeasurer().measureText(text, font, fontSize);
    if (text.empty()) w = 0;
    // Opened at a whole pixel size; scale back to the requested size.
    const float k = fontSize > 0.0f ? fontSize / static_cast<float>(px) : 0.0f;
    return {static_cast<float>(w) * k, static_cast<float>(h) * k};
}

}  // namespace engine::media
