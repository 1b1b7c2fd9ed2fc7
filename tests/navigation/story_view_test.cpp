// Room selection: the fair draw of the room, the patient's picture for it, tapping the falling picture,
// and the ways back to patient selection.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/menus/Story_View.h"
#include "game/shell/Globals.h"
#include "game/shell/Patient_Pictures_Layout.h"
#include "navigation_fixture.h"

namespace {

// Where the room picture lands.
constexpr engine::Vec2 kPicture{Patient_Pictures_Layout::Story_Picture.x, Patient_Pictures_Layout::Story_Picture.y};

class Room_Selection : public Navigation_Fixture {
protected:
    // Shows room selection with the first seed from `from` that draws `room`.
    Story_View* show_room(int room, std::uint64_t from = 1) {
        for (std::uint64_t seed = from; seed < from + 200; ++seed) {
            engine.random().setSeed(seed);
            auto layer = Story_View::create();
            if (layer->Room_Number != room) continue;
            engine.random().setSeed(seed);
            engine.director().clear();
            host.clear();
            show(Story_View::scene());
            return this->layer<Story_View>();
        }
        ADD_FAILURE() << "no seed draws room " << room;
        return nullptr;
    }
};

TEST_F(Room_Selection, DrawsEachRoomWithEqualProbability) {
    // 1,200 draws over as many seeds: each room's count is binomial (n 1200, p 1/3), mean 400 and standard
    // deviation 16.3; five deviations either way leaves a fair draw a chance of failing below one in a million.
    std::array<int, 4> counts{};
    for (std::uint64_t seed = 1; seed <= 1200; ++seed) {
        engine.random().setSeed(seed);
        auto layer = Story_View::create();
        ASSERT_NE(layer, nullptr);
        ASSERT_GE(layer->Room_Number, 1);
        ASSERT_LE(layer->Room_Number, 3);
        ++counts[static_cast<std::size_t>(layer->Room_Number)];
    }
    for (int room = 1; room <= 3; ++room) {
        EXPECT_GT(counts[room], 318) << "room " << room;
        EXPECT_LT(counts[room], 482) << "room " << room;
    }
}

TEST_F(Room_Selection, ShowsTheChosenPatientsPictureOfTheDrawnRoomAndOpensItOnATap) {
    struct Case {
        int patient, room;
        const char* picture;
        const char* scene;
    };
    const Case cases[] = {
        {1, 1, "Char1_Story_Stomuch.png", "Stomuch_View"},
        {2, 2, "Char2_Story_Hospital.png", "Hospital_View"},
        {3, 3, "Char3_Story_Dentist.png", "Dentist_View"},
        {4, 1, "Char4_Story_Stomuch.png", "Stomuch_View"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Patient_Selection_Global = c.patient;
        Story_View* view = show_room(c.room);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Room_Sprite->image(), c.picture);
        seconds(3.5);  // landed
        EXPECT_EQ(view->Room_Sprite->position(), kPicture);
        audio->clear();
        tap(kPicture.x, kPicture.y);
        const auto& events = audio->events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].op, engine::RecordingAudio::Op::StopAllEffects);
        EXPECT_EQ(events[1].file, "Patient_Selection.mp3");
        frames();
        EXPECT_EQ(running_name(), c.scene);
        EXPECT_EQ(engine.director().sceneCount(), 1u);
    }
}

TEST_F(Room_Selection, ThePictureIsHitWhereItIsWhileFalling) {
    Story_View* view = show_room(2);
    ASSERT_NE(view, nullptr);
    seconds(1.0);
    // A third of the way into the bounce-out fall, at half its size: well above its final place.
    const engine::Rect box = view->Room_Sprite->boundingBox();
    ASSERT_GT(box.minY(), 600.0f);
    tap(kPicture.x, kPicture.y);
    EXPECT_FALSE(engine.director().hasPendingSceneChange()) << "not there yet";
    tap(box.midX(), box.midY());
    frames();
    EXPECT_EQ(running_name(), "Hospital_View");
}

TEST_F(Room_Selection, OnlyTheFirstRequestOfAFrameLeavesAndNoOtherSceneIsBuilt) {
    // Two requests before the change applies: the second must not build (and report to the host) a
    // scene that is never shown, nor play its sounds.
    enum class Second { Another_Finger_On_The_Picture, The_Back_Key };
    for (const Second second : {Second::Another_Finger_On_The_Picture, Second::The_Back_Key}) {
        SCOPED_TRACE(static_cast<int>(second));
        Story_View* view = show_room(1);
        ASSERT_NE(view, nullptr);
        seconds(3.5);
        host.clear();
        audio->clear();
        touch(engine::InputEvent::Type::TouchesBegan, kPicture.x, kPicture.y, 0);
        touch(engine::InputEvent::Type::TouchesBegan, 390, 560, 1);
        touch(engine::InputEvent::Type::TouchesEnded, kPicture.x, kPicture.y, 0);
        if (second == Second::Another_Finger_On_The_Picture)
            touch(engine::InputEvent::Type::TouchesEnded, 390, 560, 1);
        else
            loop.queueInput({engine::InputEvent::Type::BackKey, {}});
        frames();
        EXPECT_EQ(host.arguments("sendScreen"), (std::vector<std::string>{"Pavrelo_Stomuch_View"}));
        EXPECT_EQ(effects_played(), (std::vector<std::string>{"Patient_Selection.mp3"}));
        frames();
        EXPECT_EQ(running_name(), "Stomuch_View");
        EXPECT_EQ(engine.director().sceneCount(), 1u);
    }
}

TEST_F(Room_Selection, ATapAnywhereElseDoesNothing) {
    Story_View* view = show_room(1);
    ASSERT_NE(view, nullptr);
    seconds(3.5);
    audio->clear();
    for (const engine::Vec2 p : {engine::Vec2{100, 100}, engine::Vec2{384, 700}, engine::Vec2{700, 900}}) tap(p.x, p.y);
    frames();
    EXPECT_EQ(running_name(), "Story_View");
    EXPECT_TRUE(audio->events().empty());
}

TEST_F(Room_Selection, TheBackButtonAndTheBackKeyLeadToPatientSelection) {
    show_room(3);
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"hideMore", "mainScreenFalse", "sendScreen"}));
    EXPECT_EQ(host.arguments("sendScreen"), (std::vector<std::string>{"Pavrelo_Story_View"}));
    seconds(1.0);
    EXPECT_EQ(layer<Story_View>()->Back_Btn_Menu->position(), (engine::Vec2{650, 100}));
    audio->clear();
    tap(650, 100);
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"BtnpressSound.mp3"}));
    frames();
    EXPECT_EQ(running_name(), "Character_Selection");

    show_room(3);
    back_key();
    frames();
    EXPECT_EQ(running_name(), "Character_Selection");
}

}  // namespace
