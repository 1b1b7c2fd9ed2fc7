#include "engine/core/texture_cache.h"

#include <cassert>

#include "engine/core/content.h"
#include "engine/core/content_services.h"
#include "engine/core/log.h"

namespace engine {

void TextureCache::setSource(ImageSource* source) {
    source_ = source;
    entries_.clear();
}

Size TextureCache::sizeOf(const std::string& file) {
    if (file.empty()) return {};
    auto it = entries_.find(file);
    if (it == entries_.end()) {
        std::optional<Size> size = source_ ? source_->imageSize(file) : std::nullopt;
        it = entries_.emplace(file, Entry{size.value_or(kPlaceholderSize), size.has_value()}).first;
    }
    if (!it->second.found) {
        // The engine reports each name once, however often it is asked for.
        if (missingReporter_) {
            missingReporter_(file);
        } else {
            logWarning("Textures", "image '%s' not found; drawing a placeholder", file.c_str());
        }
    }
    return it->second.size;
}

bool TextureCache::exists(const std::string& file) {
    if (file.empty()) return false;
    auto it = entries_.find(file);
    if (it != entries_.end()) return it->second.found;
    std::optional<Size> size = source_ ? source_->imageSize(file) : std::nullopt;
    entries_.emplace(file, Entry{size.value_or(kPlaceholderSize), size.has_value()});
    return size.has_value();
}

void TextureCache::removeUnused() {
    // Sizes stay: a few bytes a name, and reading one again opens the file. The backend frees its
    // textures through the hook.
    if (removeUnusedHook_) removeUnusedHook_();
}

Size imageContentSize(const std::string& image) {
    if (image.empty()) return {};
    ContentServices* content = boundContent();
    assert(content && "an image node was made with no engine");
    if (!content) return TextureCache::kPlaceholderSize;
    return content->textures().sizeOf(image);
}

}  // namespace engine
