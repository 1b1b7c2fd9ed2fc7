#pragma once
// Image sizes by file name, cached for the whole run (a size is read from the file's header once). A
// missing image is reported once (log, missing-asset listener) and gets a placeholder size, so the game
// carries on; in strict mode the run is marked failed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class ImageSource;

// When the pictures of a prefetch hint are drawn.
enum class PrefetchUse : std::uint8_t {
    Soon,  // after the scene being built (room selection names its room, whose card animates meanwhile)
    Now,   // by the scene being built, whose first frame would wait for them
};

class TextureCache {
public:
    static constexpr Size kPlaceholderSize{64, 64};

    explicit TextureCache(ImageSource* source = nullptr) : source_(source) {}
    void setSource(ImageSource* source);

    // Size of the image in pixels (= design points); the placeholder size when missing.
    Size sizeOf(const std::string& file);
    bool exists(const std::string& file);

    // Drops the pictures no node uses any more, through the backend's hook; the sizes are kept.
    void removeUnused();
    void setRemoveUnusedHook(std::function<void()> hook) { removeUnusedHook_ = std::move(hook); }
    // A hint that `images` are about to be drawn: a backend may decode and upload them ahead through the
    // hook. Reports nothing and changes nothing a trace shows; without a hook it does nothing.
    void prefetch(const std::vector<std::string>& images, PrefetchUse use = PrefetchUse::Soon) {
        if (prefetchHook_) prefetchHook_(images, use);
    }
    // Whether a hint would reach a backend (headless runs have none), so a caller can spare making one.
    bool prefetches() const { return static_cast<bool>(prefetchHook_); }
    void setPrefetchHook(std::function<void(const std::vector<std::string>&, PrefetchUse)> hook) {
        prefetchHook_ = std::move(hook);
    }
    // Told of a missing image each time it is asked for (the engine logs each name once); without one,
    // the cache logs it itself.
    void setMissingReporter(std::function<void(std::string_view file)> reporter) { missingReporter_ = std::move(reporter); }

private:
    struct Entry {
        Size size;
        bool found;
    };
    ImageSource* source_;
    std::unordered_map<std::string, Entry> entries_;
    std::function<void()> removeUnusedHook_;
    std::function<void(const std::vector<std::string>&, PrefetchUse)> prefetchHook_;
    std::function<void(std::string_view)> missingReporter_;
};

// Content size of a node showing `image`, through the texture cache of the bound content services (which
// reports a missing file): zero for an empty name (no image).
Size imageContentSize(const std::string& image);

}  // namespace engine
