// The desktop host: every call the game makes reaches the log and, with a trace, the trace.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/script/trace.h"
#include "game/shell/GoogleAnalytics.h"
#include "game/shell/Host_Bridge.h"
#include "game/shell/demoClass.h"
#include "host/desktop/desktop_host.h"
#include "scenarios/scenario.h"

namespace {

// Checks both outputs of a desktop host: the log lines it writes and the trace events it emits.
// The fixture collects log messages tagged "DesktopHost" in `logged` and raw trace lines in
// `lines`, which `hostEvents()` parses and filters down to host events. A test creates its own
// host and, to reach it through the game's wrappers, registers it first with `Set_Game_Host`.
struct DesktopHostTest : ::testing::Test {
    DesktopHostTest() {
        sink = engine::addLogSink([this](engine::LogLevel, std::string_view tag, std::string_view msg) {
            if (tag == "DesktopHost") logged.emplace_back(msg);
        });
    }
    ~DesktopHostTest() override {
        // The registered host is a local of the test body and is already destroyed here, so the
        // global registration must not outlive the test.
        Set_Game_Host(nullptr);
        engine::removeLogSink(sink);
    }
    std::vector<scenario::Json> hostEvents() const {
        std::vector<scenario::Json> out;
        for (const std::string& line : lines)
            if (auto v = scenario::Json::parse(line); v && (*v)["ev"].is("host")) out.push_back(*v);
        return out;
    }

    engine::Engine engine;
    std::vector<std::string> lines;
    engine::Trace trace{[this](std::string_view line) { lines.emplace_back(line); }};
    std::vector<std::string> logged;
    int sink = 0;
};

TEST_F(DesktopHostTest, LogsAndTracesEachCallWithItsMethodAndArgument) {
    host::DesktopHost desktop(&trace);
    Set_Game_Host(&desktop);
    demoClass::AISPromotion_HideMoreButton();
    GoogleAnalytics::sendScreen("Home \"Screen\"");
    demoClass::Open_Share_Sheet();

    const auto events = hostEvents();
    ASSERT_EQ(events.size(), 3u);
    // Compares the whole line: a call without an argument has no "arg" key, and time and frame are
    // 0 because no frame has run.
    EXPECT_EQ(events[0].text(), R"({"t":0,"frame":0,"ev":"host","op":"hideMore"})");
    EXPECT_EQ(events[1]["op"].asString(), "sendScreen");
    EXPECT_EQ(events[1]["arg"].asString(), "Home \"Screen\"");
    EXPECT_EQ(events[2]["op"].asString(), "SaveImageAndroidJNI");
    EXPECT_EQ(events[2]["arg"].asString(), "Image_Save.png");

    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0], "com/quennet/pavrelo/pavrelo.hideMore ()Lcom/quennet/pavrelo/pavrelo;");
    // The log puts the argument in quotes after the signature and escapes its inner quotes.
    EXPECT_EQ(logged[1], "com/quennet/pavrelo/GoogleAnalyticsBridge.sendScreen (Ljava/lang/String;)V "
                         "\"Home \\\"Screen\\\"\"");
}

TEST_F(DesktopHostTest, WithoutATraceOnlyLogs) {
    host::DesktopHost desktop;
    desktop.Call_Static({"com/quennet/pavrelo/BaseActivity", "showInterstitialAd", "()V", std::nullopt});
    EXPECT_EQ(logged, std::vector<std::string>{"com/quennet/pavrelo/BaseActivity.showInterstitialAd ()V"});
    EXPECT_TRUE(hostEvents().empty());
}

}  // namespace
