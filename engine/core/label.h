#pragma once
// A one-line TrueType text node. Its content size comes from the bound text measurer.

#include <memory>
#include <string>

#include "engine/core/node.h"

namespace engine {

class Label : public Node {
public:
    // `font` is a font name the backend resolves (Files::findFont); `fontSize` in design points.
    Label(std::string text, std::string font, float fontSize);
    static std::unique_ptr<Label> create(std::string text, std::string font, float fontSize) {
        return std::make_unique<Label>(std::move(text), std::move(font), fontSize);
    }
    const char* kind() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& font() const { return font_; }
    float fontSize() const { return fontSize_; }

protected:
    void draw(Renderer& renderer, const Affine& toWorld) const override;

private:
    void measure();
    std::string text_;
    std::string font_;
    float fontSize_;
};

}  // namespace engine
