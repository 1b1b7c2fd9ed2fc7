// Writes, for each room and patient, the pictures the room draws as it opens (its first frames), one name a
// line, into PACK/prefetch/ROOM.PATIENT.txt. Run at build time after the pack is generated, so the lists
// always match the rooms and the pack: each room is built in a fresh engine and its opening frames drawn by
// a renderer that records every picture drawn on the design area (one wholly off it, a parked tool, is not
// loaded by the renderers either) and the pictures of its particle systems. Room selection hands the list
// of the room it drew to the renderer to decode ahead.
//
//   pavrelo_prefetch_lists PACK_DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/particle_system.h"
#include "engine/core/renderer.h"
#include "game/shell/Game_Main.h"
#include "game/shell/Host_Bridge.h"
#include "game/menus/Story_View.h"
#include "game/shell/Prefetch_List.h"
#include "host/recording/recording_host.h"

namespace {

constexpr engine::Size kDesign{768, 1024};

// Keeps, in order and once each, the pictures drawn at least partly on the design area.
class RecordingRenderer final : public engine::Renderer {
public:
    explicit RecordingRenderer(const engine::Files& files) : files_(files) {}
    void drawImage(const engine::ImageDraw& draw) override {
        if (!draw.transform.apply(engine::Rect{{0.0f, 0.0f}, draw.size}).intersects(engine::Rect{{0.0f, 0.0f}, kDesign}))
            return;
        if (seen_.insert(draw.image).second && files_.find(draw.image)) drawn.push_back(draw.image);
    }
    void drawLabel(const engine::Label&, const engine::Affine&) override {}
    // The renderers load the picture of every system with live particles, on the output or not.
    void drawParticles(const engine::ParticleSystem& system, const engine::Affine&) override {
        const std::string& texture = system.config().texture;
        if (system.liveCount() == 0 || texture.empty()) return;
        if (seen_.insert(texture).second && files_.find(texture)) drawn.push_back(texture);
    }

    std::vector<std::string> drawn;

private:
    const engine::Files& files_;
    std::set<std::string> seen_;
};

constexpr int kOpeningFrames = 2;

bool writeList(const std::filesystem::path& file, const std::vector<std::string>& pictures) {
    const auto temporary = std::filesystem::path(file).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& picture : pictures) out << picture << '\n';
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pavrelo_prefetch_lists PACK_DIR\n");
        return 2;
    }
    const std::filesystem::path pack = argv[1];
    const auto dir = pack / std::string(Prefetch_List::kDirectory);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "pavrelo_prefetch_lists: cannot make %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    // The rooms' own log lines would bury a failure: errors only.
    const int sink = engine::addLogSink([](engine::LogLevel level, std::string_view tag, std::string_view message) {
        if (level >= engine::LogLevel::Error)
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                         static_cast<int>(message.size()), message.data());
    });
    int failures = 0;
    for (const Story_View::Room& drawn : Story_View::Rooms) {
        const std::string_view room = drawn.scene;
        for (int patient = 1; patient <= 4; ++patient) {
            std::vector<std::string> drawn;
            {
                engine::Engine engine;
                engine.random().setSeed(1);
                engine.files().addSearchPath(pack);
                RecordingRenderer recorder(engine.files());
                engine::FrameLoop loop{engine};
                host::RecordingHost host;
                Set_Game_Host(&host);
                if (!Set_Start_Scene(room, patient)) {
                    ++failures;
                    Set_Game_Host(nullptr);
                    continue;
                }
                Game_Renderer_Init(static_cast<int>(kDesign.width), static_cast<int>(kDesign.height));
                for (int frame = 0; frame < kOpeningFrames; ++frame) loop.step(1.0 / 60.0, &recorder);
                drawn = std::move(recorder.drawn);
                Game_Shutdown();
                Set_Game_Host(nullptr);
                engine.director().clear();
            }
            const auto file = dir / Prefetch_List::File_Name(room, patient);
            if (!writeList(file, drawn)) {
                std::fprintf(stderr, "pavrelo_prefetch_lists: cannot write %s\n", file.c_str());
                ++failures;
            }
        }
    }
    engine::removeLogSink(sink);
    return failures == 0 ? 0 : 1;
}
