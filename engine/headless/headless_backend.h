#pragma once
// What a headless run installs in its engine: image sizes and text sizes from the same decoders and fonts
// that pictures are drawn with, and a screenshotter that draws on a software canvas made when the first
// picture is asked for. Frames without a picture draw nothing. The engine keeps its virtual clock; its
// audio is a recording audio that checks each sound is in the files (no sound device is opened).

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/screenshot.h"
#include "engine/headless/software_canvas.h"
#include "engine/sdl/sdl_runtime.h"

namespace engine::headless {

class HeadlessBackend final : public Screenshotter {
public:
    explicit HeadlessBackend(Engine& engine);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    bool saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file) override;
    // The software canvas, made on first use; null (with one log line) when it cannot be made.
    SoftwareCanvas* canvas();
    // Pictures outline every node's bounding box (--show-boxes).
    void setShowBoxes(bool show);
    // Pictures are drawn with the renderer's savings (the default), or every picture whole (--draw-all).
    void setDrawSavings(bool on);

private:
    Engine& engine_;
    sdl::SdlRuntime runtime_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    bool canvasFailed_ = false;
    bool showBoxes_ = false;
    bool drawSavings_ = true;
};

}  // namespace engine::headless
