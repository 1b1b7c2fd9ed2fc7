/*
 * Wires an engine for running without a window. The constructor installs audio, then, if SDL
 * started, image sizes, text sizes and itself as screenshotter. saveNodePng() reaches the software
 * canvas through canvas(), which makes it on demand; the two drawing switches are kept here too,
 * so they hold whether set before or after that.
 */
#include "engine/headless/headless_backend.h"

#include "engine/core/log.h"
#include "engine/headless/checked_recording_audio.h"
#include "engine/media/decoding_image_source.h"
#include "engine/media/ttf_text_measurer.h"

namespace engine::headless {

HeadlessBackend::HeadlessBackend(Engine& engine) : engine_(engine), runtime_(0) {
    // Set before the SDL check, so sounds are still recorded and checked when the runtime fails to
    // start.
    engine_.setAudio(std::make_unique<CheckedRecordingAudio>(engine_));
    if (!runtime_.ok()) {
        logWarning("SDL", "%s; pictures and text sizes are not available", runtime_.error().c_str());
        return;
    }
    engine_.setImageSource(std::make_unique<media::DecodingImageSource>(engine_));
    engine_.setTextMeasurer(std::make_unique<media::TtfTextMeasurer>(engine_));
    engine_.setScreenshotter(this);
}

HeadlessBackend::~HeadlessBackend() {
    // A screenshotter installed by other code since then is left in place.
    if (engine_.screenshotter() == this) engine_.setScreenshotter(nullptr);
    // Fonts are closed while SDL_ttf is still running.
    engine_.setTextMeasurer(std::make_unique<FakeTextMeasurer>());
    canvas_.reset();
}

SoftwareCanvas* HeadlessBackend::canvas() {
    // A failed attempt is remembered, so later calls return null without retrying or logging
    // again.
    if (canvas_ == nullptr && !canvasFailed_) {
        std::string error;
        canvas_ = SoftwareCanvas::create(engine_, &error);
        if (canvas_ == nullptr) {
            canvasFailed_ = true;
            logWarning("SDL", "%s; screenshots cannot be made", error.c_str());
        } else {
            canvas_->capture().setShowBoxes(showBoxes_);
            canvas_->renderer().setSavings(drawSavings_);
        }
    }
    return canvas_.get();
}

void HeadlessBackend::setShowBoxes(bool show) {
    showBoxes_ = show;
    if (canvas_ != nullptr) canvas_->capture().setShowBoxes(show);
}

void HeadlessBackend::setDrawSavings(bool on) {
    drawSavings_ = on;
    if (canvas_ != nullptr) canvas_->renderer().setSavings(on);
}

bool HeadlessBackend::saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file) {
    SoftwareCanvas* c = canvas();
    if (c == nullptr) return false;
    return c->capture().saveNodePng(root, width, height, file);
}

}  // namespace engine::headless
