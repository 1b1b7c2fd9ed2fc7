// The level-complete popup: its timeline (stars, stripe, patient animation) and its three variants.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/rooms/blood_pressure/Blood_Pressure.h"
#include "game/rooms/hospital/Hospital_View.h"
#include "game/rooms/stomach/Stomuch_View.h"
#include "game/shell/Globals.h"
#include "game/shell/Patient_Pictures_Layout.h"
#include "../navigation/navigation_fixture.h"

namespace {

// Opens the level-complete popup in a running room and follows it frame by frame. A test shows a
// room's scene, calls the room's LVL_Complete_Create() and then reads the sprites of the Popup
// member the room owns. Time passes only through frames() and seconds(), at 60 frames a second, so
// a moment such as one frame before a landing can be hit exactly. The popup pointer is good only
// while its room lives, so tests that go through several rooms fetch it anew for each.
class Level_Complete : public Navigation_Fixture {
public:
    // Opens the popup in the running room.
    template <class Room>
    Level_Complete_Popup* open() {
        Room* room = layer<Room>();
        room->LVL_Complete_Create();
        return &room->Popup;
    }
};

// Compares both axes with a tolerance of 0.01, since positions reached by an action carry float
// rounding; the text tells which star and moment failed.
void Expect_Near(engine::Vec2 actual, engine::Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// Star k, counted from 0, lands at 1 + 0.5 * k seconds, at x 270 + 115 * k. Start and landing
// share y 390, so x alone tells how far a star has come.
TEST_F(Level_Complete, TheStarsLandLeftToRightHalfASecondApart) {
    show(Stomuch_View::scene());
    Stomuch_View* room = layer<Stomuch_View>();
    room->LVL_Complete_Create();
    const auto star = [room](int k) { return room->Popup.LVL_Star_Sprite[static_cast<std::size_t>(k)]->position(); };
    Expect_Near(star(0), {-250, 390}, "star 1 starts off the left edge");
    Expect_Near(star(1), {-385, 390}, "star 2 starts off the left edge");
    Expect_Near(star(2), {-520, 390}, "star 3 starts off the left edge");

    // 59 frames are one short of a second. Together with the single frame that follows, this pins
    // the landing to the exact frame.
    frames(59);
    EXPECT_LT(star(0).x, 269.0f) << "star 1 is still falling";
    frames(1);  // 1 s
    Expect_Near(star(0), {270, 390}, "star 1 at 1 s");
    EXPECT_LT(star(1).x, 385.0f);
    Expect_Near(star(2), {-520, 390}, "star 3 waits 1 s");
    frames(30);  // 1.5 s
    Expect_Near(star(1), {385, 390}, "star 2 at 1.5 s");
    EXPECT_LT(star(2).x, 500.0f);
    frames(30);  // 2 s
    Expect_Near(star(2), {500, 390}, "star 3 at 2 s");
    Expect_Near(star(0), {270, 390}, "star 1 stays");
}

TEST_F(Level_Complete, ThePatientShowsItsTwoPosesSevenTimesThenRestsThreeSeconds) {
    // Has to be set before the popup is created, because the number becomes part of the patient's
    // picture names.
    Patient_Selection_Global = 2;
    show(Stomuch_View::scene());
    Stomuch_View* room = layer<Stomuch_View>();
    room->LVL_Complete_Create();
    EXPECT_EQ(room->Popup.LVL_Char_Sprite->image(), "LVL_Char2_Animation1.png");
    ASSERT_NE(room->Popup.LVL_Char.Animate, nullptr);
    ASSERT_NE(room->Popup.LVL_Char.Forever, nullptr);
    // Seven frames of 0.3 s take 2.1 s, and the 3 s rest makes a round of 5.1 s. The sample at
    // 5.25 s is thus 0.15 s into the second round, the middle of its first frame.
    EXPECT_EQ(room->Popup.LVL_Char.Animate->animation().frames.size(), 7u);

    // The pose in the middle of each 0.3 s frame, then during the rest, then into the second round.
    std::vector<int> poses;
    int at = 0;
    const auto pose_at = [&](double t) {
        // Rounds to an absolute frame number and advances by the difference, so rounding errors do
        // not add up: 0.15 s is frame 9 and 0.45 s is frame 27, a step of 18. The times must
        // therefore ascend.
        const int frame = static_cast<int>(t * 60.0 + 0.5);
        frames(frame - at);
        at = frame;
        const std::string& image = room->Popup.LVL_Char_Sprite->image();
        // A picture that is neither pose is recorded as 0, which makes the final comparison fail.
        poses.push_back(image == "LVL_Char2_Animation1.png" ? 1 : image == "LVL_Char2_Animation2.png" ? 2 : 0);
    };
    for (double t : {0.15, 0.45, 0.75, 1.05, 1.35, 1.65, 1.95}) pose_at(t);
    for (double t : {2.25, 3.5, 5.0}) pose_at(t);
    for (double t : {5.25, 5.55, 5.85, 7.05}) pose_at(t);
    EXPECT_EQ(poses, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, /* rest */ 1, 1, 1, /* again */ 1, 2, 1, 1}));
}

TEST_F(Level_Complete, EachSceneShowsItsOwnBadgeAndZOrders) {
    struct Case {
        const char* scene;
        std::function<std::unique_ptr<engine::Scene>()> make;
        // Forming this pointer through Level_Complete from inside a test, which is a derived
        // class, compiles because open() is public; with protected access it would be refused.
        Level_Complete_Popup* (Level_Complete::*open)();
        const char* badge;
        int z_back, z_stars, z_patient, z_particles;
    };
    const Case cases[] = {
        {"Hospital_View", &Hospital_View::scene,
         &Level_Complete::open<Hospital_View>,
         "LVL_GoodJob.png", 60, 60, 65, 60},
        {"Stomuch_View", &Stomuch_View::scene,
         &Level_Complete::open<Stomuch_View>,
         "LVL_GoodJob.png", 45, 250, 50, 45},
        {"Blood_Pressure", &Blood_Pressure::scene,
         &Level_Complete::open<Blood_Pressure>,
         "LVL_BloodPressor.png", 45, 45, 50, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Drops the previous room so that each row starts from a fresh scene; popup pointers from
        // the row before must not be used after this.
        engine.director().clear();
        show(c.make());
        Level_Complete_Popup* popup = (this->*c.open)();
        EXPECT_EQ(popup->LVL_Bg_Sprite->image(), "LVL_Bg.png");
        EXPECT_EQ(popup->LVL_Badge_Sprite->image(), c.badge);
        EXPECT_EQ(popup->LVL_Bg_Sprite->zOrder(), c.z_back);
        EXPECT_EQ(popup->LVL_Stripe_Sprite->zOrder(), c.z_back);
        EXPECT_EQ(popup->LVL_Badge_Sprite->zOrder(), c.z_back);
        for (engine::Sprite* star : popup->LVL_Star_Sprite) EXPECT_EQ(star->zOrder(), c.z_stars);
        EXPECT_EQ(popup->LVL_Char_Sprite->zOrder(), c.z_patient);
        EXPECT_EQ(popup->LVL_Particle->zOrder(), c.z_particles);
        EXPECT_EQ(popup->LVL_Particle->sourceFile(), "Level_Complete_Particle.plist");
        EXPECT_EQ(popup->LVL_Particle->position(), (engine::Vec2{384, 0}));
        EXPECT_EQ(popup->LVL_Badge_Sprite->position(), (engine::Vec2{384, 290}));
        EXPECT_EQ(popup->LVL_Char_Sprite->position(),
                  (engine::Vec2{Patient_Pictures_Layout::Popup_Patient.x, Patient_Pictures_Layout::Popup_Patient.y}));
        // 180 degrees in 3 s is 60 a second, so 1.5 s gives 90 and the next 1.5 s gives 180.
        seconds(1.5);
        EXPECT_NEAR(popup->LVL_Stripe_Sprite->rotation(), 90.0f, 0.01f) << "180 degrees every 3 s";
        seconds(1.5);
        EXPECT_NEAR(popup->LVL_Stripe_Sprite->rotation(), 180.0f, 0.01f);
    }
}

TEST_F(Level_Complete, OnlyTheHospitalLeavesByItselfFiveSecondsLater) {
    show(Hospital_View::scene());
    Hospital_View* hospital = layer<Hospital_View>();
    hospital->LVL_Complete_Create();
    EXPECT_FALSE(hospital->isTouchEnabled());
    seconds(4.9);
    EXPECT_FALSE(engine.director().hasPendingSceneChange());
    seconds(0.1);
    // The change is pending once 5 s are reached, and one more frame lets the new scene take over.
    frames();
    EXPECT_EQ(running_name(), "Character_Selection");

    // The leave button (above the popup) pressed in the very frame the close falls due: one patient
    // selection is built, not two.
    engine.director().clear();
    show(Hospital_View::scene());
    layer<Hospital_View>()->LVL_Complete_Create();
    // Frame 300 is the 5 s mark. Stopping at 299 makes the tap share its frame with the automatic
    // close, and a second patient selection would show up as a second sendScreen entry.
    frames(299);
    EXPECT_FALSE(engine.director().hasPendingSceneChange());
    host.clear();
    tap(90, 900);
    EXPECT_EQ(host.arguments("sendScreen"), (std::vector<std::string>{"Pavrelo_Character_Selection"}));
    frames();
    EXPECT_EQ(running_name(), "Character_Selection");

    for (auto make : {&Stomuch_View::scene, &Blood_Pressure::scene}) {
        engine.director().clear();
        show(make());
        const std::string name = running_name();
        // layer<>() gives null when the running room is of another type, so only the matching line
        // opens a popup.
        if (auto* stomach = layer<Stomuch_View>()) stomach->LVL_Complete_Create();
        if (auto* check = layer<Blood_Pressure>()) check->LVL_Complete_Create();
        seconds(12.0);
        EXPECT_EQ(running_name(), name) << "stays until the player leaves";
    }
}

}  // namespace
