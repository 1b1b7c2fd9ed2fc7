// The tools that change teeth: the cutter grabs the tooth its working point is on, a chooser of eight
// replacements opens when the finger lifts with a tooth held, and a choice puts the replacement in place of
// the pulled tooth and clears the marks and germs on it; the joiner mends the broken tooth when the crack
// is traced point by point.

#include <iterator>
#include <string>

#include "engine/core/actions.h"
#include "engine/core/animation.h"
#include "game/rooms/dentist/Dentist_View.h"

namespace L = Dentist_Layout;

void Dentist_View::Hide_Chooser() {
    for (engine::Sprite* choice : Replacement_Teeth) {
        choice->setVisible(false);
        choice->setPosition(kParked);
    }
    Replacement_Bg_Sprite->setVisible(false);
}

void Dentist_View::Cutter_Step() {
    Hide_Leave_Button();
    Place_Tip(ToothCutter);
    Pulled_Up = Pulled_Down = 0;
    Start_Crying();
    engine::Sprite* cutter = Held_Tool[ToothCutter - 1];
    bool grabbed = false;
    for (int n = 1; n <= L::Teeth_Per_Row; ++n) {
        engine::Sprite* point = nullptr;
        if (Meets(Cutter_Tip, Grab_Points_Up[n - 1])) {
            point = Grab_Points_Up[n - 1];
            Pulled_Up = n, Pulled_Down = 0;
        } else if (Meets(Cutter_Tip, Grab_Points_Down[n - 1])) {
            point = Grab_Points_Down[n - 1];
            Pulled_Up = 0, Pulled_Down = n;
        }
        if (!point) continue;
        // The last grab in this order wins: the cutter sits shut below that tooth.
        grabbed = true;
        Cutter_Stopped = true;
        cutter->setPosition(point->position() - engine::Vec2{0, L::Cutter_Grab_Drop * Scale_Y});
        cutter->stopAllActions();
        cutter->setImage("Tooth_Cutter1.png");
    }
    if (!grabbed && Cutter_Stopped) {
        cutter->runAction(*engine::RepeatForever::make(engine::Animate::make(Cutter_Animation)));
        Cutter_Stopped = false;
    }
}

void Dentist_View::Show_Chooser() {
    if ((Pulled_Up != 0) == (Pulled_Down != 0)) return;
    for (int k = 0; k < L::Replacement_Count; ++k) {
        Replacement_Teeth[k]->setPosition(Point(L::Chooser[k]));
        Replacement_Teeth[k]->setVisible(true);
    }
    Replacement_Bg_Sprite->setVisible(true);
}

void Dentist_View::Replacement_Choice() {
    for (int row = 0; row < 2; ++row) {
        const bool upper = row == 0;
        const int tooth = upper ? Pulled_Up : Pulled_Down;
        // The upper tooth is looked at while no lower one waits, then the lower while no upper one does.
        if ((upper ? Pulled_Down : Pulled_Up) != 0) continue;
        // The chooser is only out while a tooth waits; a choice without one has nothing to replace.
        if (tooth < 1 || tooth > L::Teeth_Per_Row) continue;
        for (int k = 1; k <= L::Replacement_Count; ++k) {
            if (!Replacement_Teeth[k - 1]->boundingBox().contains(Touch_Point)) continue;
            Replace_Tooth(upper, tooth, k);
            break;
        }
    }
}

void Dentist_View::Replace_Tooth(bool upper, int tooth, int choice) {
    const L::Tooth_Row& row = L::Teeth[tooth - 1];
    Teeth_Row& white = upper ? White_Teeth_Up : White_Teeth_Down;
    Teeth_Row& brown = upper ? Brown_Teeth_Up : Brown_Teeth_Down;
    Teeth_Row& gray = upper ? Gray_Teeth_Up : Gray_Teeth_Down;
    Replace_Point = white[tooth - 1]->position();

    // Everything standing strictly inside the clearing box goes with the old tooth.
    const float half = upper ? row.clear_upper : row.clear_lower;
    const float half_w = half * Scale_X, half_h = half * Scale_Y;
    const auto inside = [&](const engine::Sprite* s) {
        const engine::Vec2 p = s->position();
        return p.x > Replace_Point.x - half_w && p.x < Replace_Point.x + half_w && p.y > Replace_Point.y - half_h &&
               p.y < Replace_Point.y + half_h;
    };
    const auto clear = [&](auto& sprites, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            if (inside(sprites[i])) sprites[i]->setPosition(kParked);
    };
    clear(Green_Marks, Green_Marks.size());
    clear(Yellow_Marks, Yellow_Marks.size());
    clear(Black_Marks, 5);  // mark 6 is never placed
    clear(Germs, Germs.size());
    // The broken tooth takes every crack point not yet traced with it, wherever the tracing has got to.
    const bool broken = Broken_Tooth >= 1 && Broken_Tooth <= static_cast<int>(std::size(L::Broken_Teeth)) &&
                        L::Broken_Teeth[Broken_Tooth - 1].row == (upper ? 0 : 1) &&
                        L::Broken_Teeth[Broken_Tooth - 1].tooth == tooth;
    if (broken)
        for (engine::Sprite* point : Crack_Points) point->setPosition(kParked);

    const int z = white[tooth - 1]->zOrder();
    white[tooth - 1]->setVisible(false);
    brown[tooth - 1]->setVisible(false);
    removeChild(gray[tooth - 1]);
    engine::Sprite* replacement = addChild(engine::Sprite::create(Numbered("Extra_Teeth%d.png", choice)), z);
    replacement->setPosition(Replace_Point);
    replacement->setScale(row.replacement_scale * Mean_Scale());
    replacement->setFlipY(!upper);
    gray[tooth - 1] = replacement;

    Hide_Chooser();
    Pulled_Up = Pulled_Down = 0;
}

void Dentist_View::Joiner_Step_Move() {
    Hide_Leave_Button();
    Start_Crying();
    Place_Tip(ToothJoiner);
    const int k = Joiner_Step;
    if (k < 1 || k > L::Crack_Point_Count || !Meets(Joiner_Tip, Crack_Points[k - 1])) return;
    Crack_Points[k - 1]->setPosition(kParked);
    if (k < L::Crack_Point_Count) {
        Crack_Points[k]->setVisible(true);
        Joiner_Step = k + 1;
        return;
    }
    // The last point mends the tooth: its three layers get their whole pictures back, opacities unchanged.
    const L::Broken_Row& broken = L::Broken_Teeth[Broken_Tooth - 1];
    const bool upper = broken.row == 0;
    const int n = broken.tooth;
    Set_Tooth_Pictures(upper, n, "Brown_Teeth%d.png", "White_Teeth%d.png", "Grayscale_Teeth%d.png");
}

void Dentist_View::Set_Tooth_Pictures(bool upper, int n, const char* brown, const char* white, const char* gray) {
    (upper ? Brown_Teeth_Up : Brown_Teeth_Down)[n - 1]->setImage(Numbered(brown, n));
    (upper ? White_Teeth_Up : White_Teeth_Down)[n - 1]->setImage(Numbered(white, n));
    (upper ? Gray_Teeth_Up : Gray_Teeth_Down)[n - 1]->setImage(Numbered(gray, n));
}
