// What the hospital and dentist rooms show for now, and the frame every room shares: background, leave
// button, back key, host calls and analytics name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rooms/dentist/Dentist_View.h"
#include "game/rooms/hospital/Hospital_View.h"
#include "game/rooms/stomach/Stomuch_View.h"
#include "../navigation/navigation_fixture.h"

namespace {

// Runs the same checks on the frame of several rooms, driven by one table. Each row gives a room's
// scene function and the names expected of it. The first test shows a room and reads its node tree
// and the host calls made while it opened. The second leaves the room in several ways, including
// two inputs within one frame, and expects a single patient selection each time. The director is
// cleared before every run, and the records are cleared so that only the calls under test are
// counted.
class Room_Frame : public Navigation_Fixture {};

struct Room_Case {
    const char* scene;
    std::unique_ptr<engine::Scene> (*make)();
    const char* background;
    const char* analytics;
};
// Both tests loop over this table, so a room added here is checked for its frame and for every way
// of leaving.
const Room_Case kRooms[] = {
    {"Hospital_View", &Hospital_View::scene, "Hospital_Play_Bg.png", "Pavrelo_Hospital_View"},
    {"Dentist_View", &Dentist_View::scene, "Dentist_Play_Bg.png", "Pavrelo_Dentist_View"},
    {"Stomuch_View", &Stomuch_View::scene, "Stomuch_Bg.png", "Pavrelo_Stomuch_View"},
};

TEST_F(Room_Frame, EachRoomShowsItsBackgroundAndTheLeaveButtonAboveEverything) {
    for (const Room_Case& c : kRooms) {
        SCOPED_TRACE(c.scene);
        engine.director().clear();
        // Cleared before the room is shown, because the calls made while it opens are what gets
        // compared below.
        host.clear();
        show(c.make());
        ASSERT_EQ(running_name(), c.scene);
        // The scene's first child is the room layer. The reference points into the live tree, so
        // it holds only until the scene is replaced.
        const auto& kids = running()->children().front()->children();
        auto* bg = dynamic_cast<engine::Sprite*>(kids.front().get());
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->image(), c.background);
        EXPECT_EQ(bg->position(), (engine::Vec2{384, 512}));
        // Drawn last of everything up to z 100; only the hospital's closed colour pickers (z 200) lie above.
        const engine::Node* menu = nullptr;
        // The last match wins, which gives the topmost node up to z 100 only because the children
        // are kept in drawing order.
        for (const auto& kid : kids)
            if (kid->zOrder() <= 100) menu = kid.get();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->zOrder(), 100);
        EXPECT_EQ(menu->position(), (engine::Vec2{90, 900}));
        ASSERT_EQ(menu->children().size(), 1u);
        auto* leave = dynamic_cast<const engine::MenuItemImage*>(menu->children().front().get());
        ASSERT_NE(leave, nullptr);
        EXPECT_EQ(leave->normalImage(), "Setting_menu.png");
        EXPECT_EQ(leave->tag(), 1001);
        EXPECT_FLOAT_EQ(leave->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(leave->scaleY(), 0.8f);
        EXPECT_EQ(host.methods(), (std::vector<std::string>{"hideMore", "mainScreenFalse", "sendScreen"}));
        EXPECT_EQ(host.arguments("sendScreen"), (std::vector<std::string>{c.analytics}));
    }
}

// Runs every way of leaving in every room, 3 * 4 = 12 runs, each in a newly shown scene.
TEST_F(Room_Frame, TheLeaveButtonAndTheBackKeyLeadToPatientSelectionOnce) {
    enum class How { Leave_Button, Back_Key, Both_In_One_Frame, Two_Taps_In_One_Frame };
    struct Way {
        const char* what;
        How how;
        std::vector<std::string> effects;
    };
    const Way ways[] = {
        {"leave button", How::Leave_Button, {"other button.mp3"}},
        {"back key", How::Back_Key, {}},
        {"leave button and back key in one frame", How::Both_In_One_Frame, {"other button.mp3"}},
        {"two taps on the leave button in one frame", How::Two_Taps_In_One_Frame, {"other button.mp3"}},
    };
    for (const Room_Case& c : kRooms) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(c.scene) + ", " + way.what);
            engine.director().clear();
            show(c.make());
            // Cleared after the room is shown this time: the room reports its own sendScreen on
            // opening, which would make the count below 2.
            host.clear();
            audio->clear();
            switch (way.how) {
                case How::Leave_Button: tap(90, 900); break;
                case How::Back_Key: back_key(); break;
                case How::Both_In_One_Frame:
                    down(90, 900);
                    // Queued between the down and the up so that one frame handles all three. The
                    // button still sounds although the back key comes before the lift.
                    loop.queueInput({engine::InputEvent::Type::BackKey, {}});
                    up(90, 900);
                    frames();
                    break;
                // The second tap arrives before the scene has changed, and it must add neither a
                // sound nor another change.
                case How::Two_Taps_In_One_Frame:
                    down(90, 900);
                    up(90, 900);
                    down(90, 900);
                    up(90, 900);
                    frames();
                    break;
            }
            frames();
            EXPECT_EQ(running_name(), "Character_Selection");
            EXPECT_EQ(host.count("sendScreen"), 1u) << "one patient selection";
            EXPECT_EQ(effects_played(), way.effects);
        }
    }
}

}  // namespace
