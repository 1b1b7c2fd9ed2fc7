#pragma once
// What a node reads while it is being made. Nodes are made by plain constructors, before any tree or
// director knows them, so their image and text sizes, the design size of full-window nodes, and the files
// and randomness of particle systems come from the services bound here; the engine binds itself for as
// long as it exists. Everything a node needs once it is in a tree (input registration, frame numbers,
// freeing after removal) comes from the director of that tree instead.

#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Files;
class Random;
class TextMeasurer;
class TextureCache;

class ContentServices {
public:
    virtual TextureCache& textures() = 0;
    virtual TextMeasurer& text() = 0;
    virtual Files& files() = 0;
    virtual Random& random() = 0;
    // The design resolution: the size of scenes, layers and menus.
    virtual Size designSize() const = 0;
    // A missing asset: logged once per name and remembered.
    virtual void reportMissingAsset(std::string_view file) = 0;
    // An asset that is there but cannot be read (a corrupt picture, plist, font or sound): remembered for
    // strict runs; the loader has logged why.
    virtual void reportBadAsset(std::string_view file) = 0;

protected:
    ~ContentServices() = default;
};

// The bound services; null when none are (nodes made then have empty sizes, and debug builds stop).
ContentServices* boundContent();
void bindContent(ContentServices* services);
// The design size of the bound services, for full-window nodes (scenes, layers, menus).
Size boundDesignSize();

}  // namespace engine
