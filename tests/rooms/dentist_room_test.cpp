// The dentist room as it is built: the face of each patient, the teeth, this visit's random problems, the
// shelf arriving, and the patient's feedback over time (blinking, crying, water, sounds, hints); leaving.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dentist_fixture.h"

namespace {

using Op = engine::RecordingAudio::Op;

class Dentist_Room : public Dentist_Fixture {};

// The comparison is exact against the one parked place. A node put out of sight at other
// coordinates, as a burst yellow mark is at (5465465, 10000), does not count as parked.
bool Is_Parked(const engine::Node* node) { return node->position() == kParked; }

// Builds a room for patients 1 to 4 in turn and compares pictures, places and flips with literal
// values, so a wrong entry in the layout header cannot confirm itself.
TEST_F(Dentist_Room, EachPatientsFaceStandsWhereTheEyeTableSays) {
    struct Face_Case {
        int patient;
        const char* picture;  // null: no picture over the face
        // The eyes and the lash have separate places because they do not coincide for each
        // patient: patient 3 has the eyes at x 387 and the lash at x 389.
        engine::Vec2 eyes, lash, left, right;
    };
    // Worked from the room's table of eye places, independently of the layout header.
    const Face_Case cases[] = {
        {1, "Char1_Dentist.png", {392, 613}, {392, 613}, {274, 614}, {497, 616}},
        {2, "Char2_Dentist.png", {389, 610}, {389, 610}, {275, 614}, {507, 616}},
        {3, "Char3_Dentist.png", {387, 654}, {389, 654}, {283, 645}, {493, 645}},
        {4, nullptr, {399, 689}, {399, 689}, {319, 666}, {479, 662}},
    };
    for (const Face_Case& c : cases) {
        SCOPED_TRACE(c.patient);
        engine.director().clear();
        Dentist_View* room = open(c.patient, 1, false);
        // An ASSERT, since the lines below dereference the room. It ends the whole test, so the
        // patients after a failed one are not looked at.
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->Body_Sprite->image(), Name("Main_Character%d.png", c.patient));
        EXPECT_EQ(room->Eyes_Open_Sprite->image(), Name("Character%d_normal_eye1_ipad.png", c.patient));
        EXPECT_EQ(room->Eyelash_Sprite->image(), Name("Character%d_Eyelash.png", c.patient));
        EXPECT_EQ(room->Eyes_Open_Sprite->position(), c.eyes);
        EXPECT_EQ(room->Eyelash_Sprite->position(), c.lash);
        EXPECT_EQ(room->Left_Eyeball_Sprite->position(), c.left);
        EXPECT_EQ(room->Right_Eyeball_Sprite->position(), c.right);
        // The flips tell the two eyeballs apart: the right one is mirrored, the left one is drawn
        // as it is.
        EXPECT_TRUE(room->Right_Eyeball_Sprite->flipX());
        EXPECT_FALSE(room->Left_Eyeball_Sprite->flipX());
        // Patient 4 has no picture, and then the sprite itself must be null. The branch also keeps
        // a null `picture` out of the string comparison below.
        if (c.picture) {
            ASSERT_NE(room->Char_Sprite, nullptr);
            EXPECT_EQ(room->Char_Sprite->image(), c.picture);
            EXPECT_EQ(room->Char_Sprite->zOrder(), 4);
        } else {
            EXPECT_EQ(room->Char_Sprite, nullptr);
        }
    }
}

// Patient 7 lies outside the four known ones. The room must still be built, with the eyes and
// eyeballs left at the parked place and the face picture's pointer null, so code that uses
// Char_Sprite has to allow for null.
TEST_F(Dentist_Room, AnUnknownPatientLeavesTheEyesParkedAndMakesNoPicture) {
    Dentist_View* room = open(7, 1, false);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Char_Sprite, nullptr);
    EXPECT_TRUE(Is_Parked(room->Eyes_Open_Sprite));
    EXPECT_TRUE(Is_Parked(room->Left_Eyeball_Sprite));
    seconds(4.0);
    EXPECT_EQ(room->Eyelash_Sprite->runningActionCount(), 0u) << "no blink for an unknown patient";
}

// Checks all 18 teeth, each made of a brown, a white and a gray sprite at one place. The three
// share z order 10, so their order among the room's children is what puts one above the other.
TEST_F(Dentist_Room, TheTeethStandInThreeLayersWithTheLowerRowFlippedAndTheDecayedOnTop) {
    Dentist_View* room = open(2, 5, false);
    const auto& kids = room->children();
    // Finds a node by its address among the room's direct children and returns its index, a higher
    // index being drawn later. A node that is not a direct child gives -1.
    const auto draw_index = [&](const engine::Node* n) {
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == n) return static_cast<long>(i);
        return -1L;
    };
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        // Teeth are numbered from 1 to 9 in the tests' messages and in picture names, while the
        // table and the sprite arrays count from 0. Hence the n - 1 throughout.
        const L::Tooth_Row& row = L::Teeth[n - 1];
        for (int r = 0; r < 2; ++r) {
            const bool upper = r == 0;
            // The layout table keeps its own kind of point, so its x and y are copied into an
            // engine vector that can be compared with a sprite's position.
            const engine::Vec2 at = upper ? engine::Vec2{row.upper.x, row.upper.y} : engine::Vec2{row.lower.x, row.lower.y};
            engine::Sprite* brown = (upper ? room->Brown_Teeth_Up : room->Brown_Teeth_Down)[n - 1];
            engine::Sprite* white = (upper ? room->White_Teeth_Up : room->White_Teeth_Down)[n - 1];
            engine::Sprite* gray = (upper ? room->Gray_Teeth_Up : room->Gray_Teeth_Down)[n - 1];
            for (engine::Sprite* s : {brown, white, gray}) {
                EXPECT_EQ(s->position(), at);
                EXPECT_EQ(s->zOrder(), 10);
                // The lower row is the upper row's art turned upside down, so flipY has to be true
                // exactly where `upper` is false.
                EXPECT_EQ(s->flipY(), !upper);
            }
            EXPECT_LT(draw_index(brown), draw_index(white));
            EXPECT_LT(draw_index(white), draw_index(gray));
            // Brown is the bottom layer and must be opaque on each tooth: it is what shows where
            // the white and gray layers above it are transparent.
            EXPECT_EQ(brown->opacity(), 255);
            EXPECT_EQ(gray->color(), (engine::Color3B{65, 55, 54}));
            // The cutter is aimed at the grab points, not at the tooth sprites, so a tooth moved
            // in the table without its grab point would be pulled from the wrong place.
            EXPECT_EQ(room->Grab_Points_Up[n - 1]->position(), room->White_Teeth_Up[n - 1]->position());
            EXPECT_EQ(room->Grab_Points_Down[n - 1]->position(), room->White_Teeth_Down[n - 1]->position());
        }
    }
    // Spot checks worked from the tooth table: tooth 1 and tooth 9 of each row.
    EXPECT_EQ(room->White_Teeth_Up[0]->position(), (engine::Vec2{273, 484}));
    EXPECT_EQ(room->Brown_Teeth_Down[8]->position(), (engine::Vec2{497, 436}));
}

// What one visit drew, read back from the sprites.
struct Visit {
    // Numbers of teeth whose white layer (clean) or gray layer (decayed) is fully opaque, counted
    // for each row.
    int clean_up = 0, clean_down = 0, decayed_up = 0, decayed_down = 0;
    std::set<int> green, yellow, black;  // marks placed
    // A row number of L::Broken_Teeth from 1 to 6, not a tooth number. The tooth and its row are
    // looked up through it.
    int broken = 0;
};

// Recovers the random draw from what the sprites show. It has to be called on a freshly opened
// room, because the tools change the opacities and move the marks it reads.
Visit Read_Visit(const Dentist_View& room) {
    Visit v;
    for (int n = 0; n < 9; ++n) {
        // The comparison adds 0 or 1. Only full opacity counts, so a tooth brushed up to 250 would
        // not be taken for a clean one.
        v.clean_up += room.White_Teeth_Up[n]->opacity() == 255;
        v.clean_down += room.White_Teeth_Down[n]->opacity() == 255;
        v.decayed_up += room.Gray_Teeth_Up[n]->opacity() == 255;
        v.decayed_down += room.Gray_Teeth_Down[n]->opacity() == 255;
    }
    // A mark that was not drawn stays parked, so being elsewhere means it was placed. The sets
    // hold k + 1 because the pattern tables number marks from 1.
    for (int k = 0; k < 5; ++k)
        if (!Is_Parked(room.Green_Marks[k])) v.green.insert(k + 1);
    for (int k = 0; k < 4; ++k)
        if (!Is_Parked(room.Yellow_Marks[k])) v.yellow.insert(k + 1);
    for (int k = 0; k < 6; ++k)
        if (!Is_Parked(room.Black_Marks[k])) v.black.insert(k + 1);
    v.broken = room.Broken_Tooth;
    return v;
}

// Opens one room for each seed and checks two things: that each single visit obeys the tables and
// ranges, and, from tallies kept over the loop, that the rarer outcomes turn up about as often as
// they should.
TEST_F(Dentist_Room, EveryVisitDrawsItsProblemsFromTheSeededSourceAndTheTablesPlaceThem) {
    // 560 divides by 4, 8 and 7, so the shares expected at the end are whole numbers: 140 visits
    // without green marks, 70 without yellow and 160 without black.
    constexpr int kVisits = 560;
    int no_green = 0, no_yellow = 0, no_black = 0, repeated_clean = 0, repeated_decay = 0;
    std::set<int> broken_seen;
    std::map<int, int> germ_rows;  // 0 upper, 1 lower, per placement
    for (int seed = 1; seed <= kVisits; ++seed) {
        engine.director().clear();
        // The patient changes with the seed: seeds 1, 2, 3 and 4 open patients 2, 3, 4 and 1, so
        // the draws are checked under all four faces.
        Dentist_View* room = open(1 + seed % 4, static_cast<std::uint64_t>(seed), false);
        const Visit v = Read_Visit(*room);
        SCOPED_TRACE(seed);
        // Teeth are drawn with repeats allowed. Six draws leave between 1 and 6 different clean
        // teeth in a row, and two draws leave 1 or 2 decayed ones.
        ASSERT_GE(v.clean_up, 1);
        ASSERT_LE(v.clean_up, 6);
        ASSERT_GE(v.clean_down, 1);
        ASSERT_LE(v.clean_down, 6);
        ASSERT_GE(v.decayed_up, 1);
        ASSERT_LE(v.decayed_up, 2);
        ASSERT_GE(v.decayed_down, 1);
        ASSERT_LE(v.decayed_down, 2);
        // Fewer than six clean teeth means that some tooth was drawn twice. The upper row serves
        // as the sample here, and the lower row for decay below.
        repeated_clean += v.clean_up < 6;
        repeated_decay += v.decayed_down < 2;

        // The placed marks are exactly a pattern's, where its row puts them.
        const auto check = [&](const auto& patterns, int drawn, const auto& sprites, const std::set<int>& placed) {
            // A drawn number at or past the table's end stands for a visit without marks of this
            // colour. This test must come before the table is indexed, as such a number has no
            // row.
            if (drawn >= static_cast<int>(std::size(patterns))) {
                EXPECT_TRUE(placed.empty());
                return;
            }
            const L::Mark_Pattern& p = patterns[drawn];
            // The equal count together with the place of each listed mark rules out a stray mark
            // as well as a missing one.
            EXPECT_EQ(placed.size(), static_cast<std::size_t>(p.count));
            for (int i = 0; i < p.count; ++i)
                EXPECT_EQ(sprites[p.places[i].mark - 1]->position(), (engine::Vec2{p.places[i].at.x, p.places[i].at.y}));
        };
        // One generic lambda serves the three colours, whose pattern tables and sprite arrays are
        // of different types and lengths.
        check(L::Green_Patterns, room->Green_Pattern, room->Green_Marks, v.green);
        check(L::Yellow_Patterns, room->Yellow_Pattern, room->Yellow_Marks, v.yellow);
        check(L::Black_Patterns, room->Black_Pattern, room->Black_Marks, v.black);
        EXPECT_EQ(v.black.count(5) + v.black.count(6), 0u) << "black marks 5 and 6 are never placed";
        no_green += v.green.empty();
        no_yellow += v.yellow.empty();
        no_black += v.black.empty();

        // The broken tooth wears the broken pictures; its crack points are in tracing order, the first shown.
        ASSERT_GE(v.broken, 1);
        // This range check guards the table lookup two lines on, where v.broken - 1 must be an
        // index from 0 to 5.
        ASSERT_LE(v.broken, 6);
        broken_seen.insert(v.broken);
        const L::Broken_Row& b = L::Broken_Teeth[v.broken - 1];
        // Row 0 in the table is the upper row. `tooth` counts from 1 within that row, so both
        // fields are needed to find the sprites.
        const bool upper = b.row == 0;
        // All three layers must wear the broken picture. With one left whole, the crack would
        // vanish whenever that layer is the one seen.
        EXPECT_EQ((upper ? room->Brown_Teeth_Up : room->Brown_Teeth_Down)[b.tooth - 1]->image(),
                  Name("Broken_Brown_Teeth%d.png", b.tooth));
        EXPECT_EQ((upper ? room->White_Teeth_Up : room->White_Teeth_Down)[b.tooth - 1]->image(),
                  Name("Broken_White_Teeth%d.png", b.tooth));
        EXPECT_EQ((upper ? room->Gray_Teeth_Up : room->Gray_Teeth_Down)[b.tooth - 1]->image(),
                  Name("Broken_Gray_Teeth%d.png", b.tooth));
        // All six points stand in their places from the start, but just the first is shown. The
        // joiner reveals the next one each time a point is traced.
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(room->Crack_Points[k]->position(), (engine::Vec2{b.crack[k].x, b.crack[k].y}));
            EXPECT_EQ(room->Crack_Points[k]->isVisible(), k == 0);
        }

        // Germs 1, 5 and 6 sit on a tooth and wiggle; 2 to 4 never show.
        for (int g : {1, 5, 6}) {
            const engine::Vec2 at = room->Germs[g - 1]->position();
            // -1 means that no tooth was found under the germ. Positions are compared exactly, so
            // a germ beside a tooth counts as being on none.
            int row = -1;
            for (int n = 0; n < 9; ++n) {
                if (at == room->White_Teeth_Up[n]->position()) row = 0;
                if (at == room->White_Teeth_Down[n]->position()) row = 1;
            }
            EXPECT_NE(row, -1) << "germ " << g << " sits on a tooth";
            ++germ_rows[row];
            // The single running action is the wiggle. It must leave the position alone, or the
            // match with the tooth above would fail.
            EXPECT_EQ(room->Germs[g - 1]->runningActionCount(), 1u);
        }
        for (int g : {2, 3, 4}) EXPECT_TRUE(Is_Parked(room->Germs[g - 1]));
    }
    // The checks from here on concern the whole run. They fail if a case the loop was meant to
    // cover did not come up at all.
    EXPECT_EQ(broken_seen.size(), 6u);
    EXPECT_GT(repeated_clean, 0) << "a tooth drawn twice stays clean: fewer than six";
    EXPECT_GT(repeated_decay, 0);
    EXPECT_GT(germ_rows[0], 0);
    EXPECT_GT(germ_rows[1], 0);
    // One in four, one in eight and two in seven, within a wide margin of chance over 560 visits.
    EXPECT_NEAR(no_green, kVisits / 4, 40);
    // Chance alone spreads these counts by about 10, 8 and 11 (one standard deviation), so each
    // margin is nearly four times that. As the seeds are fixed, the counts are the same on each
    // run.
    EXPECT_NEAR(no_yellow, kVisits / 8, 30);
    // The multiplication goes first: 560 * 2 / 7 is 160, while 2 / 7 on its own would be 0 in
    // whole numbers.
    EXPECT_NEAR(no_black, kVisits * 2 / 7, 40);
}

// Flattens everything a visit draws into one list of numbers, so that two visits can be compared
// with a single ==.
TEST_F(Dentist_Room, TheSameSeedDrawsTheSameVisitAndAnotherSeedAnother) {
    // The patient is fixed at 1, which leaves the seed as the one thing that differs between two
    // calls.
    const auto draw = [&](std::uint64_t seed) {
        engine.director().clear();
        Dentist_View* room = open(1, seed, false);
        std::vector<float> all;
        for (auto* row : {&room->White_Teeth_Up, &room->White_Teeth_Down, &room->Gray_Teeth_Up, &room->Gray_Teeth_Down})
            for (engine::Sprite* s : *row) all.push_back(s->opacity());
        for (engine::Sprite* g : room->Germs) all.push_back(g->position().x + g->position().y);
        all.push_back(static_cast<float>(room->Broken_Tooth));
        // Packs the three pattern numbers into one value: patterns 2, 7 and 0 become 270.
        all.push_back(static_cast<float>(room->Green_Pattern * 100 + room->Yellow_Pattern * 10 + room->Black_Pattern));
        return all;
    };
    EXPECT_EQ(draw(42), draw(42));
    // Two seeds could in principle draw alike. These two are known to differ, and being fixed they
    // go on differing until the order or number of draws changes.
    EXPECT_NE(draw(42), draw(43));
}

// The first half reads the room at the moment of its creation; the second half measures the slide
// of each shelf tool in a room of its own.
TEST_F(Dentist_Room, TheShelfToolsArriveHalfASecondApartAndTheWaterToolsAreThereFromTheStart) {
    Dentist_View* room = open(1, 1, false);
    EXPECT_EQ(room->Shelf_Sprite->position(), (engine::Vec2{384, -90}));
    for (int tool = 1; tool <= 7; ++tool) EXPECT_EQ(room->Shelf_Tool[tool - 1]->position().y, -130.0f) << tool;
    EXPECT_EQ(room->Shelf_Tool[WaterShower - 1]->position(), (engine::Vec2{-20, 118}));
    EXPECT_FLOAT_EQ(room->Shelf_Tool[WaterShower - 1]->rotation(), 25.0f);
    EXPECT_EQ(room->Shelf_Tool[WaterSaver - 1]->position(), (engine::Vec2{762, 82}));
    // Tool numbers jump from 7 to 9, so slot 7 of the array stays null. Loops over the tools have
    // to leave out number 8.
    EXPECT_EQ(room->Shelf_Tool[7], nullptr) << "no tool 8";

    // Tool k (1..7) starts its 1 s slide 0.5 k s after creation: still below at its start, home 1 s later.
    const float shelf_x[] = {50, 150, 240, 355, 470, 585, 700};
    for (int tool = 1; tool <= 7; ++tool) {
        SCOPED_TRACE(tool);
        // A new room for each tool keeps its timing independent of the frames run for the tools
        // before it.
        engine.director().clear();
        room = open(1, 1, false);
        // Stops one frame before the slide begins. For tool 3 that is 1.5 s less 1/60 s, and the
        // tool must still be below the screen.
        seconds(0.5 * tool - 1.0 / 60);
        EXPECT_EQ(room->Shelf_Tool[tool - 1]->position(), (engine::Vec2{shelf_x[tool - 1], -130}));
        // One second of sliding plus a frame on either side: tool 3 is now read one frame after
        // 2.5 s.
        seconds(1.0 + 2.0 / 60);
        EXPECT_EQ(room->Shelf_Tool[tool - 1]->position(), (engine::Vec2{shelf_x[tool - 1], 130}));
    }
    EXPECT_EQ(room->Shelf_Sprite->position(), (engine::Vec2{384, 90})) << "the shelf landed after 1 s";
}

TEST_F(Dentist_Room, TheToolsWaitHiddenAndTheLensAndHintStandInTheirCorners) {
    Dentist_View* room = open(3, 1, false);
    for (int tool : {1, 2, 3, 4, 5, 6, 7, 9, 10}) {
        SCOPED_TRACE(tool);
        // Each tool has two sprites, one lying on the shelf and one that is carried. They change
        // places in visibility when the tool is lifted, so the carried one has to start hidden.
        engine::Sprite* held = room->Held_Tool[tool - 1];
        ASSERT_NE(held, nullptr);
        EXPECT_FALSE(held->isVisible());
        EXPECT_TRUE(Is_Parked(held));
        // The carried tool at 25 lies over the shelf tools at 15, which in turn lie over the teeth
        // at 10.
        EXPECT_EQ(held->zOrder(), 25);
        EXPECT_EQ(room->Shelf_Tool[tool - 1]->zOrder(), 15);
    }
    EXPECT_FLOAT_EQ(room->Held_Tool[GermRemover - 1]->rotation(), -45.0f);
    // The cutter hangs from the middle of its lower edge. The 120 units by which it is set below a
    // tooth are measured from there, so a changed anchor would shift its jaws.
    EXPECT_EQ(room->Held_Tool[ToothCutter - 1]->anchor(), (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(room->Held_Tool[WaterShower - 1]->anchor(), (engine::Vec2{0.3f, 0.85f}));
    EXPECT_EQ(room->Held_Tool[ToothCutter - 1]->runningActionCount(), 1u) << "the cutter snaps open and shut";
    // The tip's scale sets how large the tool's working point is, that is, how near it must come
    // to meet a target.
    EXPECT_FLOAT_EQ(room->Cutter_Tip->scaleX(), 1.05f);
    EXPECT_NEAR(room->Cutter_Tip->scaleY(), 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(room->Drill_Tip->scaleX(), 0.3f);
    EXPECT_FLOAT_EQ(room->Brush_Tip->scaleX(), 1.0f);
    // The tips are hidden dots that serve for finding what a tool meets. They move with the finger
    // but stay out of the picture.
    for (engine::Sprite* tip : {room->Brush_Tip, room->Germ_Remover_Tip, room->Green_Brush_Tip, room->Cutter_Tip,
                                room->Yellow_Remover_Tip, room->Drill_Tip, room->Joiner_Tip, room->Shower_Tip,
                                room->Saver_Tip}) {
        EXPECT_FALSE(tip->isVisible());
        EXPECT_EQ(tip->image(), "black-dot.png");
    }
    EXPECT_EQ(room->XRay_Blend_Sprite->position(), (engine::Vec2{620, 850}));
    EXPECT_EQ(room->XRay_Blend_Sprite->blend(), engine::BlendFunc::invert());
    EXPECT_FLOAT_EQ(room->XRay_Frame_Sprite->scaleX(), 0.8f);
    EXPECT_EQ(room->XRay_Frame_Sprite->anchor(), (engine::Vec2{0.6f, 0.157f}));
    EXPECT_EQ(room->Hint_Sprite->position(), (engine::Vec2{672, 440}));
    EXPECT_FALSE(room->Hint_Sprite->isVisible());
    ASSERT_NE(room->Water_Particles, nullptr);
    EXPECT_EQ(room->Water_Particles->config().maxParticles, 2000);
    EXPECT_EQ(room->Water_Particles->config().texture, "waterdrop11_ipad.png");
    EXPECT_TRUE(Is_Parked(room->Water_Particles));
    EXPECT_EQ(room->Water_Sprite->image(), "water_ani1.png");
    // The level is also the number in the picture's name: level 1 is water_ani1.png and level 26,
    // the top, is water_ani26.png.
    EXPECT_EQ(room->Water_Level, 1);
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"hideMore", "mainScreenFalse", "sendScreen"}));
}

// Steps to within a frame of each expected blink, so that both an early and a late one are caught.
TEST_F(Dentist_Room, ThePatientBlinksEveryThreeSecondsAndEveryFiveAfterATouchEnds) {
    Dentist_View* room = open(2, 1, false);
    const std::string rest = "Character2_Eyelash.png";
    seconds(3.0 - 1.0 / 60);
    EXPECT_EQ(room->Eyelash_Sprite->image(), rest);
    frames(1);
    EXPECT_EQ(room->Eyelash_Sprite->image(), "Character2_normal_eye2_ipad.png") << "the blink starts at 3 s";
    frames(10);  // into the third frame of 0.08 s: the lids are shut
    EXPECT_EQ(room->Eyelash_Sprite->image(), "Character2_normal_eye4_ipad.png");
    seconds(0.3);
    EXPECT_EQ(room->Eyelash_Sprite->image(), rest) << "it ends on the resting eyelash";
    // The clock now stands at 3 + 10/60 + 0.3 + 2.5 s, two frames short of 6 s. The two frames
    // below land on the next blink.
    seconds(2.5);
    EXPECT_EQ(room->Eyelash_Sprite->image(), rest);
    frames(2);
    EXPECT_EQ(room->Eyelash_Sprite->image(), "Character2_normal_eye2_ipad.png") << "again at 6 s";

    // A touch end restarts the blink every 5 s from that moment.
    seconds(1.0);
    // The touch falls on no tool and no button: it is the end of a touch that matters here,
    // whatever was touched.
    tap(700, 700);
    seconds(5.0 - 2.0 / 60);
    EXPECT_EQ(room->Eyelash_Sprite->image(), rest);
    frames(2);
    EXPECT_EQ(room->Eyelash_Sprite->image(), "Character2_normal_eye2_ipad.png");
}

TEST_F(Dentist_Room, TheTongueTwitchesEveryFiveSeconds) {
    Dentist_View* room = open(1, 1, false);
    seconds(5.0 + 0.2);
    // Halfway through the twitch the tongue is 5 below its place at y 431. At 5 units in 0.2 s it
    // moves about 0.42 in a frame, so the tolerance of 0.5 forgives one frame.
    EXPECT_NEAR(room->Tongue_Sprite->position().y, 426.0f, 0.5f);
    seconds(0.2);
    EXPECT_EQ(room->Tongue_Sprite->position(), (engine::Vec2{381, 431}));
}

// Follows Cry_State through one gesture: 1 is calm and 2 is crying.
TEST_F(Dentist_Room, TheDrillMakesThePatientCryOnTheFirstMoveAboveThreeHundredUntilTheFingerLifts) {
    Dentist_View* room = open(4);
    const engine::Vec2 drill = shelf_of(Drill);
    down(drill.x, drill.y);
    frames();
    move(500, 250);  // below y 300: no crying yet
    frames();
    EXPECT_EQ(room->Cry_State, 1);
    EXPECT_TRUE(room->Eyes_Open_Sprite->isVisible());
    move(500, 650);
    frames();
    EXPECT_EQ(room->Cry_State, 2);
    // The cry is drawn by the eyelash sprite alone, so the open eyes and the eyeballs have to be
    // hidden or they would show along with it.
    EXPECT_FALSE(room->Eyes_Open_Sprite->isVisible());
    EXPECT_FALSE(room->Left_Eyeball_Sprite->isVisible());
    // The blink and the cry both change the eyelash sprite's picture. A blink left scheduled would
    // break into the crying.
    EXPECT_FALSE(room->isScheduled("Eye_Animation_Normal")) << "no blink while crying";
    // Remembered so that the second move can show that it adds no further animation on top of the
    // first.
    const std::size_t crying = room->Eyelash_Sprite->runningActionCount();
    move(510, 660);
    frames();
    EXPECT_EQ(room->Eyelash_Sprite->runningActionCount(), crying) << "the cry starts once a gesture";
    frames(3);
    EXPECT_EQ(room->Eyelash_Sprite->image(), "Character4_cry_eye2_ipad.png");
    up(510, 660);
    frames();
    EXPECT_EQ(room->Cry_State, 1);
    EXPECT_EQ(room->Eyelash_Sprite->image(), "Character4_Eyelash.png");
    // The cry animation must be stopped as well as the picture reset; still running, it would put
    // its next frame over the resting eyelash.
    EXPECT_EQ(room->Eyelash_Sprite->runningActionCount(), 0u);
    EXPECT_TRUE(room->Eyes_Open_Sprite->isVisible());
    EXPECT_TRUE(room->isScheduled("Eye_Animation_Normal"));
}

// Fills the mouth to the top with the shower, then drains it with the saver, leaving and
// re-entering the saver's region on the way.
TEST_F(Dentist_Room, TheShowerFillsTheMouthUpToTheLastFrameAndTheSaverEmptiesItDownToTheFirst) {
    Dentist_View* room = open(1);
    // The shower's region over the mouth: 20 < x < 400, 350 < y < 550; a level every 0.2 s, 25 to the top.
    down(32, 387);
    frames();
    move(300, 450);
    frames();
    // Thirty periods where 25 are enough, from level 1 to 26, so a level that ran past the last
    // picture would be noticed.
    seconds(0.2 * 30);
    EXPECT_EQ(room->Water_Level, 26);
    EXPECT_EQ(room->Water_Sprite->image(), "water_ani26.png");
    EXPECT_FALSE(room->isScheduled("Get_Water_In_Mouth")) << "it stops itself at the top";
    up(300, 450);
    frames();

    // The saver: 374 < x < 560, 456 < y < 550; down to 1 and no lower.
    down(705, 332);
    frames();
    move(450, 500);
    frames();
    // Ten periods take 26 down to 16. The extra 0.05 s makes sure the tenth has passed without
    // coming near the eleventh.
    seconds(0.2 * 10 + 0.05);
    EXPECT_EQ(room->Water_Level, 16);
    move(450, 600);  // out of the region: the draining stops
    frames();
    seconds(1.0);
    EXPECT_EQ(room->Water_Level, 16);
    // Coming back into the region starts the draining again. Thirty periods are twice the 15
    // needed from level 16, which shows the floor at 1.
    move(450, 500);
    frames();
    seconds(0.2 * 30);
    EXPECT_EQ(room->Water_Level, 1);
    EXPECT_EQ(room->Water_Sprite->image(), "water_ani1.png");
    EXPECT_TRUE(room->isScheduled("Water_Out_From_Mouth")) << "held over the mouth, it stays at 1";
    up(450, 500);
    frames();
    EXPECT_FALSE(room->isScheduled("Water_Out_From_Mouth"));
}

// Gives each tool the same gesture: picked up, one low move, two high moves, then lifted.
TEST_F(Dentist_Room, EachToolPlaysItsLoopOnceAGestureAndShowsItsHintAboveTwoHundred) {
    struct Tool_Case {
        int tool;
        engine::Vec2 pick;  // where the finger lands
        const char* sound;  // looping, on the first move; null: none
        const char* hint;   // null: none
    };
    // The drill and the yellow remover have no sound here because theirs come when they meet a
    // mark. The water tools are the reverse of these: a loop but no hint.
    const Tool_Case cases[] = {
        {ToothBrush, shelf_of(ToothBrush), "Tooth Brush.m4a", "hint8.png"},
        {GermRemover, shelf_of(GermRemover), "geams cleaner.mp3", "Hint_Image7.png"},
        {GreenBrush, shelf_of(GreenBrush), "Green_Brush.m4a", "Hint_Image5.png"},
        {ToothCutter, shelf_of(ToothCutter), nullptr, "Hint_Image2.png"},
        {YellowRemover, shelf_of(YellowRemover), nullptr, "Hint_Image3.png"},
        {Drill, shelf_of(Drill), nullptr, "Hint_Image6.png"},
        {ToothJoiner, shelf_of(ToothJoiner), "cutting teeth joiner machien.mp3", "Hint_Image8.png"},
        {WaterShower, {32, 387}, "Water_Shower.m4a", nullptr},
        {WaterSaver, {705, 332}, "Water Saver New.m4a", nullptr},
    };
    for (const Tool_Case& c : cases) {
        SCOPED_TRACE(c.tool);
        engine.director().clear();
        Dentist_View* room = open(1);
        down(c.pick.x, c.pick.y);
        frames();
        EXPECT_EQ(room->Current_Tool, c.tool);
        // Moves at y 200 show no hint; far from every tooth and mark, so only the tool's own sound plays.
        move(720, 200);
        frames();
        EXPECT_FALSE(room->Hint_Sprite->isVisible());
        move(740, 1000);
        frames();
        // A second move at the same height would start the loop again if the first had not
        // disarmed it. The log below covers all three moves.
        move(745, 1010);
        frames();
        std::vector<engine::RecordingAudio::Event> loops = audio_events(Op::PlayEffect);
        if (c.sound) {
            ASSERT_EQ(loops.size(), 1u) << "once a gesture";
            EXPECT_EQ(loops[0].file, c.sound);
            EXPECT_TRUE(loops[0].loop);
        } else {
            EXPECT_TRUE(loops.empty());
        }
        EXPECT_EQ(room->Hint_Sprite->isVisible(), c.hint != nullptr);
        if (c.hint) {
            EXPECT_EQ(room->Hint_Sprite->image(), c.hint);
        }
        up(745, 1010);
        frames();
        EXPECT_FALSE(room->Hint_Sprite->isVisible());
        EXPECT_EQ(audio_events(Op::StopAllEffects).size(), 1u) << "the touch end stops the loop";
        // Both flags are set again by the touch end. Without that the next gesture would be silent
        // and show no hint.
        EXPECT_TRUE(room->Sound_Armed);
        EXPECT_TRUE(room->Hint_Armed);
    }
}

// Leaves the room in the middle of a gesture, with no touch end to tidy up after the tool.
TEST_F(Dentist_Room, TheBackKeyWhileAToolSoundLoopsStopsTheLoopAndBuildsPatientSelectionOnce) {
    Dentist_View* room = open(1);
    // Opening a room calls sendScreen by itself, so the log is emptied for the count below to hold
    // just the calls made on leaving.
    host.clear();
    down(50, 130);
    frames();
    move(300, 700);
    frames();
    const auto loops = audio_events(Op::PlayEffect);
    ASSERT_EQ(loops.size(), 1u);
    ASSERT_TRUE(loops[0].loop);
    EXPECT_EQ(room->Leave_Btn_Menu->position(), (engine::Vec2{1e8f, 1e8f})) << "out of reach while the tool moves";
    // Both presses are queued before a frame runs, so the second arrives while the first is
    // already leading out of the room.
    loop.queueInput({engine::InputEvent::Type::BackKey, {}});
    loop.queueInput({engine::InputEvent::Type::BackKey, {}});
    frames(2);
    EXPECT_EQ(running_name(), "Character_Selection");
    EXPECT_EQ(host.count("sendScreen"), 1u) << "one patient selection";
    // Leaving ends the loop by its own id rather than by stopping all effects, which would also
    // cut off sounds that belong to others.
    const auto stops = audio_events(Op::StopEffect);
    ASSERT_EQ(stops.size(), 1u) << "the loop ends with the room";
    EXPECT_EQ(stops[0].id, loops[0].id);
    EXPECT_TRUE(audio_events(Op::StopAllEffects).empty());
}

// With no tool loop running there is no id to stop, so the button's click is left to play to its
// end in the next scene.
TEST_F(Dentist_Room, TheLeaveButtonStopsEveryEffectButItsOwnClick) {
    open(1);
    tap(90, 900);
    frames();
    EXPECT_EQ(running_name(), "Character_Selection");
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"other button.mp3"}));
    EXPECT_TRUE(audio_events(Op::StopEffect).empty()) << "no loop was running; the click plays on";
}

}  // namespace
