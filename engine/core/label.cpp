#include "engine/core/label.h"

#include "engine/core/engine.h"
#include "engine/core/renderer.h"

namespace engine {

Label::Label(std::string text, std::string font, float fontSize)
    : text_(std::move(text)), font_(std::move(font)), fontSize_(fontSize) {
    measure();
}

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    measure();
}

void Label::measure() {
    if (!Engine::exists()) return;
    setContentSize(Engine::current().text().measureText(text_, font_, fontSize_));
}

void Label::draw(Renderer& renderer, const Affine& toWorld) const { renderer.drawLabel(*this, toWorld); }

}  // namespace engine
