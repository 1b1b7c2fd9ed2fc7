#pragma once
// The engine's process-wide services, gathered in one object. Exactly one Engine exists at a time (the
// player makes one at start; every test makes its own); the free functions of accessors.h reach the
// current one, for the game. The engine's own parts and backends get what they need passed in: the
// director its dispatchers, nodes their director (through their tree) and, while they are made, the
// content services the engine binds; renderers, audio and media the engine they serve.
// A fresh Engine has a virtual clock, recording audio, a PNG-header image source over its files, the
// fake text measurer, and a random source seeded from the system.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/accessors.h"
#include "engine/core/audio.h"
#include "engine/core/clock.h"
#include "engine/core/content.h"
#include "engine/core/content_services.h"
#include "engine/core/director.h"
#include "engine/core/files.h"
#include "engine/core/key_dispatcher.h"
#include "engine/core/notification_center.h"
#include "engine/core/random.h"
#include "engine/core/screenshot.h"
#include "engine/core/texture_cache.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/core/user_defaults.h"

namespace engine {

class Application;
class Screenshotter;

class Engine final : public ContentServices {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();  // asserts that one exists
    static bool exists();
    // Whether `engine` is the current one (so still alive); compares the address only, never reads it.
    static bool isCurrent(const Engine* engine);

    Director& director() { return *director_; }
    TouchDispatcher& touches() { return touches_; }
    KeyDispatcher& keys() { return keys_; }
    NotificationCenter& notifications() { return notifications_; }
    UserDefaults& defaults() { return defaults_; }
    Random& random() override { return random_; }
    Files& files() override { return files_; }
    TextureCache& textures() override { return textures_; }
    Size designSize() const override { return director_->winSize(); }

    Clock& clock() { return *clock_; }
    void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    Audio& audio() { return *audio_; }
    void setAudio(std::unique_ptr<Audio> audio) { audio_ = std::move(audio); }
    // Puts `audio` in place of the current audio and hands the old one back (wrappers such as a trace's).
    std::unique_ptr<Audio> exchangeAudio(std::unique_ptr<Audio> audio) {
        audio_.swap(audio);
        return audio;
    }
    ImageSource& images() { return *images_; }
    void setImageSource(std::unique_ptr<ImageSource> source);
    TextMeasurer& text() override { return *text_; }
    void setTextMeasurer(std::unique_ptr<TextMeasurer> measurer) { text_ = std::move(measurer); }

    Application* application() const { return application_; }
    void setApplication(Application* app) { application_ = app; }

    // Off-screen rendering of the backend (screenshot.h), not owned; null when the backend has none.
    Screenshotter* screenshotter() const { return screenshotter_; }
    void setScreenshotter(Screenshotter* s) { screenshotter_ = s; }

    // A missing asset: logged once per name, passed to the listener, and remembered for strict runs.
    void reportMissingAsset(std::string_view file) override;
    void setMissingAssetListener(std::function<void(std::string_view file)> l) { missingListener_ = std::move(l); }
    bool anyAssetMissing() const { return anyMissing_; }
    void reportBadAsset(std::string_view file) override;
    bool anyAssetBad() const { return anyBad_; }

private:
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Audio> audio_;
    Files files_;
    std::unique_ptr<ImageSource> images_;
    std::unique_ptr<TextMeasurer> text_;
    TextureCache textures_;
    TouchDispatcher touches_;
    KeyDispatcher keys_;
    NotificationCenter notifications_;
    UserDefaults defaults_;
    Random random_;
    std::unique_ptr<Director> director_;  // last member: scenes die first, while the services still exist
    Application* application_ = nullptr;
    Screenshotter* screenshotter_ = nullptr;
    std::function<void(std::string_view)> missingListener_;
    std::vector<std::string> missingReported_;
    bool anyMissing_ = false;
    bool anyBad_ = false;
};

}  // namespace engine
