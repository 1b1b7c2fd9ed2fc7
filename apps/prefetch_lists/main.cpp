// Writes, for each room and patient, the pictures the room asks for as it opens (its first frames), one name
// a line, into PACK/prefetch/ROOM.PATIENT.txt. Run at build time after the pack is generated, so the lists
// always match the rooms and the pack: each room is built in a fresh engine whose image source records
// every picture asked for. Room selection hands the list of the room it drew to the renderer to decode
// ahead.
//
//   pavrelo_prefetch_lists PACK_DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "game/shell/Game_Main.h"
#include "game/shell/Host_Bridge.h"
#include "game/menus/Story_View.h"
#include "game/shell/Prefetch_List.h"
#include "host/recording/recording_host.h"

namespace {

// Sizes from the PNG headers; every name asked for is kept, in order, once.
class RecordingImageSource final : public engine::ImageSource {
public:
    RecordingImageSource(const engine::Files& files, std::vector<std::string>& asked) : png_(files), asked_(asked) {}
    std::optional<engine::Size> imageSize(const std::string& file) override {
        auto size = png_.imageSize(file);
        if (size) asked_.push_back(file);
        return size;
    }

private:
    engine::PngHeaderImageSource png_;
    std::vector<std::string>& asked_;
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
            std::vector<std::string> asked;
            {
                engine::Engine engine;
                engine.random().setSeed(1);
                engine.files().addSearchPath(pack);
                engine.setImageSource(std::make_unique<RecordingImageSource>(engine.files(), asked));
                engine::FrameLoop loop{engine};
                host::RecordingHost host;
                Set_Game_Host(&host);
                if (!Set_Start_Scene(room, patient)) {
                    ++failures;
                    Set_Game_Host(nullptr);
                    continue;
                }
                Game_Renderer_Init(768, 1024);
                for (int frame = 0; frame < kOpeningFrames; ++frame) loop.step(1.0 / 60.0, nullptr);
                Game_Shutdown();
                Set_Game_Host(nullptr);
                engine.director().clear();
            }
            const auto file = dir / Prefetch_List::File_Name(room, patient);
            if (!writeList(file, asked)) {
                std::fprintf(stderr, "pavrelo_prefetch_lists: cannot write %s\n", file.c_str());
                ++failures;
            }
        }
    }
    engine::removeLogSink(sink);
    return failures == 0 ? 0 : 1;
}
