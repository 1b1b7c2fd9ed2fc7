// The game's host services, and the host's calls into the game.

#include <gtest/gtest.h>

#include <cmath>

#include "game/shell/GoogleAnalytics.h"
#include "game/shell/demoClass.h"
#include "game_fixture.h"

namespace {

using Host_Services = Game_Fixture;

// JNI writes class names with slashes in place of dots.
constexpr const char* kActivity = "com/quennet/pavrelo/pavrelo";
// A JNI signature for a method that takes nothing and returns an object of the activity's class.
constexpr const char* kGetter = "()Lcom/quennet/pavrelo/pavrelo;";

TEST_F(Host_Services, EachOperationNamesItsClassMethodSignatureAndArgument) {
    // One row per operation. The lambdas capture nothing, so they convert to plain function
    // pointers; an empty argument means that the call must carry no string at all, which differs
    // from an empty string.
    struct Case {
        void (*call)();
        const char* cls;
        const char* method;
        const char* signature;
        std::optional<std::string> argument;
    };
    const Case cases[] = {
        {[] { demoClass::AISPromotion_ShowMoreButton(); }, kActivity, "showMore", kGetter, {}},
        {[] { demoClass::AISPromotion_HideMoreButton(); }, kActivity, "hideMore", kGetter, {}},
        {[] { demoClass::AISPromotion_ShowHomeScreenPopup(true); }, kActivity, "mainScreenTrue", kGetter, {}},
        {[] { demoClass::AISPromotion_ShowHomeScreenPopup(false); }, kActivity, "mainScreenFalse", kGetter, {}},
        {[] { demoClass::Back_Key_Handover(); }, kActivity, "getInstance", kGetter, {}},
        {[] { demoClass::ShowFullScreenAd(); }, "com/quennet/pavrelo/BaseActivity", "showInterstitialAd", "()V", {}},
        {[] { demoClass::Open_Share_Sheet(); }, "com/quennet/pavrelo/ShareBridge", "SaveImageAndroidJNI",
         "(Ljava/lang/String;)V", "Image_Save.png"},
        {[] { GoogleAnalytics::setTrackerWithTrackingId("UA-1"); }, "com/quennet/pavrelo/GoogleAnalyticsBridge",
         "setTrackerWithTrackingId", "(Ljava/lang/String;)V", "UA-1"},
        {[] { GoogleAnalytics::sendScreen("Pavrelo_HelloWorld"); }, "com/quennet/pavrelo/GoogleAnalyticsBridge",
         "sendScreen", "(Ljava/lang/String;)V", "Pavrelo_HelloWorld"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Emptied before each call, so that the count of one also proves that the operation makes
        // no second call.
        host.clear();
        c.call();
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls()[0].className, c.cls);
        EXPECT_EQ(host.calls()[0].method, c.method);
        EXPECT_EQ(host.calls()[0].signature, c.signature);
        EXPECT_EQ(host.calls()[0].argument, c.argument);
    }
}

TEST_F(Host_Services, AnalyticsLogUnderTheirTagAndEverythingIsSkippedWithoutAHost) {
    GoogleAnalytics::sendScreen("Pavrelo_HelloWorld");
    EXPECT_TRUE(logged("GoogleAnalyticsJni", "called"));
    // The call before this line is the only one recorded: with no host set, the next two must
    // return quietly and leave the count at 1.
    Set_Game_Host(nullptr);
    demoClass::AISPromotion_ShowMoreButton();
    GoogleAnalytics::sendScreen("Pavrelo_HelloWorld");
    EXPECT_EQ(host.calls().size(), 1u);
}

TEST_F(Host_Services, SaveShareCallbackLogsSharingDone) {
    demoClass::saveShareCallback();
    EXPECT_TRUE(logged("demoClass", "Sharing Done"));
}

// Launches first because the rescale works on the running scene, and the launch also sets the
// stored ratio to 1 and the gravity to top.
class Scale_My_View : public Game_Fixture {
protected:
    void SetUp() override { launch(); }
    void gravity_bottom(bool bottom) { engine.defaults().setBool("Ad_Gravity_Bottom", bottom); }
};

TEST_F(Scale_My_View, AValidPercentageShrinksTheRunningSceneTowardTheBannerInBothBranches) {
    // The scale is the number read from the value over 100. The anchor is the edge that stays in
    // place: y = 1 with the bottom setting, y = 0 without it.
    struct Case {
        bool bottom;
        const char* value;
        float scale;
        engine::Vec2 anchor;
    };
    const Case cases[] = {
        {true, "90", 0.90f, {0.5f, 1.0f}},  {false, "90", 0.90f, {0.5f, 0.0f}},
        {true, "50", 0.50f, {0.5f, 1.0f}},  {false, " 75 ", 0.75f, {0.5f, 0.0f}},
        {false, "1", 0.01f, {0.5f, 0.0f}},  {true, "+60", 0.60f, {0.5f, 1.0f}},
        // Read as atoi reads: the digits up to the first other character, so a fractional part or any
        // trailing text is dropped.
        {true, "70.0", 0.70f, {0.5f, 1.0f}}, {false, "80.9", 0.80f, {0.5f, 0.0f}},
        {true, "55.", 0.55f, {0.5f, 1.0f}},  {false, "90abc", 0.90f, {0.5f, 0.0f}},
        {true, "9 0", 0.09f, {0.5f, 1.0f}},  {false, "45 %", 0.45f, {0.5f, 0.0f}},
        {true, "\t\n 30.-5x", 0.30f, {0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bottom ? "bottom " : "top ") + c.value);
        // Puts the scene back to full size with no action left over. Rows in a row can ask for the
        // same scale, as the first two do with 90, and each must show a shrink of its own.
        running()->stopAllActions();
        running()->setScale(1.0f);
        gravity_bottom(c.bottom);
        demoClass::ScaleMyView(c.value);
        frames();
        // Anchor and stored ratio are checked after a single frame, the scale itself only half a
        // second later, when the action has had time to end.
        EXPECT_EQ(running()->anchor(), c.anchor);
        EXPECT_NEAR(engine.defaults().getFloat("Scale_Ratio"), c.scale, 1e-5f);
        seconds(0.5);
        EXPECT_NEAR(running()->scaleY(), c.scale, 1e-5f);
        // Only the height shrinks; the width stays whole.
        EXPECT_FLOAT_EQ(running()->scaleX(), 1.0f);
    }
    // Both lines come from the "+60" row: the sign is read but not repeated in the log.
    EXPECT_TRUE(logged("demoClass", "Scale : 0.600000"));
    EXPECT_TRUE(logged("demoClass", "60 View Scale"));
}

TEST_F(Scale_My_View, AValueThatIsNotAPercentageIsRefusedAndChangesNothing) {
    // No digits, or what atoi reads as 0, a negative number or more than 100 (an overflow has no atoi value).
    // One sign at most: a second one leaves no digit after the sign.
    const char* bad[] = {"abc", "0", "-5", "250", "", "101", "99999999999999999999", "-99999999999999999999",
                         "0.5", "-0.5", ".5", "+", "- 5", "x90", "101abc", "-0", "--5", "+-5", "-+5", "++5",
                         "--2147483648", "-2147483648", "2147483648"};
    for (bool bottom : {true, false}) {
        gravity_bottom(bottom);
        for (const char* value : bad) {
            SCOPED_TRACE(std::string(bottom ? "bottom \"" : "top \"") + value + "\"");
            // Each refused value must leave exactly one line in the log, so the lines of the
            // previous value are dropped first.
            logs.clear();
            const engine::Vec2 anchor = running()->anchor();
            demoClass::ScaleMyView(value);
            seconds(0.6);
            EXPECT_FLOAT_EQ(running()->scaleY(), 1.0f);
            EXPECT_EQ(running()->anchor(), anchor);
            // The launch value of 100 has to survive too, as ScaleMyView_Global() works from this
            // global and not from the text.
            EXPECT_FLOAT_EQ(ScalePixels, 100.0f);
            EXPECT_FLOAT_EQ(engine.defaults().getFloat("Scale_Ratio"), 1.0f);
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_EQ(logs[0].tag, "demoClass");
        }
    }
}

TEST_F(Scale_My_View, TheSameScaleAgainStartsNoActionAndStoresNothing) {
    demoClass::ScaleMyView("90");
    seconds(0.6);
    int stores = 0;
    // Installed after the first rescale has finished, so only what the repeated call stores is
    // counted.
    engine.defaults().setListener([&](std::string_view, std::string_view) { ++stores; });
    demoClass::ScaleMyView("90");
    EXPECT_EQ(running()->runningActionCount(), 0u);
    EXPECT_EQ(stores, 0);
}

TEST_F(Scale_My_View, OnlyTheSceneRunningAtTheCallIsRescaled) {
    demoClass::ScaleMyView("80");
    seconds(0.6);
    // The gravity is top, so the scene shrinks toward y = 0 and a point at height 236 now shows at
    // 236 * 0.8 = 188.8. The x stays 398 because the width is not scaled.
    tap(398, 236 * 0.8f);  // where play shows now: the splash gives way to the home scene
    frames();
    ASSERT_EQ(running_name(), "HelloWorld");
    // The stored ratio is not applied to the scene that follows: it starts at full height.
    EXPECT_FLOAT_EQ(running()->scaleY(), 1.0f);
}

TEST_F(Scale_My_View, ADirectRescaleWithABadScalePixelsIsRefused) {
    // Setting the global directly goes round the check of the text in ScaleMyView(). The results
    // noted here fit (ScalePixels + 1) / 100: 151 / 100 = 1.51 is above full size and 0 / 100 = 0
    // would leave nothing to see, so both ends of the range are tried.
    ScalePixels = 150.0f;  // bottom: 1.51
    gravity_bottom(true);
    demoClass::ScaleMyView_Global();
    ScalePixels = -1.0f;  // bottom: 0.0
    demoClass::ScaleMyView_Global();
    seconds(0.6);
    EXPECT_FLOAT_EQ(running()->scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(engine.defaults().getFloat("Scale_Ratio"), 1.0f);
}

}  // namespace
