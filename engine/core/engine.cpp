/*
 * Builds and joins the services of one engine and points g_current at it, which is how the free
 * functions find them. Those look the engine up on every call, so an Engine must exist first. The
 * destructor clears the scenes before it gives up the content binding and g_current. Missing
 * assets met by the texture cache come back through reportMissingAsset.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}  // namespace

// Members are built in the order the class declares them: files_ before images_, which is made
// over it, and images_ before textures_, which is given its pointer. Reordering the declarations
// would break this.
Engine::Engine()
    : clock_(std::make_unique<VirtualClock>()),
      audio_(std::make_unique<RecordingAudio>()),
      images_(std::make_unique<PngHeaderImageSource>(files_)),
      text_(std::make_unique<FakeTextMeasurer>()),
      textures_(images_.get()) {
    assert(g_current == nullptr && "only one Engine may exist at a time");
    if (g_current != nullptr) logWarning("Engine", "a second Engine was made while one exists; the new one is current");
    g_current = this;
    textures_.setMissingReporter([this](std::string_view file) { reportMissingAsset(file); });
    director_ = std::make_unique<Director>(touches_, keys_);
    // Nodes made from now on take their sizes from this engine's content.
    bindContent(this);
}

Engine::~Engine() {
    // Scenes go first, while every service still exists, so that nodes can unregister from the
    // dispatchers as they die.
    director_->clear();
    // Both are released only if they are still this engine's, so that a later engine which took
    // them over keeps them.
    if (boundContent() == this) bindContent(nullptr);
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current != nullptr && "no Engine exists; make one first");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

bool Engine::isCurrent(const Engine* engine) { return engine != nullptr && engine == g_current; }

Director& director() { return Engine::current().director(); }
Audio& audio() { return Engine::current().audio(); }
Clock& clock() { return Engine::current().clock(); }
Random& random() { return Engine::current().random(); }
Files& files() { return Engine::current().files(); }
UserDefaults& defaults() { return Engine::current().defaults(); }
NotificationCenter& notifications() { return Engine::current().notifications(); }
TextureCache& textures() { return Engine::current().textures(); }
TouchDispatcher& touches() { return Engine::current().touches(); }
KeyDispatcher& keys() { return Engine::current().keys(); }

bool saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file) {
    return saveNodePng(Engine::current().screenshotter(), root, width, height, file);
}
bool saveScenePng(const std::filesystem::path& file) {
    Engine& e = Engine::current();
    return saveScenePng(e.screenshotter(), e.director(), file);
}

void Engine::setImageSource(std::unique_ptr<ImageSource> source) {
    // The old source is destroyed here, so textures_ must be given the new pointer before it is
    // used again.
    images_ = std::move(source);
    textures_.setSource(images_.get());
}

void Engine::reportBadAsset(std::string_view) { anyBad_ = true; }

void Engine::reportMissingAsset(std::string_view file) {
    anyMissing_ = true;
    if (std::find(missingReported_.begin(), missingReported_.end(), file) != missingReported_.end()) return;
    missingReported_.emplace_back(file);
    logWarning("Assets", "missing asset '%.*s': showing a placeholder (put the file in an --assets directory)",
               static_cast<int>(file.size()), file.data());
    // The name is already in the list, so a listener that reports it again does not come back
    // here.
    if (missingListener_) missingListener_(file);
}

}  // namespace engine
