// Start-up: the renderer initialisation, the launch sequence, background and foreground.

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/user_defaults.h"
#include "game_fixture.h"

namespace {

using Launch = Game_Fixture;

TEST_F(Launch, HandsOverTheTrackingIdFirstThenStoresBothKeysAndRunsTheSplash) {
    // Each entry joins the stored pair with the number of host calls made by then, so one
    // comparison checks the values, their order and that the tracking id went out before either
    // store.
    std::vector<std::string> order;
    engine.defaults().setListener([&](std::string_view key, std::string_view value) {
        order.push_back(std::string(key) + "=" + std::string(value) + " after " + std::to_string(host.calls().size()) +
                        " host calls");
    });
    launch(1536, 2048);

    ASSERT_FALSE(host.calls().empty());
    EXPECT_EQ(host.calls()[0].method, "setTrackerWithTrackingId");
    EXPECT_EQ(host.calls()[0].argument, PAVRELO_TRACKING_ID);
    EXPECT_EQ(order, (std::vector<std::string>{"Scale_Ratio=1.0 after 1 host calls",
                                               "Ad_Gravity_Bottom=false after 1 host calls"}));
    EXPECT_EQ(running_name(), "SplashActivity");
    // The complete list: a further host call during the launch would fail here.
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"setTrackerWithTrackingId", "hideMore"}));
    // Exact fit: scenes see the design size whatever the surface is.
    EXPECT_EQ(engine.director().frameSize(), (engine::Size{1536, 2048}));
    EXPECT_EQ(engine.director().winSize(), (engine::Size{768, 1024}));
    EXPECT_DOUBLE_EQ(engine.director().animationInterval(), 1.0 / 60.0);
    EXPECT_NE(engine.application(), nullptr);
}

TEST_F(Launch, ResetsBothStoredKeysEvenWhenAnEarlierRunStoredOthers) {
    {
        // The block closes this store before the launch opens the same file, and the flush makes
        // sure that its values are on disk by then.
        engine::UserDefaults earlier;
        earlier.open(dir / "UserDefaults.store");
        earlier.setFloat("Scale_Ratio", 0.5f);
        earlier.setBool("Ad_Gravity_Bottom", true);
        earlier.setFloat("Other_Key", 3.0f);
        ASSERT_TRUE(earlier.flush());
    }
    launch();
    EXPECT_FLOAT_EQ(engine.defaults().getFloat("Scale_Ratio"), 1.0f);
    EXPECT_FALSE(engine.defaults().getBool("Ad_Gravity_Bottom", true));

    // Flushed: the file itself holds the launch values.
    engine::UserDefaults reread;
    // A second store reads the file afresh, so values held only in the engine's memory would not
    // pass.
    reread.open(dir / "UserDefaults.store");
    EXPECT_FLOAT_EQ(reread.getFloat("Scale_Ratio"), 1.0f);
    EXPECT_FALSE(reread.getBool("Ad_Gravity_Bottom", true));
    // Only the two launch keys are reset; other keys in the file keep their values.
    EXPECT_FLOAT_EQ(reread.getFloat("Other_Key"), 3.0f);
}

TEST_F(Launch, AFreshStartShowsTheSplashWithPatientOneAndSoundOnWhateverTheLastRunLeft) {
    launch();
    Patient_Selection_Global = 3;
    sound_On_Off = 0;
    // The globals outlive the shutdown inside this one test process, so the second launch itself
    // has to bring back patient 1 and the sound.
    Game_Shutdown();  // the process ends; the next launch is a new process
    engine.director().clear();
    launch();
    EXPECT_EQ(running_name(), "SplashActivity");
    EXPECT_EQ(Patient_Selection_Global, 1);
    EXPECT_EQ(sound_On_Off, 1);
}

TEST_F(Launch, ASecondRendererInitialisationKeepsTheGameAndRecreatesTheGraphicsState) {
    int resets = 0, foreground_posts = 0;
    Set_Graphics_Reset([&] { ++resets; });
    // The fixture's address serves as the observer's key, by which it is removed at the end.
    engine.notifications().addObserver(this, "event_come_to_foreground", [&] { ++foreground_posts; });
    launch();
    tap(398, 236);  // on to the home scene
    frames();
    ASSERT_EQ(running_name(), "HelloWorld");
    engine::Scene* scene = running();
    engine::Application* delegate = engine.application();
    // Forgets the calls of the first launch, so that an empty list afterwards means the second
    // initialisation made none.
    host.clear();

    // With a game already running this counts as a return to the foreground: the graphics reset
    // runs once, the event is posted once, and scene and delegate stay the same objects.
    Game_Renderer_Init(768, 1024);
    frames(2);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(foreground_posts, 1);
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(engine.application(), delegate);
    EXPECT_TRUE(host.calls().empty()) << "no second launch";
    // Both callbacks refer to local counters, so they must be gone before the test returns.
    Set_Graphics_Reset({});
    engine.notifications().removeAllObservers(this);
}

TEST_F(Launch, ASecondRendererInitialisationAtANewSizeDrawsAndTouchesTheSameSceneAtThatSize) {
    launch();
    tap(398, 236);
    frames();
    engine::Scene* scene = running();
    Game_Renderer_Init(384, 512);  // the host re-created its surface at half the size
    frames();
    EXPECT_EQ(running(), scene);
    // Half the design size on each side: 192 * 2 = 384 and 256 * 2 = 512. The middle is also the
    // one height that turning the y axis over leaves alone.
    EXPECT_EQ(engine.director().frameSize(), (engine::Size{384, 512})) << "screenshots and drawing use this size";
    // A touch in the new surface's pixels lands where it is on screen: its middle is the design's middle.
    EXPECT_EQ(engine.director().convertToGL({192, 256}), (engine::Vec2{384, 512}));
    Game_Renderer_Init(0, 0);  // a host that passes no size keeps the one it had
    EXPECT_EQ(engine.director().frameSize(), (engine::Size{384, 512}));
}

TEST_F(Launch, BackgroundAndForegroundPauseTheGameAndSetTheVolumesOnlyWithSoundOn) {
    using Op = engine::RecordingAudio::Op;
    struct Case {
        int sound;
        std::vector<float> background_volumes, foreground_volumes;  // music, then effects
    };
    // With the sound off the lists are empty: no volume may be set at all, not even to 0.
    const Case cases[] = {{1, {0.0f, 0.0f}, {10.0f, 10.0f}}, {0, {}, {}}};
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE("sound_On_Off = " + std::to_string(c.sound));
        sound_On_Off = c.sound;
        // Keeps only the volume events, in the order they came, so pausing or other sound work in
        // between does not disturb the comparison.
        const auto volumes = [&] {
            std::vector<float> v;
            for (const auto& e : audio->events())
                if (e.op == Op::MusicVolume || e.op == Op::EffectsVolume) v.push_back(e.volume);
            return v;
        };
        // Cleared before each step, so that background and foreground are judged apart.
        audio->clear();
        Game_Enter_Background();
        EXPECT_TRUE(engine.director().isPaused());
        EXPECT_EQ(volumes(), c.background_volumes);
        audio->clear();
        Game_Enter_Foreground();
        EXPECT_FALSE(engine.director().isPaused());
        EXPECT_EQ(volumes(), c.foreground_volumes);
    }
}

TEST_F(Launch, TheFrameLoopsBackgroundEventsReachTheDelegate) {
    launch();
    // Queued input takes effect when a frame runs, hence the frame before each check.
    loop.queueInput({engine::InputEvent::Type::EnterBackground, {}});
    frames();
    EXPECT_TRUE(engine.director().isPaused());
    loop.queueInput({engine::InputEvent::Type::EnterForeground, {}});
    frames();
    EXPECT_FALSE(engine.director().isPaused());
}

TEST_F(Launch, AStartSceneRunsInsteadOfTheSplashWithItsPatient) {
    // An unknown scene and the patients 5 and 0 are refused with false. The accepted call after
    // them alone decides what the launch shows.
    EXPECT_FALSE(Set_Start_Scene("No_Such_View", 1));
    EXPECT_FALSE(Set_Start_Scene("HelloWorld", 5));
    EXPECT_FALSE(Set_Start_Scene("HelloWorld", 0));
    ASSERT_TRUE(Set_Start_Scene("HelloWorld", 3));
    launch();
    EXPECT_EQ(running_name(), "HelloWorld");
    EXPECT_EQ(Patient_Selection_Global, 3);
}

TEST_F(Launch, ASurfaceWithoutASizeIsRefusedAndALaterGoodOneLaunches) {
    // One side of zero is enough to refuse the surface. Nothing may have been launched or sent to
    // the host, or the good size that follows could not start the game from the beginning.
    Game_Renderer_Init(0, 1024);
    frames();
    EXPECT_EQ(running(), nullptr);
    EXPECT_TRUE(host.calls().empty());
    launch();
    EXPECT_EQ(running_name(), "SplashActivity");
}

}  // namespace
