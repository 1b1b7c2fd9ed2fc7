/*
 * Text node whose content size follows its text: construction and a changed text both measure
 * again through the bound content services. Drawing passes the label itself to the renderer.
 */
#include "engine/core/label.h"

#include <cassert>

#include "engine/core/content.h"
#include "engine/core/content_services.h"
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
    ContentServices* content = boundContent();
    assert(content && "a label was made with no engine");
    // With asserts compiled out, the content size stays as it was.
    if (!content) return;
    setContentSize(content->text().measureText(text_, font_, fontSize_));
}

void Label::draw(Renderer& renderer, const Affine& toWorld) const { renderer.drawLabel(*this, toWorld); }

}  // namespace engine
