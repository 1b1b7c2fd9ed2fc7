// The runtime assembly: what it installs, when the game launches, and what its end leaves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/audio.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/user_defaults.h"
#include "game/shell/Game_Runtime.h"
#include "game/shell/Host_Bridge.h"
#include "host/recording/recording_host.h"

namespace {

// Builds the runtime by hand instead of using the game fixture. Each test makes its Game_Runtime
// as a local, so it is destroyed before the engine and the host it refers to.
class Runtime_Test : public ::testing::Test {
protected:
    Runtime_Test() {
        // mkdtemp() writes the unique ending over the six X characters in place and creates the
        // directory, so it needs a string it may change.
        std::string pattern = (std::filesystem::temp_directory_path() / "pavrelo-runtime-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
    }
    ~Runtime_Test() override {
        // With an error code remove_all() reports a failure instead of throwing, which a
        // destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Settings with a recording sound, fixed picture sizes, the recording host and the scratch directory.
    Game_Settings settings(int width, int height) {
        Game_Settings s;
        auto sound = std::make_unique<engine::RecordingAudio>();
        // Taken before the ownership moves into the settings; the tests use it to recognise the
        // sound the engine holds.
        audio = sound.get();
        s.audio = std::move(sound);
        s.image_source = std::make_unique<engine::FakeImageSource>(engine::Size{100, 100});
        s.host = &host;
        s.data_dir = dir;
        s.surface_width = width;
        s.surface_height = height;
        return s;
    }
    std::string running() {
        // No running scene gives an empty name, which the tests read as "nothing launched" or
        // "cleared".
        const engine::Scene* scene = engine.director().runningScene();
        return scene ? scene->className() : "";
    }
    void frames(Game_Runtime& game, int n) {
        // Steps the loop by a fixed sixtieth of a second, so no test waits for real time.
        for (int i = 0; i < n; ++i) game.Loop().step(1.0 / 60.0, nullptr);
    }

    std::filesystem::path dir;
    engine::Engine engine;
    host::RecordingHost host;
    engine::RecordingAudio* audio = nullptr;
};

TEST_F(Runtime_Test, ASurfaceInTheSettingsLaunchesTheGameOnWhatTheyInstalled) {
    Game_Runtime game(engine, settings(768, 1024));
    EXPECT_EQ(&engine.audio(), audio);
    EXPECT_EQ(Game_Host(), &host);
    EXPECT_EQ(engine.files().writableDir(), dir);
    frames(game, 1);
    EXPECT_EQ(running(), "SplashActivity");
    ASSERT_FALSE(host.calls().empty());
    EXPECT_EQ(host.calls()[0].method, "setTrackerWithTrackingId") << "the launch reached the settings' host";
}

TEST_F(Runtime_Test, WithoutASurfaceTheGameWaitsForTheHostsFirstRendererInitialisation) {
    // A size of 0 x 0 means that there is no surface yet: the runtime is assembled, but the launch
    // waits for Surface().
    Game_Runtime game(engine, settings(0, 0));
    frames(game, 3);
    EXPECT_EQ(running(), "") << "nothing launched before the host's surface";
    game.Surface(1080, 1920);
    frames(game, 1);
    EXPECT_EQ(running(), "SplashActivity");
    EXPECT_EQ(engine.director().frameSize(), (engine::Size{1080, 1920}));
}

TEST_F(Runtime_Test, TheEndDoesTheWaitingWorkRefusesLaterWorkLetsTheHostGoClearsTheScenesAndHappensOnce) {
    Game_Runtime game(engine, settings(768, 1024));
    frames(game, 2);
    ASSERT_EQ(running(), "SplashActivity");
    int ran = 0;
    bool hostWhileWaitingWorkRan = false;
    // A host stores a value and ends the game before another frame comes: the value is kept.
    EXPECT_TRUE(game.Loop().post([&] {
        ++ran;
        // The waiting work must still find the host in place, so End() has to run it before it
        // lets the host go.
        hostWhileWaitingWorkRan = Game_Host() == &host;
        engine.defaults().setBool("Stored_Before_The_End", true);
        engine.defaults().requestFlush();
    }));
    game.End();
    EXPECT_TRUE(game.Ended());
    EXPECT_EQ(ran, 1) << "work waiting at the end runs once, before the game ends";
    EXPECT_TRUE(hostWhileWaitingWorkRan);
    bool found = false;
    // Searches every file in the directory for the key, so the test depends on neither the store's
    // file name nor its format.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses round the first argument keep this from being read as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        found = found || text.find("Stored_Before_The_End") != std::string::npos;
    }
    EXPECT_TRUE(found) << "the value stored just before the end is in the store's file";
    EXPECT_FALSE(game.Loop().post([&] { ++ran; }));
    EXPECT_FALSE(game.Loop().queueInput({engine::InputEvent::Type::BackKey, {}}));
    EXPECT_EQ(Game_Host(), nullptr);
    EXPECT_EQ(running(), "");
    // Only the addresses are compared, as the recording sound may no longer exist.
    EXPECT_NE(&engine.audio(), audio) << "the settings' sound is closed with the game";
    // A second End() and a further frame must change nothing: the count of host calls and the
    // count of work done both stay as they are.
    const auto calls = host.calls().size();
    game.End();
    frames(game, 1);
    EXPECT_EQ(ran, 1) << "work handed in after the end never runs";
    EXPECT_EQ(host.calls().size(), calls);
}

}  // namespace
