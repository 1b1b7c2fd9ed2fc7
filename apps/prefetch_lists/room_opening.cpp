/*
 * Plays the first frames of a room without a display and gives back the names of the pictures they
 * draw. A fresh engine is seeded and pointed at the pack, the room is chosen, and the frame loop
 * then draws into a renderer that only takes down names. The host is a local that the game knows
 * by address, so it is withdrawn on both ways out.
 */
#include "apps/prefetch_lists/room_opening.h"

#include <set>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/particle_system.h"
#include "engine/core/renderer.h"
#include "game/shell/Game_Main.h"
#include "game/shell/Host_Bridge.h"
#include "host/recording/recording_host.h"

namespace engine::prefetch {

namespace {

constexpr Size kDesign{768, 1024};

// Keeps, in order and once each, the pictures a real renderer would load for what is drawn.
class RecordingRenderer final : public Renderer {
public:
    explicit RecordingRenderer(const Files& files) : files_(files) {}
    void drawImage(const ImageDraw& draw) override {
        // The size is carried through the transform first: an unscaled picture 100 wide moved to x
        // = 900 is clear of the 768 wide design and is skipped.
        if (!draw.transform.apply(Rect{{0.0f, 0.0f}, draw.size}).intersects(Rect{{0.0f, 0.0f}, kDesign})) return;
        record(draw.image);
    }
    void drawLabel(const Label&, const Affine&) override {}
    void drawParticles(const ParticleSystem& system, const Affine&) override {
        // The renderers take the texture before they look whether the particles reach the output.
        if (system.liveCount() > 0 && !system.config().texture.empty()) record(system.config().texture);
    }

    std::vector<std::string> drawn;

private:
    void record(const std::string& image) {
        // Marked as seen before the lookup, so a name without a file is looked up only once.
        if (seen_.insert(image).second && files_.find(image)) drawn.push_back(image);
    }

    const Files& files_;
    std::set<std::string> seen_;
};

}  // namespace

std::optional<std::vector<std::string>> openingPictures(const std::filesystem::path& pack, std::string_view room,
                                                        int patient, std::uint64_t seed) {
    Engine engine;
    // Seeded before the room is chosen, so the same seed gives the same draws.
    engine.random().setSeed(seed);
    engine.files().addSearchPath(pack);
    RecordingRenderer recorder(engine.files());
    FrameLoop loop{engine};
    host::RecordingHost host;
    Set_Game_Host(&host);
    if (!Set_Start_Scene(room, patient)) {
        Set_Game_Host(nullptr);
        return std::nullopt;
    }
    Game_Renderer_Init(static_cast<int>(kDesign.width), static_cast<int>(kDesign.height));
    for (int frame = 0; frame < kOpeningFrames; ++frame) loop.step(1.0 / 60.0, &recorder);
    Game_Shutdown();
    Set_Game_Host(nullptr);
    engine.director().clear();
    // A member is not moved by a plain return; without the move the list would be copied.
    return std::move(recorder.drawn);
}

}  // namespace engine::prefetch
