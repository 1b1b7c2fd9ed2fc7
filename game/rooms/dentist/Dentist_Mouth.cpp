// The mouth and its problems: the eighteen three-layer teeth, and the random draws of this visit (clean
// and decayed teeth, green, yellow and black marks, the broken tooth and its crack, the germs). Every
// draw is a new number from the engine's seeded source, taken modulo the count of choices.

#include <span>
#include <string>

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/animation.h"
#include "engine/core/random.h"
#include "game/rooms/dentist/Dentist_View.h"

namespace L = Dentist_Layout;

namespace {

// Every call advances the shared source, so for a given seed the order and number of calls in this
// file settle the whole visit; an added or moved draw changes everything drawn after it.
std::uint32_t Draw() { return engine::random().next(); }

}  // namespace

// Fills both rows of one layer from one set of nine pictures, %d being the tooth number 1 to 9.
// Index n - 1 holds tooth n in each layer, which lets the tools find the layers of a tooth with a
// single number.
void Dentist_View::Build_Teeth_Rows(Teeth_Row& upper, Teeth_Row& lower, const char* image_pattern) {
    for (int row = 0; row < 2; ++row) {
        Teeth_Row& teeth = row == 0 ? upper : lower;
        for (int n = 1; n <= L::Teeth_Per_Row; ++n) {
            engine::Sprite* tooth = Add_Parked(Numbered(image_pattern, n), L::Z_Teeth);
            const Design_Point at = row == 0 ? L::Teeth[n - 1].upper : L::Teeth[n - 1].lower;
            tooth->setPosition(Point(at));
            // The pictures are drawn crown down, as the upper row shows them.
            tooth->setFlipY(row == 1);
            teeth[n - 1] = tooth;
        }
    }
}

// The white rows must already be built, since only their opacity changes here, while the gray rows
// are created on the spot. White and gray are drawn independently, so a tooth can come up in both.
// Six draws with repeats show between one and six teeth of a row.
void Dentist_View::Draw_Clean_And_Decayed() {
    // `draws` random teeth of the row are shown; a tooth drawn twice is simply shown again.
    const auto show_drawn = [](Teeth_Row& row, int draws) {
        // The remainder is a 0-based index: a draw of 14 gives 14 % 9 = 5, which is tooth 6.
        for (int k = 0; k < draws; ++k) row[Draw() % L::Teeth_Per_Row]->setOpacity(255);
    };
    show_drawn(White_Teeth_Up, L::Clean_Draws);
    show_drawn(White_Teeth_Down, L::Clean_Draws);

    Build_Teeth_Rows(Gray_Teeth_Up, Gray_Teeth_Down, "Grayscale_Teeth%d.png");
    const engine::Color3B tint{static_cast<std::uint8_t>(L::Decay_Tint[0]), static_cast<std::uint8_t>(L::Decay_Tint[1]),
                               static_cast<std::uint8_t>(L::Decay_Tint[2])};
    for (Teeth_Row* row : {&Gray_Teeth_Up, &Gray_Teeth_Down}) {
        for (engine::Sprite* tooth : *row) {
            // Has to come before the gray draws below, which raise the chosen teeth back to 255.
            tooth->setOpacity(0);
            tooth->setColor(tint);
        }
    }
    show_drawn(Gray_Teeth_Up, L::Decayed_Draws);
    show_drawn(Gray_Teeth_Down, L::Decayed_Draws);
}

// Marks are numbered from 1 in the patterns, hence the - 1. With green pattern 1, mark 4 goes to
// (291, 421) and mark 5 to (478, 425), and the other three keep their parked position. `drawn`
// must not be negative, as only the upper end is checked.
void Dentist_View::Place_Marks(std::span<engine::Sprite* const> marks, std::span<const L::Mark_Pattern> patterns,
                               int drawn) {
    // A number past the last row is a valid draw meaning no marks of this kind.
    if (drawn >= static_cast<int>(patterns.size())) return;
    const L::Mark_Pattern& pattern = patterns[static_cast<std::size_t>(drawn)];
    for (int i = 0; i < pattern.count; ++i) marks[pattern.places[i].mark - 1]->setPosition(Point(pattern.places[i].at));
}

void Dentist_View::Build_Green_Marks() {
    for (int k = 1; k <= L::Green_Mark_Count; ++k) {
        engine::Sprite* mark = Add_Parked(Numbered("Extra_Green_Mark%d.png", k), L::Z_Green_Marks);
        mark->setScale(L::Green_Mark_Scales[k - 1] * Mean_Scale());
        Green_Marks[k - 1] = mark;
    }
    // The mask gives 0 to 7 against six patterns, so two draws in eight place nothing.
    Green_Pattern = static_cast<int>(Draw() & 7);
    Place_Marks(Green_Marks, L::Green_Patterns, Green_Pattern);
}

void Dentist_View::Build_Yellow_Marks() {
    for (int k = 1; k <= L::Yellow_Mark_Count; ++k) {
        engine::Sprite* mark = Add_Parked(Numbered("Extra_Yellow_Mark%d.png", k), L::Z_Yellow_Marks);
        mark->setScale(L::Yellow_Mark_Scale * Mean_Scale());
        Yellow_Marks[k - 1] = mark;
    }
    Yellow_Pattern = static_cast<int>(Draw() & 7);
    Place_Marks(Yellow_Marks, L::Yellow_Patterns, Yellow_Pattern);
    // One set of five chips serves all the yellow marks: each burst in Yellow_Remover_Step moves
    // these same sprites to the mark that burst.
    for (engine::Sprite*& piece : Yellow_Pieces) piece = Add_Parked("Extra_Yellow_Mark4.png", L::Z_Hidden);
}

void Dentist_View::Build_Black_Marks() {
    for (int k = 1; k <= L::Black_Mark_Count; ++k)
        Black_Marks[k - 1] = Add_Parked(Numbered("extra_blackmark%d.png", k), L::Z_Black_Marks);
    Black_Pattern = static_cast<int>(Draw() % L::Black_Pattern_Draw);
    Place_Marks(Black_Marks, L::Black_Patterns, Black_Pattern);
}

// Needs all three tooth layers in place, because the broken tooth gets its pictures in each of
// them. Only the first point starts visible; Joiner_Step_Move reveals the next each time one is
// met.
void Dentist_View::Build_Crack() {
    for (engine::Sprite*& point : Crack_Points) {
        point = Add_Parked("red_point.png", L::Z_Black_Marks);
        point->setScale(L::Crack_Point_Scale * Mean_Scale());
        point->setVisible(false);
    }
    Crack_Points[0]->setVisible(true);

    const int r = static_cast<int>(Draw() % std::size(L::Broken_Teeth));
    const L::Broken_Row& broken = L::Broken_Teeth[r];
    // Keeps the 1-based row of Broken_Teeth, not a tooth number: r = 3 stores 4, which stands for
    // lower tooth 4, and r = 4 stores 5, lower tooth 5. Readers subtract 1 again.
    Broken_Tooth = r + 1;
    const bool upper = broken.row == 0;
    const int n = broken.tooth;
    // The same broken pictures serve both rows; the lower sprites stay flipped.
    Set_Tooth_Pictures(upper, n, "Broken_Brown_Teeth%d.png", "Broken_White_Teeth%d.png", "Broken_Gray_Teeth%d.png");
    for (int k = 0; k < L::Crack_Point_Count; ++k) Crack_Points[k]->setPosition(Point(broken.crack[k]));
}

// Copies the white teeth's positions, so it must run after those are set. Cutter_Step tests its
// tip against these points instead of the tooth pictures.
void Dentist_View::Build_Grab_Points() {
    for (int row = 0; row < 2; ++row) {
        Teeth_Row& points = row == 0 ? Grab_Points_Up : Grab_Points_Down;
        const Teeth_Row& teeth = row == 0 ? White_Teeth_Up : White_Teeth_Down;
        for (int n = 0; n < L::Teeth_Per_Row; ++n) {
            engine::Sprite* point = Add_Parked("red_point.png", L::Z_Hidden);
            point->setPosition(teeth[n]->position());
            point->setScale(L::Grab_Point_Scale * Mean_Scale());
            point->setVisible(false);
            points[n] = point;
        }
    }
}

// Reads the position from the white layer, which holds one for each tooth even where that tooth is
// not shown as clean. Nothing excludes a tooth already taken, so two germs can share one.
engine::Vec2 Dentist_View::Random_Tooth(bool upper) {
    const Teeth_Row& row = upper ? White_Teeth_Up : White_Teeth_Down;
    return row[Draw() % L::Teeth_Per_Row]->position();
}

void Dentist_View::Build_Germs() {
    for (int k = 1; k <= L::Germ_Count; ++k) Germs[k - 1] = Add_Parked(Numbered("Germs_ipad%d.png", k), L::Z_Yellow_Marks);

    struct Placed_Germ {
        int germ;
        const char* frames;
    };
    constexpr Placed_Germ placed[] = {{1, "greengerms (%d).png"}, {5, "bluegerms (%d).png"}, {6, "pinkgerms (%d).png"}};
    for (const Placed_Germ& g : placed) {
        // An odd draw puts the germ on an upper tooth, an even one on a lower tooth.
        const bool upper = (Draw() & 1u) != 0;
        engine::Sprite* germ = Germs[g.germ - 1];
        // Side and tooth are two separate draws, in this order: 3 then 11 means upper, then 11 % 9
        // = 2, so tooth 3 at (316, 500).
        germ->setPosition(Random_Tooth(upper));
        engine::Animation wiggle;
        wiggle.delayPerFrame = L::Germ_Frame_Time;
        // Frames 2 to 20 make 19 pictures, so at 0.05 s each one wiggle lasts 0.95 s before it
        // repeats.
        for (int f = L::Germ_Frames_First; f <= L::Germ_Frames_Last; ++f) wiggle.frames.push_back(Numbered(g.frames, f));
        germ->runAction(
            *engine::RepeatForever::make(engine::Animate::make(std::make_shared<const engine::Animation>(std::move(wiggle)))));
    }
}
