// The hospital room treated as a person would, for each of the four patients: all sixteen treatments given
// through touches only (hospital_player.h reads every place from a dump), until the level-complete popup
// opens with every line of the checklist marked, and patient selection follows 5 s later.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hospital_player.h"

namespace {

using namespace hospital;

class Hospital_Scenario : public ::testing::TestWithParam<int> {};

TEST_P(Hospital_Scenario, AllSixteenTreatmentsThroughTouchesEndInThePopupAndPatientSelection) {
    Hospital_Script s(GetParam(), 7);
    s.wait(3);
    Hospital_Survey survey = Survey_Room(s);
    ASSERT_TRUE(survey.ok);
    Treat_Everything(s, survey);
    ASSERT_FALSE(HasFailure());

    // The plaster heals the cut in 30 s and the bandages the wounds in 20 s; the popup follows the last.
    const scenario::Result waiting = s.run("dump\nwait 45\n");
    ASSERT_FALSE(HasFailure());
    const Json* left = waiting.first("scene", "name", "Character_Selection");
    ASSERT_NE(left, nullptr) << "the room never completed\n" << waiting.describe();
    ASSERT_NE(waiting.lastDump(), nullptr);
    const double treated_at = (*waiting.lastDump())["t"].asNumber();
    const double left_after = (*left)["t"].asNumber() - treated_at;
    ASSERT_GT(left_after, 6.5);

    // Once more, looking just before the popup can open, while it shows, and after the room has gone.
    s.wait(left_after - 6.2);
    s.line("dump");
    s.wait(1.4);
    s.line("dump");
    s.wait(5.5);
    s.line("dump");
    const scenario::Result r = s.run();
    ASSERT_FALSE(HasFailure());
    const auto dumps = r.all("dump");
    ASSERT_GE(dumps.size(), 3u);
    const Json& before = *dumps[dumps.size() - 3];
    const Json& popup = *dumps[dumps.size() - 2];
    const Json& after = *dumps[dumps.size() - 1];
    EXPECT_EQ(Node(before, "LVL_GoodJob.png"), nullptr) << "no popup 6 s before the room leaves";
    for (const char* image : {"LVL_Bg.png", "LVL_Stripe.png", "LVL_GoodJob.png"})
        EXPECT_NE(Node(popup, image), nullptr) << image;
    EXPECT_EQ(Nodes(popup, "Note_Right_Mark.png", "Sprite").size(), 14u) << "every line of the checklist is marked";
    EXPECT_EQ(Nodes(popup, "Note_Right_UnMark.png", "Sprite").size(), 0u);
    EXPECT_NE(scenario::findNode(after, "class", "Character_Selection"), nullptr);
    EXPECT_EQ(r.sceneNames().back(), "Character_Selection");
    EXPECT_EQ(r.count("missing_asset"), 0u);
    EXPECT_EQ(r.count("scene", "op", "push"), 1u) << "the blood-pressure check";
    EXPECT_EQ(r.count("scene", "op", "pop"), 1u);
    for (const char* sound : {"HeartBeat", "Electro_Shock", "Ouch", "Fever", "Crack_Plate_Drop", "Injury_Remover",
                              "Bandaid", "EyeDrops", "Medicine", "Plaster"}) {
        bool heard = false;
        for (const Json* e : r.all("effect")) heard = heard || (*e)["file"].asString().rfind(sound, 0) == 0;
        EXPECT_TRUE(heard) << sound << " was never played";
    }
}

std::string Patient_Name(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"", "Boy1", "Boy2", "Girl", "Santa"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Patients, Hospital_Scenario, ::testing::Values(1, 2, 3, 4), Patient_Name);

}  // namespace
