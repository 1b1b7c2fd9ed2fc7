// The blood-pressure check played headless from --scene: holding the pump counts 5 to 0 a second apart
// with readings and verdicts, the popup coming with the 0; the back key leads to patient selection; the back button
// pops the only scene and ends the run.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/rooms/blood_pressure/Blood_Pressure_Layout.h"
#include "scenario.h"

namespace {

namespace layout = Blood_Pressure_Layout;

// The label at design point `at`, or bobbing up to 10 points above it.
const scenario::Json* Label_At(const scenario::Json& dump, Design_Point at) {
    for (const scenario::Json& n : dump["nodes"].items()) {
        if (!n["kind"].is("Label")) continue;
        if (std::fabs(n["pos"][0].asNumber() - at.x) < 0.5 && n["pos"][1].asNumber() >= at.y - 0.5 &&
            n["pos"][1].asNumber() <= at.y + 10.5)
            return &n;
    }
    return nullptr;
}

constexpr Design_Point kCount{layout::Count.x, layout::Count.low_y};
const std::string kPump = scenario::scriptPoint(layout::Pump.x, layout::Pump.y);

std::vector<double> Colour(const scenario::Json& node) {
    std::vector<double> out;
    for (const scenario::Json& c : node["color"].items()) out.push_back(c.asNumber());
    return out;
}

scenario::Options Check_For(int patient) {
    scenario::Options options;
    options.seed = 11;
    options.args = {"--scene", "Blood_Pressure", "--patient", std::to_string(patient)};
    return options;
}

TEST(Blood_Pressure_Scenario, HoldingThePumpCountsDownWithReadingsUntilThePopupAndTheBackKeyLeads) {
    // The press lands in the frame after `down`; each dump comes a tenth of a second after a step.
    std::string script = "wait 0.5\ndown " + kPump + "\nwait 0.1\ndump\n";
    for (int s = 1; s <= 6; ++s) script += "wait 1\ndump\n";
    script += "up " + kPump + "\nwait 0.5\nback\nwait 0.5\nquit\n";
    const scenario::Result r = scenario::run(script, Check_For(3));
    ASSERT_EQ(r.exitStatus, 0) << r.describe();

    const auto dumps = r.all("dump");
    ASSERT_EQ(dumps.size(), 7u) << r.describe();
    EXPECT_NE(scenario::findNode(*dumps[0], "image", "Girl_BloodPressor_Character.png"), nullptr);
    EXPECT_NE(scenario::findNode(*dumps[0], "image", "Girl_BloodPressor_Belt.png"), nullptr);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const scenario::Json& dump = *dumps[static_cast<std::size_t>(k)];
        const scenario::Json* count = Label_At(dump, kCount);
        const scenario::Json* reading = Label_At(dump, layout::Reading);
        const scenario::Json* status = Label_At(dump, layout::Verdict);
        ASSERT_TRUE(count && reading && status) << dump.text();
        EXPECT_TRUE((*count)["text"].is(std::to_string(5 - k))) << (*count)["text"].text();
        const std::string shown = (*reading)["text"].asString();
        const double value = std::atof(shown.c_str());
        EXPECT_GE(value, 100.0) << shown;
        EXPECT_LE(value, 119.0) << shown;
        EXPECT_EQ(shown.size(), 5u) << "a whole number shown with one decimal, e.g. 117.0: " << shown;
        EXPECT_EQ(shown.substr(3), ".0") << shown;
        if (value < 110) {
            EXPECT_TRUE((*status)["text"].is("LOW")) << shown;
            EXPECT_EQ(Colour(*status), (std::vector<double>{255, 255, 0}));
        } else {
            EXPECT_TRUE((*status)["text"].is("NORMAL")) << shown;
            EXPECT_EQ(Colour(*status), (std::vector<double>{0, 255, 0}));
        }
        // The step that shows 0 opens the popup.
        if (k < 5)
            EXPECT_EQ(scenario::findNode(dump, "image", "LVL_Bg.png"), nullptr) << "no popup yet";
        else
            EXPECT_NE(scenario::findNode(dump, "image", "LVL_Bg.png"), nullptr) << dump.text();
    }
    const scenario::Json& done = *dumps[6];
    EXPECT_NE(scenario::findNode(done, "image", "LVL_BloodPressor.png"), nullptr) << done.text();
    EXPECT_NE(scenario::findNode(done, "image", "LVL_Char3_Animation1.png"), nullptr);
    const scenario::Json* count = Label_At(done, kCount);
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE((*count)["visible"].asBool(true));

    EXPECT_EQ(r.count("effect", "file", "BtnpressSound.mp3"), 1u);
    const auto scenes = r.all("scene");
    ASSERT_EQ(scenes.size(), 2u) << r.describe();
    EXPECT_TRUE((*scenes[1])["name"].is("Character_Selection"));
    EXPECT_TRUE((*scenes[1])["op"].is("replace"));
}

TEST(Blood_Pressure_Scenario, TheBackButtonPopsTheOnlySceneAndTheRunEndsCleanly) {
    const std::string back = scenario::scriptPoint(layout::Back_Menu.x, layout::Back_Menu.y);
    const scenario::Result r = scenario::run("wait 0.5\ntap " + back + "\nwait 5\nquit\n", Check_For(1));
    ASSERT_EQ(r.exitStatus, 0) << r.describe();
    EXPECT_EQ(r.count("effect", "file", "BtnpressSound.mp3"), 1u) << r.describe();
    // The pop that leaves no scene is traced with an empty name; nothing was left to do, so all is well.
    EXPECT_EQ(r.sceneNames(), (std::vector<std::string>{"Blood_Pressure", ""}));

    // A dump still to come after the pop never happens: the run says so and fails.
    const scenario::Result cut = scenario::run("wait 0.5\ntap " + back + "\nwait 5\ndump\nquit\n", Check_For(1));
    EXPECT_EQ(cut.exitStatus, 1) << cut.describe();
    EXPECT_EQ(cut.count("dump"), 0u) << "the run ended with the pop";
}

}  // namespace
