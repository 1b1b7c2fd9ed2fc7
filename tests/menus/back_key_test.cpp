// The back key on the splash and home screens is handed to the host and changes no scene.

#include <gtest/gtest.h>

#include "../shell/game_fixture.h"

namespace {

using Back_Key = Game_Fixture;

TEST_F(Back_Key, OnSplashAndHomeIsHandedToTheHostBetweenTwoLogLinesAndKeepsTheScene) {
    for (const char* scene : {"SplashActivity", "HelloWorld"}) {
        for (bool host_has_it : {true, false}) {
            SCOPED_TRACE(std::string(scene) + (host_has_it ? "" : ", host without getInstance"));
            // Each of the four passes starts over: the emptied director drops the last scene, and
            // the new RecordingHost drops the missing method, so setMissing has to come after it.
            Game_Shutdown();
            engine.director().clear();
            host = host::RecordingHost();
            if (!host_has_it) host.setMissing("getInstance");
            ASSERT_TRUE(Set_Start_Scene(scene, 1));
            launch();
            // Launching makes host calls of its own, so both records are emptied here and the
            // counts below belong to the back key alone.
            host.clear();
            logs.clear();
            back_key();
            frames();
            EXPECT_EQ(running_name(), scene);
            // The call is recorded even when the method is set missing, so both kinds of host
            // expect the same single entry.
            ASSERT_EQ(host.calls().size(), 1u);
            EXPECT_EQ(host.calls()[0].method, "getInstance");
            std::vector<std::string> lines;
            for (const auto& l : logs) lines.push_back(l.message);
            EXPECT_EQ(lines, (std::vector<std::string>{"Open Web View......", "Back Key Click"}));
            EXPECT_TRUE(audio_events(engine::RecordingAudio::Op::PlayEffect).empty()) << "the back key plays no sound";
        }
    }
}

}  // namespace
