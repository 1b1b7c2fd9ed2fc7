// The dentist room played as a person would, for each patient: every place comes from a dump of the room
// (teeth, marks, germs, crack, tools, the chooser), and where each tool works from its finger is read from
// a first run that lifts each tool over the room and dumps where its working point went. The played run
// scrubs every dirty tooth clean, wipes the germs and green marks away, bursts the yellow marks, drills
// the black ones, pulls a tooth and picks its replacement, traces the crack, fills the mouth with water
// and sucks it out, and looks through the lens; the dumps and the trace show each of these.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scenario.h"

namespace {

using scenario::Json;

struct Place {
    double x = 0, y = 0;  // design points, from a dump node's `pos`
};

Place Pos_Of(const Json& node) { return {node["pos"][std::size_t{0}].asNumber(), node["pos"][1].asNumber()}; }
bool Is_Parked(const Json& node) {
    const Place p = Pos_Of(node);
    return p.x == 10000 && p.y == 10000;
}
bool Starts_With(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::vector<const Json*> Nodes_Where(const Json& dump, const std::function<bool(const Json&)>& wanted) {
    std::vector<const Json*> out;
    for (const Json& n : dump["nodes"].items())
        if (wanted(n)) out.push_back(&n);
    return out;
}
std::vector<const Json*> With_Prefix(const Json& dump, const char* prefix, bool placed_only = true) {
    return Nodes_Where(dump, [&](const Json& n) {
        return Starts_With(n["image"].asString(), prefix) && (!placed_only || !Is_Parked(n));
    });
}
const Json* Visible_Image(const Json& dump, const char* image) {
    const auto all = Nodes_Where(dump, [&](const Json& n) { return n["image"].is(image) && n["visible"].asBool(); });
    return all.empty() ? nullptr : all.front();
}

// Script lines at design points; the window is 768 x 1024, so a design point (x, y) is the pixel
// (x, 1024 - y).
struct Script {
    std::string text;
    void line(const char* verb, Place p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s %.1f %.1f\n", verb, p.x, 1024.0 - p.y);
        text += buf;
    }
    void down(Place p) { line("down", p); }
    void move(Place p) { line("move", p); }
    void up(Place p) { line("up", p); }
    void wait(double s) { text += "wait " + std::to_string(s) + "\n"; }
    void dump() { text += "dump\n"; }
    // A scrub on one spot: `moves` small moves around it, one a frame.
    void scrub(Place p, int moves) {
        for (int k = 0; k < moves; ++k) {
            move({p.x + (k % 2 ? 1.0 : -1.0), p.y});
            wait(1.0 / 60);
        }
    }
};

// The shelf tools by their resting pictures, in shelf order.
const char* const kShelfTools[] = {"Tooth Brush1.png", "Germs Remover.png", "Green Mark Brush.png", "Tooth_Cutter1.png",
                                   "Yellow_Mark_Remover.png", "Black Mark Drill.png", "Tooth Joiner.png"};
enum Shelf { Brush, Germs, Green, Cutter, Yellow, Drill, Joiner };

scenario::Options Room_Options(int patient) {
    scenario::Options o;
    o.seed = 1000u + static_cast<std::uint32_t>(patient);
    o.args = {"--scene", "Dentist_View", "--patient", std::to_string(patient), "--strict-assets"};
    return o;
}

Place Minus(Place a, Place b) { return {a.x - b.x, a.y - b.y}; }

class Dentist_Scenario : public ::testing::TestWithParam<int> {};

TEST_P(Dentist_Scenario, EveryToolDoesItsWorkOnWhatTheDumpShows) {
    const int patient = GetParam();
    const scenario::Options options = Room_Options(patient);

    // First run: the room once the shelf has landed, then each shelf tool lifted to one spot far from
    // the teeth (its working point shows where it works from the finger), then a tooth pulled to see the
    // chooser.
    const std::string landing = "wait 5\ndump\n";
    scenario::Result look = scenario::run(landing + "quit\n", options);
    ASSERT_EQ(look.exitStatus, 0) << look.describe();
    ASSERT_NE(look.lastDump(), nullptr);
    const Json room = *look.lastDump();

    Place shelf[7];
    for (int t = 0; t < 7; ++t) {
        const Json* tool = Visible_Image(room, kShelfTools[t]);
        ASSERT_NE(tool, nullptr) << kShelfTools[t];
        shelf[t] = Pos_Of(*tool);
    }
    const Place spot{384, 700};
    Script calibrate;
    calibrate.text = landing;
    for (int t = 0; t < 7; ++t) {
        calibrate.down(shelf[t]);
        calibrate.wait(1.0 / 60);
        calibrate.move(spot);
        calibrate.dump();
        calibrate.up(spot);
        calibrate.wait(0.1);
    }
    const scenario::Result cal = scenario::run(calibrate.text + "quit\n", options);
    ASSERT_EQ(cal.exitStatus, 0) << cal.describe();
    const auto cal_dumps = cal.all("dump");
    ASSERT_EQ(cal_dumps.size(), 8u);
    Place offset[7];
    for (int t = 0; t < 7; ++t) {
        // The working point of the tool in hand is the black dot that moved in this dump.
        const auto before = With_Prefix(*cal_dumps[t], "black-dot.png", false);
        const auto after = With_Prefix(*cal_dumps[t + 1], "black-dot.png", false);
        ASSERT_EQ(before.size(), after.size());
        std::optional<Place> tip;
        for (std::size_t i = 0; i < after.size(); ++i)
            if (Pos_Of(*after[i]).x != Pos_Of(*before[i]).x || Pos_Of(*after[i]).y != Pos_Of(*before[i]).y)
                tip = Pos_Of(*after[i]);
        ASSERT_TRUE(tip.has_value()) << kShelfTools[t] << " moved no working point";
        offset[t] = Minus(*tip, spot);
    }
    const auto finger_for = [&](int tool, Place target) { return Minus(target, offset[tool]); };

    // What the room shows: the teeth, this visit's problems, the crack, the grab points, the water tools.
    struct Tooth {
        Place at;
        int opacity;
        bool upper;
        std::string image;
    };
    std::vector<Tooth> white;
    for (const Json* n : Nodes_Where(room, [](const Json& n) {
             const std::string& i = n["image"].asString();
             return Starts_With(i, "White_Teeth") || Starts_With(i, "Broken_White_Teeth");
         })) {
        white.push_back({Pos_Of(*n), static_cast<int>((*n)["opacity"].asNumber()), Pos_Of(*n).y > 460,
                         (*n)["image"].asString()});
    }
    ASSERT_EQ(white.size(), 18u);
    const auto broken = With_Prefix(room, "Broken_White_Teeth");
    ASSERT_EQ(broken.size(), 1u);
    const bool broken_upper = Pos_Of(*broken[0]).y > 460;
    const auto germs = Nodes_Where(room, [](const Json& n) {
        const std::string& i = n["image"].asString();
        return !Is_Parked(n) && (i.find("germs (") != std::string::npos);
    });
    EXPECT_EQ(germs.size(), 3u);
    EXPECT_EQ(With_Prefix(room, "Germs_ipad").size(), 0u) << "germs 2 to 4 stay parked";
    const auto green = With_Prefix(room, "Extra_Green_Mark");
    const auto yellow = Nodes_Where(room, [](const Json& n) {
        return Starts_With(n["image"].asString(), "Extra_Yellow_Mark") && !Is_Parked(n) && n["z"].asNumber() == 13;
    });
    const auto black = With_Prefix(room, "extra_blackmark");
    const auto red_points = With_Prefix(room, "red_point.png");
    std::vector<Place> crack, grab_up, grab_down;
    for (const Json* n : red_points) {
        if ((*n)["z"].asNumber() == 12) crack.push_back(Pos_Of(*n));
        else (Pos_Of(*n).y > 460 ? grab_up : grab_down).push_back(Pos_Of(*n));
    }
    ASSERT_EQ(crack.size(), 6u);
    ASSERT_EQ(grab_up.size(), 9u);
    ASSERT_EQ(grab_down.size(), 9u);
    const auto areas = With_Prefix(room, "Color_Bottle_Color.png");
    ASSERT_EQ(areas.size(), 2u);
    const Place shower = Pos_Of(*areas[0]).x < Pos_Of(*areas[1]).x ? Pos_Of(*areas[0]) : Pos_Of(*areas[1]);
    const Place saver = Pos_Of(*areas[0]).x < Pos_Of(*areas[1]).x ? Pos_Of(*areas[1]) : Pos_Of(*areas[0]);
    const Json* lens = Visible_Image(room, "111111111.png");
    ASSERT_NE(lens, nullptr);
    const Place lens_home = Pos_Of(*lens);
    const Json* frame = Visible_Image(room, "Character_Teeth_Frame.png");
    ASSERT_NE(frame, nullptr);
    const Place mouth = Pos_Of(*frame);
    double upper_row_y = 0;
    for (const Place& g : grab_up) upper_row_y += g.y / 9;

    // The tooth to pull: the middle one of the row that is not broken, so that the crack stays to mend.
    const std::vector<Place>& pull_row = broken_upper ? grab_down : grab_up;
    const Place pull = pull_row[4];

    // Second look: the chooser, once a tooth is pulled.
    const auto add_pull = [&](Script& s) {
        s.down(shelf[Cutter]);
        s.wait(1.0 / 60);
        s.move(finger_for(Cutter, pull));
        s.wait(1.0 / 60);
        s.up(finger_for(Cutter, pull));
        s.wait(0.1);
    };
    Script pulling;
    pulling.text = landing;
    add_pull(pulling);
    pulling.dump();
    const scenario::Result chooser_look = scenario::run(pulling.text + "quit\n", options);
    ASSERT_EQ(chooser_look.exitStatus, 0) << chooser_look.describe();
    const Json* choice = Visible_Image(*chooser_look.lastDump(), "Extra_Teeth_Display3.png");
    ASSERT_NE(choice, nullptr) << "the chooser opens when a held tooth is let go";
    const Place choice_at = Pos_Of(*choice);

    // The played run.
    Script play;
    play.text = landing;
    // Brush: each tooth that is not white yet, scrubbed until it is.
    play.down(shelf[Brush]);
    for (const Tooth& t : white)
        if (t.opacity < 255) play.scrub(finger_for(Brush, t.at), 55);
    play.up(finger_for(Brush, white.back().at));
    // Germ remover, green brush, yellow remover: scrubbed on each.
    const auto scrub_all = [&](int tool, const std::vector<const Json*>& targets, int moves) {
        if (targets.empty()) return;
        play.down(shelf[tool]);
        for (const Json* n : targets) play.scrub(finger_for(tool, Pos_Of(*n)), moves);
        play.up(finger_for(tool, Pos_Of(*targets.back())));
        play.wait(0.1);
    };
    scrub_all(Germs, germs, 132);
    scrub_all(Green, green, 55);
    scrub_all(Yellow, yellow, 58);
    // Drill: on each black mark, held until it has faded away.
    for (const Json* n : black) {
        play.down(shelf[Drill]);
        play.wait(1.0 / 60);
        play.move(finger_for(Drill, Pos_Of(*n)));
        play.wait(2.8);
        play.up(finger_for(Drill, Pos_Of(*n)));
        play.wait(0.1);
    }
    play.dump();  // cleaned
    // Cutter: pull, let go, pick the third replacement.
    add_pull(play);
    play.line("tap", choice_at);
    play.wait(0.1);
    play.dump();  // replaced
    // Joiner: along the crack, point after point.
    play.down(shelf[Joiner]);
    for (const Place& p : crack) play.scrub(finger_for(Joiner, p), 2);
    play.up(finger_for(Joiner, crack.back()));
    play.wait(0.1);
    play.dump();  // mended
    // Shower over the mouth, resting; then the saver over the upper teeth.
    play.down(shower);
    play.wait(1.0 / 60);
    play.move(mouth);
    play.wait(6.0);
    play.dump();  // full
    play.up(mouth);
    play.wait(0.1);
    play.down(saver);
    play.wait(1.0 / 60);
    play.move({mouth.x, upper_row_y});
    play.wait(6.0);
    play.up({mouth.x, upper_row_y});
    play.wait(0.1);
    play.dump();  // empty
    // The lens over the mouth, then let go.
    play.down(lens_home);
    play.wait(1.0 / 60);
    play.move({mouth.x, upper_row_y});
    play.wait(1.0 / 60);
    play.dump();  // looking
    play.up({mouth.x, upper_row_y});
    play.wait(0.6);
    play.dump();  // home
    const scenario::Result r = scenario::run(play.text + "quit\n", options);
    ASSERT_EQ(r.exitStatus, 0) << r.describe();
    const auto dumps = r.all("dump");
    ASSERT_EQ(dumps.size(), 8u) << r.describe();
    const Json& cleaned = *dumps[1];
    const Json& replaced = *dumps[2];
    const Json& mended = *dumps[3];
    const Json& full = *dumps[4];
    const Json& empty = *dumps[5];
    const Json& looking = *dumps[6];

    // Cleaned: every white tooth opaque, germs and green marks faded, yellow marks gone out of sight,
    // black marks parked.
    for (const Json* n : Nodes_Where(cleaned, [](const Json& n) {
             return Starts_With(n["image"].asString(), "White_Teeth") || Starts_With(n["image"].asString(), "Broken_White");
         })) {
        EXPECT_EQ((*n)["opacity"].asNumber(), 255) << (*n)["image"].asString() << " at " << Pos_Of(*n).x;
    }
    for (const Json* n : Nodes_Where(cleaned, [](const Json& n) {
             return n["image"].asString().find("germs (") != std::string::npos && !Is_Parked(n);
         })) {
        EXPECT_EQ((*n)["opacity"].asNumber(), 0) << "germ at " << Pos_Of(*n).x;
    }
    for (const Json* n : With_Prefix(cleaned, "Extra_Green_Mark")) EXPECT_EQ((*n)["opacity"].asNumber(), 0);
    for (const Json* n : Nodes_Where(cleaned, [](const Json& n) {
             return Starts_With(n["image"].asString(), "Extra_Yellow_Mark") && n["z"].asNumber() == 13;
         })) {
        EXPECT_TRUE(Is_Parked(*n) || Pos_Of(*n).x == 5465465) << "yellow mark left at " << Pos_Of(*n).x;
    }
    EXPECT_TRUE(With_Prefix(cleaned, "extra_blackmark").empty());
    EXPECT_EQ(r.count("effect", "file", "Button_Sound].mp3"), yellow.size()) << "one burst a yellow mark";
    EXPECT_EQ(r.count("effect", "file", "drill1.m4a"), black.size()) << "the drill sounds once a mark";
    for (const char* loop : {"Tooth Brush.m4a", "geams cleaner.mp3", "cutting teeth joiner machien.mp3",
                             "Water_Shower.m4a", "Water Saver New.m4a"}) {
        EXPECT_EQ(r.count("effect", "file", loop), 1u) << loop;
    }
    EXPECT_EQ(r.count("effect", "file", "Green_Brush.m4a"), green.empty() ? 0u : 1u);

    // Replaced: the third replacement stands where the pulled tooth stood, the chooser is gone.
    const auto extra = Nodes_Where(replaced, [](const Json& n) { return n["image"].is("Extra_Teeth3.png"); });
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_NEAR(Pos_Of(*extra[0]).x, pull.x, 0.01);
    EXPECT_NEAR(Pos_Of(*extra[0]).y, pull.y, 0.01);
    EXPECT_EQ(Visible_Image(replaced, "Extra_Teeth_Display3.png"), nullptr);

    // Mended: no broken picture is left, the crack points are all parked.
    EXPECT_TRUE(With_Prefix(mended, "Broken_", false).empty());
    for (const Json* n : Nodes_Where(mended, [](const Json& n) { return n["image"].is("red_point.png") && n["z"].asNumber() == 12; }))
        EXPECT_TRUE(Is_Parked(*n));

    // Water: the last frame after the shower, the first after the saver.
    EXPECT_NE(Visible_Image(full, "water_ani26.png"), nullptr);
    EXPECT_NE(Visible_Image(empty, "water_ani1.png"), nullptr);

    // The lens over the mouth while held, home again after the release.
    const Json* held_lens = Visible_Image(looking, "111111111.png");
    ASSERT_NE(held_lens, nullptr);
    EXPECT_NEAR(Pos_Of(*held_lens).y, upper_row_y, 1.0);
    const Json* home = Visible_Image(*dumps.back(), "111111111.png");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Pos_Of(*home).x, lens_home.x);
    EXPECT_EQ(Pos_Of(*home).y, lens_home.y);
    EXPECT_EQ(r.count("missing_asset"), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachPatient, Dentist_Scenario, ::testing::Values(1, 2, 3, 4));

}  // namespace
