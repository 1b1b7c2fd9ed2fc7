// The tools that act on an ailment or give medicine: the plucker and its plate, the cotton pad, the bandage
// pieces (laid, selected, turned, taken off), the eye drops, the plaster and its peel, the tissue, the syrup
// spoon and the pills. Their moves and lifts run inside the touch callbacks of Hospital_Dragging.cpp.

#include <algorithm>

#include "engine/core/actions.h"
#include "game/rooms/hospital/Hospital_Layout.h"
#include "game/rooms/hospital/Hospital_View.h"

namespace L = Hospital_Layout;

void Hospital_View::Rotate_Controls_To(L::Point left, L::Point right) {
    Rotate_Left_Sprite->stopAllActions();
    Rotate_Left_Sprite->runAction(*engine::MoveTo::make(L::Rotate_Slide_Time, At(left)));
    Rotate_Right_Sprite->stopAllActions();
    Rotate_Right_Sprite->runAction(*engine::MoveTo::make(L::Rotate_Slide_Time, At(right)));
}

// A touch on a laid piece selects it for the rotate controls, or takes it off once the wound under it has
// healed; returns true then. Otherwise a touch on a rotate control turns the selected piece while the
// finger stays down, and a touch anywhere else sends the controls away.
bool Hospital_View::Bandage_Touch_Began() {
    for (int tag = Next_Bandage_Tag - 1; tag >= L::First_Bandage_Tag; --tag) {
        engine::Sprite* piece = Bandage_Piece(tag);
        if (!piece || !piece->boundingBox().contains(Touch_Point)) continue;
        Selected_Bandage_Tag = tag;
        Rotate_Controls_To(L::Rotate_Left_Shown, L::Rotate_Right_Shown);
        for (std::size_t i = 0; i < Wound_Sprite.size(); ++i) {
            if (!Overlaps(*piece, *Wound_Sprite[i])) continue;
            if (Wound_Heal_Count[i] < L::Wound_Healed_Count) return true;
            piece->runAction(*engine::MoveTo::make(L::Bandage_Off_Time, kParked));
            Rotate_Controls_To(L::Rotate_Left_Rest, L::Rotate_Right_Rest);
            return true;
        }
        break;
    }
    if (Rotate_Left_Sprite->boundingBox().contains(Touch_Point))
        schedule(Left_Rotate_Key, [this](float) { LeftRotateAction(); });
    else if (Rotate_Right_Sprite->boundingBox().contains(Touch_Point))
        schedule(Right_Rotate_Key, [this](float) { RightRotateAction(); });
    else
        Rotate_Controls_To(L::Rotate_Left_Rest, L::Rotate_Right_Rest);
    return false;
}

// Once the cut has healed under it, a tap takes the plaster off.
void Hospital_View::Plaster_Peel_Touch_Began() {
    if (!Hand_Plaster_Sprite->boundingBox().contains(Touch_Point) || Hand_Plaster_Count <= L::Plaster_Peel_Above) return;
    Happy_Expression();
    Hand_Plaster_Sprite->runAction(*engine::MoveTo::make(L::Plaster_Peel_Time, kParked));
    Plaster_Emoji_Sprite->runAction(*engine::MoveTo::make(L::Plaster_Peel_Time, kParked));
}

// Plucker: the tip under the finger picks one splinter at a time; the held splinter hangs from the tip
// until it reaches the plate.
void Hospital_View::Plucker_Moved() {
    Plucker_Sprite->setPosition(Touch_Point);
    Plucker_Tip_Sprite->setPosition(Offset_From(Touch_Point, L::Plucker_Tip_From_Finger));
    Plucker_Tip_Sprite->setVisible(false);
    for (int n = 1; n <= static_cast<int>(Splinter_Sprite.size()); ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        // A splinter that has gone to the plate cannot be picked again (it would be picked and dropped on
        // every move while the tip is over the plate).
        if (Holding_Splinter || Splinter_Removed[i] || !Overlaps(*Plucker_Tip_Sprite, *Splinter_Sprite[i])) continue;
        Mark_Sound(Pending_Sound::Splinter_Drop_Sound);
        Mark_Sound(Pending_Sound::Splinter_Ouch_Sound);
        Sound_Effect_Play_Action();
        RemoveSplinters_Expression();
        Held_Splinter = Last_Splinter = n;
        Holding_Splinter = true;
        Plucker_Sprite->setImage("Plucker_Craker_Remover2.png");
        Dust_Plate_Sprite->stopAllActions();
        Dust_Plate_Sprite->runAction(*engine::MoveTo::make(L::Plate_Show_Time, At(L::Dust_Plate_Shown)));
        reorderChild(Splinter_Sprite[i], L::Held_Splinter_Z);
    }
    if (Held_Splinter == 0) return;
    engine::Sprite* held = Splinter_Sprite[static_cast<std::size_t>(Held_Splinter - 1)];
    if (Holding_Splinter && Overlaps(*held, *Dust_Plate_Sprite)) {
        Sound_Effect_Play_Action();
        Normal_Expression();
        Holding_Splinter = false;
        Plucker_Sprite->setImage("Plucker_Craker_Remover1.png");
        held->setPosition(At(L::Splinter_On_Plate));
        held->runAction(*engine::Sequence::make(engine::Delay::make(L::Splinter_Leave_Delay),
                                                engine::MoveTo::make(L::Splinter_Leave_Time, At(L::Splinter_Gone))));
        Dust_Plate_Sprite->stopAllActions();
        Dust_Plate_Sprite->runAction(*engine::Sequence::make(
            engine::Delay::make(0.0), engine::MoveTo::make(L::Plate_Leave_Time, At(L::Dust_Plate_Rest))));
        Splinter_Removed[static_cast<std::size_t>(Last_Splinter - 1)] = true;
        Held_Splinter = 0;
        return;
    }
    if (Holding_Splinter) held->setPosition(Plucker_Tip_Sprite->position());
}

// Cotton: the first wound touched completes the cleaning; the pad soils as it goes and wounds fade to 150.
void Hospital_View::Cotton_Moved() {
    Cotton_Sprite->setPosition(Touch_Point);
    Cotton_Wet_Sprite->setPosition(Touch_Point);
    for (std::size_t i = 0; i < Wound_Sprite.size(); ++i) {
        engine::Sprite* wound = Wound_Sprite[i];
        if (!Overlaps(*Cotton_Sprite, *wound)) continue;
        if (Cotton_Sprite->opacity() != 0) {
            Sound_Effect_Play_Action();
            RemoveSplinters_Expression();
            Cotton_Sprite->setOpacity(static_cast<std::uint8_t>(Cotton_Sprite->opacity() - L::Cotton_Step));
            Cotton_Wet_Sprite->setOpacity(static_cast<std::uint8_t>(Cotton_Wet_Sprite->opacity() + L::Cotton_Step));
            Mark_Treatment_Done(Treatment::Wound_Cleaning);
        }
        if (wound->opacity() > L::Cotton_Clean_Floor)
            wound->setOpacity(static_cast<std::uint8_t>(wound->opacity() - L::Cotton_Step));
    }
}

// Bandages: the new piece follows the finger above the shelf strip only.
void Hospital_View::Bandages_Moved() {
    if (Touch_Point.y > L::Bandage_Floor_Y * Scale_Y && Last_Bandage_Sprite) Last_Bandage_Sprite->setPosition(Touch_Point);
}

// Eye drops: a drop falls into each eye injury that the bottle's hidden drop reaches, on every move.
void Hospital_View::EyeDrop_Moved() {
    EyeDrop_Bottle_Sprite->setPosition(Touch_Point);
    EyeDrop_Bottle_Sprite->setRotation(L::EyeDrop_Bottle_Rotation);
    EyeDrop_Drop_Sprite->setPosition(Offset_From(Touch_Point, L::EyeDrop_From_Finger));
    EyeDrop_Drop_Sprite->setVisible(false);
    for (engine::Sprite* injury : {Left_Eye_Injury_Sprite, Right_Eye_Injury_Sprite}) {
        if (!Overlaps(*EyeDrop_Drop_Sprite, *injury)) continue;
        Mark_Sound(Pending_Sound::EyeDrops_Sound);
        Sound_Effect_Play_Action();
        EyeDrop_Drop2_Sprite->setScale(Scale_X, Scale_Y);
        EyeDrop_Drop2_Sprite->setPosition(Offset_From(injury->position(), L::EyeDrop_Fall_From_Injury));
        EyeDrop_Drop2_Sprite->stopAllActions();
        EyeDrop_Drop2_Sprite->runAction(
            *engine::Spawn::make(engine::MoveTo::make(L::EyeDrop_Fall_Time, injury->position()),
                                 engine::ScaleTo::make(L::EyeDrop_Fall_Time, 0.0f)));
        injury->stopAllActions();
        injury->runAction(*engine::FadeTo::make(L::Eye_Injury_Fade_Time, 0));
    }
}

// Plaster: reaching the cut opens the plaster's colour picker, which takes the rest of this drag.
void Hospital_View::Plaster_Moved() {
    Plaster_Move_Sprite->setPosition(Touch_Point);
    if (!Overlaps(*Plaster_Move_Sprite, *Hand_Cut_Sprite)) return;
    Sad_Expression();
    Tool_Active[Hospital_Tool::Plaster] = false;
    PlasterColorDisplay();
}

// Tissue: reaching the runny nose wipes it.
void Hospital_View::Tisue_Moved() {
    Tisue_Sprite->setPosition(Touch_Point);
    Tisue_Tip_Sprite->setPosition(Touch_Point);
    if (!Overlaps(*Tisue_Tip_Sprite, *Nose_Drop_Sprite)) return;
    Sound_Effect_Play_Action();
    Happy_Expression();
    Tool_Active[Hospital_Tool::Tisue] = false;
    const engine::Vec2 drop = Nose_Drop_Sprite->position();
    for (engine::Sprite* piece : {Tisue_Sprite, Tisue_Tip_Sprite}) {
        piece->stopAllActions();
        piece->runAction(*engine::Sequence::make(
            engine::Repeat::make(engine::Sequence::make(engine::MoveTo::make(L::Tisue_Wipe_Time, {drop.x - L::Tisue_Wipe_Swing, drop.y}),
                                                        engine::MoveTo::make(L::Tisue_Wipe_Time, {drop.x + L::Tisue_Wipe_Swing, drop.y})),
                                 L::Tisue_Wipe_Times),
            engine::MoveTo::make(L::Tisue_Wipe_Time, kParked)));
    }
    Nose_Drop_Sprite->stopAllActions();
    Nose_Drop_Sprite->setScale(0.0f);
    Mark_Treatment_Done(Treatment::Runny_Nose);
}

// Syrup: the spoon's tip at the mouth gives the dose; it stays given whatever the finger does next.
void Hospital_View::SirupBottle_Moved() {
    Sirup_Spoon_Sprite->setPosition(Touch_Point);
    Sirup_Tip_Sprite->setPosition(Offset_From(Touch_Point, L::Sirup_Tip_From_Finger));
    if (!Overlaps(*Sirup_Tip_Sprite, *Mouth_Circle_Hint)) return;
    Sound_Effect_Play_Action();
    Sad_Expression();
    Sirup_Spoon_Sprite->setImage("Sirup_Spoon_Empty.png");
    Mark_Treatment_Done(Treatment::Syrup_Dose);
}

// Pills: the next pill follows the finger; it is swallowed or goes home when the finger lifts.
void Hospital_View::Pills_Moved() {
    if (Pill_Index < static_cast<int>(Pill_Sprite.size())) Pill_Sprite[static_cast<std::size_t>(Pill_Index)]->setPosition(Touch_Point);
}

// A splinter still held when the finger lifts is removed as if it had reached the plate.
void Hospital_View::Drop_Held_Splinter() {
    if (Holding_Splinter && Held_Splinter != 0) {
        Splinter_Sprite[static_cast<std::size_t>(Held_Splinter - 1)]->runAction(
            *engine::MoveTo::make(L::Dropped_Splinter_Leave_Time, At(L::Splinter_Gone)));
        Splinter_Removed[static_cast<std::size_t>(Last_Splinter - 1)] = true;
    }
    Held_Splinter = Last_Splinter = 0;
    Holding_Splinter = false;
}

// After the cotton: the plate goes back off the right edge.
void Hospital_View::Plate_Back() {
    Dust_Plate_Sprite->stopAllActions();
    Dust_Plate_Sprite->runAction(*engine::MoveTo::make(L::Plate_Show_Time, At(L::Dust_Plate_Rest)));
}

// After the bandages' button is back: the piece the bandage button made either lies on an unhealed wound
// (its colour picker opens) or is removed and its tag handed out again.
void Hospital_View::Commit_Bandage() {
    if (Current_Bandage_Tag >= Next_Bandage_Tag) return;
    engine::Sprite* piece = Bandage_Piece(Current_Bandage_Tag);
    const bool laid = piece && std::any_of(Wound_Sprite.begin(), Wound_Sprite.end(), [piece](const engine::Sprite* wound) {
                          return wound->opacity() != 0 && Overlaps(*piece, *wound);
                      });
    if (laid) {
        BandageColorDisplay();
        Current_Bandage_Tag = Next_Bandage_Tag;
        return;
    }
    if (piece) removeChild(piece);
    if (Last_Bandage_Sprite == piece) Last_Bandage_Sprite = nullptr;
    --Next_Bandage_Tag;
}

void Hospital_View::Stop_Tissue_Wipe() {
    Tisue_Sprite->stopAllActions();
    Tisue_Tip_Sprite->stopAllActions();
}

// The pill in hand is swallowed when it lies on the mouth, and goes back where it lay otherwise.
void Hospital_View::Drop_Pill() {
    if (!Tool_Active[Hospital_Tool::Pills] || Pill_Index >= Pill_Count) return;
    engine::Sprite* pill = Pill_Sprite[static_cast<std::size_t>(Pill_Index)];
    if (!Overlaps(*pill, *Mouth_Circle_Hint)) {
        pill->setPosition(Pill_Home_Point);
        return;
    }
    Mark_Sound(Pending_Sound::Medicine_Sound);
    Sound_Effect_Play_Action();
    if (Pill_Index == Pill_Count - 1) Mark_Treatment_Done(Treatment::Pill_Dose);
    pill->stopAllActions();
    pill->setPosition(Mouth_Circle_Hint->position());
    pill->runAction(*engine::ScaleTo::make(L::Pill_Swallow_Time, 0.0f));
    ++Pill_Index;
    Tool_Active[Hospital_Tool::Pills] = false;
}
