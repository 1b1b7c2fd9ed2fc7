// The stomach room: the drawn layout, finding cavities with the finder, completion, and leaving.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/rooms/stomach/Stomuch_Layout.h"
#include "game/rooms/stomach/Stomuch_View.h"
#include "game/shell/Room_Kit.h"
#include "game/shell/demoClass.h"
#include "../navigation/navigation_fixture.h"

namespace {

using Op = engine::RecordingAudio::Op;
namespace layout = Stomuch_Layout;

// Drives the stomach room through its finder and checks which cavities are found, what sounds and
// when the room completes. A test opens the room with a fixed random seed, looks up a cavity's
// place in the layout that was drawn, and drags the finder there; the lift is what finds. Found
// cavities are moved to a parked place far outside the window and stay marked. When the eighth is
// found the popup opens, and later releases must change nothing more. This helper turns the
// layout's points into the engine's vectors for such comparisons.
engine::Vec2 At(Design_Point p) { return {p.x, p.y}; }

// Counts the node itself and everything below it, so a leaf gives 1. Equal totals before and after
// an action show that no net nodes were added anywhere in the tree.
std::size_t Count_Nodes(const engine::Node& node) {
    std::size_t n = 1;
    for (const auto& child : node.children()) n += Count_Nodes(*child);
    return n;
}

// The helpers work from the layout the room has drawn, so a test need not know which one its seed
// yields.
class Stomach_Room : public Navigation_Fixture {
protected:
    // The sizes are set before a room is opened. A test may replace them as long as it does so
    // before its own open().
    void SetUp() override {
        // Small cavities and finder, so that one drag reaches one cavity.
        for (int k = 1; k <= 8; ++k) images->set("Stomuch_Cavities_" + std::to_string(k) + ".png", {20, 20});
        images->set("Stomuch_Cavities_Finder.png", {30, 30});
    }
    Stomuch_View* open(std::uint64_t seed = 7) {
        // The seed must be in place before the scene is built, because the room draws its layout
        // while opening. The same seed repeats the same layout.
        engine.random().setSeed(seed);
        show(Stomuch_View::scene());
        return layer<Stomuch_View>();
    }
    engine::Vec2 cavity_place(const Stomuch_View& room, int k) const {
        // k counts from 0, while the cavity pictures are numbered from 1: k = 3 is the cavity with
        // picture 4.
        return At(layout::Cavities[room.Cavity_Pattern][k]);
    }
    // Drags the finder from an empty corner onto `to` and lifts the finger there.
    void drag_finder_to(engine::Vec2 to) {
        // A frame after each step lets the room handle down, move and up separately. The move
        // matters, since a touch without one finds nothing.
        down(384, 1000);
        frames();
        move(to.x, to.y);
        frames();
        up(to.x, to.y);
        frames();
    }
};

TEST_F(Stomach_Room, PlacesTheEightCavitiesOfTheDrawnLayoutAndTheyHopInPlace) {
    std::set<int> patterns;
    // Sixty seeds for seven layouts: the set keeps each layout number once, so its size tells how
    // many were reached.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        engine.director().clear();
        patterns.insert(open(seed)->Cavity_Pattern);
    }
    EXPECT_EQ(patterns.size(), 7u) << "every layout can be drawn";

    engine.director().clear();
    host.clear();
    Stomuch_View* room = open();
    for (int k = 0; k < 8; ++k) {
        engine::Sprite* cavity = room->Cavity_Sprite[static_cast<std::size_t>(k)];
        EXPECT_EQ(cavity->image(), "Stomuch_Cavities_" + std::to_string(k + 1) + ".png");
        EXPECT_NEAR(cavity->position().x, cavity_place(*room, k).x, 0.01f);
        // The hop has already begun when the room is shown, so y gets half a unit of slack; x does
        // not move and is held to 0.01.
        EXPECT_NEAR(cavity->position().y, cavity_place(*room, k).y, 0.5f);
    }
    EXPECT_EQ(room->Finder_Sprite->position(), (engine::Vec2{10000, 10000}));
    EXPECT_EQ(room->Hider_Sprite->position(), At(layout::Hider_Start));
    EXPECT_EQ(room->Hider_Sprite->zOrder(), layout::Z_Hider);
    EXPECT_FLOAT_EQ(room->Hider_Sprite->scaleX(), layout::Hider_Scale);
    EXPECT_EQ(room->Leave_Btn_Menu->zOrder(), 100);
    EXPECT_EQ(room->Leave_Btn->tag(), 1001);
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"hideMore", "mainScreenFalse", "sendScreen"}));
    EXPECT_EQ(host.arguments("sendScreen"), (std::vector<std::string>{"Pavrelo_Stomuch_View"}));

    const engine::Vec2 base = cavity_place(*room, 0);
    // Within a frame of the hop's middle and of its end.
    seconds(1.0);
    EXPECT_NEAR(room->Cavity_Sprite[0]->position().y, base.y + layout::Cavity_Hop, 0.5f);
    EXPECT_NEAR(room->Cavity_Sprite[0]->position().x, base.x, 0.01f);
    seconds(1.0);
    EXPECT_NEAR(room->Cavity_Sprite[0]->position().y, base.y, 0.5f) << "back where it is shown";
}

TEST_F(Stomach_Room, OnATwiceAsLargeWindowTheCavitiesAndTheHeartSitAtTwiceTheirDesignPoints) {
    // Worked by hand from the room's picture, not read from the layout: a 1536 x 2048 window doubles both
    // axes, so the fifth layout's sixth cavity (low in the middle) and the heart (right of the stomach's bend)
    // stand at twice their design points.
    engine.director().setDesignResolution({1536, 2048});
    Stomuch_View* room = nullptr;
    // Tries seeds until the layout with index 4, the fifth, comes up. The assertion after the loop
    // catches the case that none of the sixty draws it.
    for (std::uint64_t seed = 1; seed <= 60 && (!room || room->Cavity_Pattern != 4); ++seed) {
        engine.director().clear();
        room = open(seed);
    }
    ASSERT_EQ(room->Cavity_Pattern, 4);
    // Halving the expected numbers gives the design points: (384, 100) for the cavity and (525,
    // 658) for the heart.
    EXPECT_NEAR(room->Cavity_Sprite[5]->position().x, 768.0f, 0.01f);
    EXPECT_NEAR(room->Cavity_Sprite[5]->position().y, 200.0f, 1.0f);
    EXPECT_EQ(room->Heart_Sprite->position(), (engine::Vec2{1050, 1316}));
    EXPECT_FLOAT_EQ(room->Heart_Sprite->scaleY(), 2.0f);
}

TEST_F(Stomach_Room, LiftingTheFinderOnACavityFindsIt) {
    Stomuch_View* room = open();
    const engine::Vec2 place = cavity_place(*room, 3);
    drag_finder_to(place);
    EXPECT_TRUE(room->Cavity_Found[3]);
    EXPECT_EQ(room->Cavity_Sprite[3]->position(), (engine::Vec2{10000, 10000}));
    EXPECT_EQ(room->Hider_Sprite->position(), place) << "the see-through spot follows the finger";
    ASSERT_NE(room->Find_Particles, nullptr);
    EXPECT_EQ(room->Find_Particles->sourceFile(), "Cavitiy_Find_Particals.plist");
    EXPECT_EQ(room->Find_Particles->zOrder(), 50);
    EXPECT_NEAR(room->Find_Particles->position().x, place.x, 0.01f);
    const auto& events = audio->events();
    // Stops the test before the indexing below would run past the end. A find leaves exactly two
    // events, the stop of running effects and then the removal sound.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].op, Op::StopAllEffects);
    EXPECT_EQ(events[1].file, "Stomuch_Remove.mp3");
    int found = 0;
    for (bool f : room->Cavity_Found) found += f ? 1 : 0;
    EXPECT_EQ(found, 1);
}

TEST_F(Stomach_Room, UnderABannerTheFinderFindsTheCavityWhereItIsDrawn) {
    Stomuch_View* room = open();
    // The host leaves the lower half of the screen to the scene: it shrinks to half height toward the
    // bottom edge, so a cavity at layer point (x, y) is drawn at screen point (x, y / 2).
    demoClass::ScaleMyView("50");
    seconds(1);
    ASSERT_FLOAT_EQ(running()->scaleY(), 0.5f);
    const engine::Vec2 place = cavity_place(*room, 3);
    // The finger touches the screen where the cavity is drawn: one at layer y 400 is touched at y
    // 200. The room has to convert the point back, or the finder would search at half the height.
    drag_finder_to({place.x, place.y / 2.0f});
    EXPECT_TRUE(room->Cavity_Found[3]);
    EXPECT_NEAR(room->Hider_Sprite->position().y, place.y, 0.01f) << "the spot stays under the finger";
}

TEST_F(Stomach_Room, ATapOnACavityWithoutDraggingFindsNothing) {
    Stomuch_View* room = open();
    const engine::Vec2 place = cavity_place(*room, 0);
    tap(place.x, place.y);
    frames();
    EXPECT_FALSE(room->Cavity_Found[0]);
    // Not even a stop of effects is allowed, so the release must not have entered the finding step
    // at all.
    EXPECT_TRUE(audio->events().empty());
}

TEST_F(Stomach_Room, FindingAllEightCompletesTheRoomAndThePopupStays) {
    Stomuch_View* room = open();
    // Seven of eight is the last state before completion: no popup yet, and the see-through spot
    // still showing.
    for (int k = 0; k < 7; ++k) drag_finder_to(cavity_place(*room, k));
    EXPECT_EQ(room->Popup.LVL_Bg_Sprite, nullptr);
    EXPECT_TRUE(room->Hider_Sprite->isVisible());
    audio->clear();
    drag_finder_to(cavity_place(*room, 7));

    EXPECT_FALSE(room->Hider_Sprite->isVisible());
    ASSERT_NE(room->Complete_Particles, nullptr);
    EXPECT_EQ(room->Complete_Particles->sourceFile(), "Stomuch_Level_Complete.plist");
    EXPECT_EQ(room->Complete_Particles->position(), At(layout::Complete_Particles));
    EXPECT_EQ(room->Complete_Particles->zOrder(), layout::Z_Complete_Particles);
    ASSERT_NE(room->Popup.LVL_Bg_Sprite, nullptr);
    EXPECT_EQ(room->Popup.LVL_Badge_Sprite->image(), "LVL_GoodJob.png");
    for (bool f : room->Cavity_Found) EXPECT_TRUE(f) << "found cavities stay marked, so none is found again";
    // The removal sound is cut by the praise.
    const auto& events = audio->events();
    // Cleared before the last drag, the record holds only that release: stop, removal sound, stop,
    // praise.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].file, "Stomuch_Remove.mp3");
    EXPECT_EQ(events[2].op, Op::StopAllEffects);
    EXPECT_EQ(events[3].file, "GoodJob.mp3");

    drag_finder_to({200, 200});
    EXPECT_EQ(room->Finder_Sprite->position(), (engine::Vec2{200, 200})) << "the finder still follows, under the popup";
    seconds(10.0);
    EXPECT_EQ(running_name(), "Stomuch_View");
    EXPECT_EQ(audio_events(Op::PlayEffect).back().file, "GoodJob.mp3") << "nothing completes again";

    tap(90, 900);
    frames();
    EXPECT_EQ(running_name(), "Character_Selection") << "the leave button is above the popup";
}

TEST_F(Stomach_Room, ReleasesAtTheParkedPlaceAfterCompletionFindNothingAndBuildNoSecondPopup) {
    Stomuch_View* room = open();
    for (int k = 0; k < 8; ++k) drag_finder_to(cavity_place(*room, k));
    ASSERT_NE(room->Popup.LVL_Bg_Sprite, nullptr);
    // Taken after completion, so the popup and its particles are already in the total and only
    // later additions can change it.
    const std::size_t nodes = Count_Nodes(*engine.director().runningScene());
    engine::ParticleSystem* lastFind = room->Find_Particles;
    audio->clear();
    // The found cavities wait at the parked place; a finger lifted there (a small window, a host's odd
    // point) reaches them with the finder.
    for (int i = 0; i < 50; ++i) drag_finder_to(kParked);
    EXPECT_EQ(room->Finder_Sprite->position(), kParked);
    EXPECT_EQ(room->Find_Particles, lastFind) << "no cavity is found a second time";
    EXPECT_TRUE(audio_events(Op::PlayEffect).empty()) << "neither the removal sound nor the praise again";
    EXPECT_EQ(Count_Nodes(*engine.director().runningScene()), nodes) << "no second popup, no more particles";
}

TEST_F(Stomach_Room, OneReleaseCanFindSeveralCavitiesAndCompleteAtOnce) {
    // Half of this size, 800 by 1050, is more than the 768 by 1024 window, so a finder at the
    // centre covers every cavity in one release.
    images->set("Stomuch_Cavities_Finder.png", {1600, 2100});
    Stomuch_View* room = open();
    drag_finder_to({384, 512});
    std::vector<std::string> effects;
    // A stop event has no file to compare, so it is written as a word and the whole sequence can
    // be checked as one list of 8 * 2 + 2 = 18 entries.
    for (const auto& e : audio->events()) effects.push_back(e.op == Op::StopAllEffects ? "stop" : e.file);
    std::vector<std::string> expected;
    for (int k = 0; k < 8; ++k) {
        expected.push_back("stop");
        expected.push_back("Stomuch_Remove.mp3");
    }
    expected.push_back("stop");
    expected.push_back("GoodJob.mp3");
    EXPECT_EQ(effects, expected);
    // The newest effect sits on cavity 7, which shows that one release works through the cavities
    // in index order.
    EXPECT_NEAR(room->Find_Particles->position().x, cavity_place(*room, 7).x, 0.01f) << "the last effect created";
    EXPECT_NE(room->Popup.LVL_Bg_Sprite, nullptr);
}

TEST_F(Stomach_Room, TheLeaveButtonAndTheBackKeyLeadToPatientSelection) {
    Stomuch_View* room = open();
    tap(90, 900);
    EXPECT_EQ(effects_played(), (std::vector<std::string>{"other button.mp3"}));
    // Checked before the scene changes: button, touches and keypad go off with the tap itself, so
    // no further input can leave the room a second time.
    EXPECT_FALSE(room->Leave_Btn->isEnabled());
    EXPECT_FALSE(room->isTouchEnabled());
    EXPECT_FALSE(room->isKeypadEnabled());
    frames();
    EXPECT_EQ(running_name(), "Character_Selection");

    // The first half ended in patient selection, so the back key needs a room opened anew.
    engine.director().clear();
    open();
    back_key();
    frames();
    EXPECT_EQ(running_name(), "Character_Selection");
}

}  // namespace
