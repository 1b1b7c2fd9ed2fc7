// The room's catalogue: every tool sprite and animation, the ailments on the patient, the checklist card's
// sprites and the 33 hints, created once in a fixed order and then placed for the current patient.

#include <array>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "engine/core/director.h"
#include "engine/core/random.h"
#include "game/rooms/hospital/Hospital_View.h"
#include "game/shell/Globals.h"

namespace L = Hospital_Layout;

namespace {
// Tags the fade of a flashed arrow, so that a new flash replaces the one still running.
constexpr int kArrowFadeTag = 7001;

// The frame names pattern % first .. last.
std::vector<std::string> Frame_Names(const char* pattern, int first, int last) {
    std::vector<std::string> names;
    // Both ends are included: first 2 and last 4 give three names. A first above last gives an
    // empty list.
    for (int k = first; k <= last; ++k) names.push_back(Hospital_View::Numbered(pattern, k));
    return names;
}

// An animation of the frames pattern % first .. last.
std::shared_ptr<const engine::Animation> Frames(const char* pattern, int first, int last, double delay) {
    // The animation is shared and const, so several actions can play it and none can change its
    // frames.
    return std::make_shared<const engine::Animation>(engine::Animation{Frame_Names(pattern, first, last), delay});
}

// A sprite the room makes at its creation: where it is kept (a member, or the copies of a member array) and
// its row.
struct Made_Sprite {
    // A plain function that returns the slot itself, by reference, so the creating loop can assign
    // to it. A function pointer lets single members and array elements share one table type.
    engine::Sprite*& (*kept)(Hospital_View&, std::size_t copy);
    std::size_t copies;
    L::Sprite_Row row;
};
template <auto Member>
constexpr Made_Sprite Kept_In(const L::Sprite_Row& row) {
    using Kept = std::remove_cvref_t<decltype(std::declval<Hospital_View&>().*Member)>;
    // The kind of member decides the number of copies at compile time. A single pointer gives one
    // copy and ignores the index; an array gives one copy per element, so resizing the array in
    // the class also changes how many sprites are made.
    if constexpr (std::is_pointer_v<Kept>)
        return {[](Hospital_View& room, std::size_t) -> engine::Sprite*& { return room.*Member; }, 1, row};
    else
        return {[](Hospital_View& room, std::size_t copy) -> engine::Sprite*& { return (room.*Member)[copy]; },
                std::tuple_size_v<Kept>, row};
}

// The tool and ailment sprites in the order they are made (among sprites of one z, the order of adding is
// the order of drawing).
using V = Hospital_View;
// A new sprite needs a member and a layout row here, at the place its drawing order calls for. The
// two eye injuries use the same row and get their mirroring and places later, in
// Injury_Position_For_All_Character.
constexpr std::array kMade_Sprites = {
    Kept_In<&V::XRay_Blend_Sprite>(L::XRay_Blend),
    Kept_In<&V::XRay_Frame_Sprite>(L::XRay_Frame),
    Kept_In<&V::Stethoscope_Sprite>(L::Stethoscope_Move),
    Kept_In<&V::Monitor_Sprite>(L::Monitor),
    Kept_In<&V::BloodPressor_Sprite>(L::BloodPressor_Move),
    Kept_In<&V::Shock_Sprite>(L::Shock_Move),
    Kept_In<&V::Shock_Light_Sprite>(L::Shock_Light),
    Kept_In<&V::Energy_Pipe_Fix_Sprite>(L::Energy_Pipe_Fix),
    Kept_In<&V::Energy_Bottle_Sprite>(L::Energy_Bottle),
    Kept_In<&V::Energy_Fill_Sprite>(L::Energy_Fill),
    Kept_In<&V::Energy_Clipart_Sprite>(L::Energy_Clipart),
    Kept_In<&V::Energy_Pipe_Move_Sprite>(L::Energy_Pipe_Move),
    Kept_In<&V::Energy_Needle_Sprite>(L::Energy_Needle),
    Kept_In<&V::Thermometer_Sprite>(L::Thermometer_Move),
    Kept_In<&V::Plucker_Sprite>(L::Plucker_Move),
    Kept_In<&V::Plucker_Tip_Sprite>(L::Plucker_Tip),
    Kept_In<&V::Splinter_Sprite>(L::Splinter),
    Kept_In<&V::TakeBlood_Sprite>(L::TakeBlood_Move),
    Kept_In<&V::Wound_Sprite>(L::Wound),
    Kept_In<&V::Cotton_Sprite>(L::Cotton_Pad),
    Kept_In<&V::Cotton_Wet_Sprite>(L::Cotton_Wet),
    Kept_In<&V::EyeDrop_Drop_Sprite>(L::EyeDrop_Drop),
    Kept_In<&V::EyeDrop_Bottle_Sprite>(L::EyeDrop_Bottle),
    Kept_In<&V::EyeDrop_Drop2_Sprite>(L::EyeDrop_Drop2),
    Kept_In<&V::Left_Eye_Injury_Sprite>(L::Eye_Injury),
    Kept_In<&V::Right_Eye_Injury_Sprite>(L::Eye_Injury),
    Kept_In<&V::Injection_Push_Sprite>(L::Injection_Push),
    Kept_In<&V::Injection_ColorBack_Sprite>(L::Injection_ColorBack),
    Kept_In<&V::Injection_Color_Sprite>(L::Injection_Color),
    Kept_In<&V::Injection_Needle_Sprite>(L::Injection_Needle),
    Kept_In<&V::Injection_Emoji_Sprite>(L::Injection_Emoji),
    Kept_In<&V::Injection_Tip_Sprite>(L::Injection_Tip),
    Kept_In<&V::Hand_Cut_Sprite>(L::Hand_Cut),
    Kept_In<&V::Plaster_Move_Sprite>(L::Plaster_Move),
    Kept_In<&V::Hand_Plaster_Sprite>(L::Hand_Plaster),
    Kept_In<&V::Plaster_Emoji_Sprite>(L::Plaster_Emoji),
    Kept_In<&V::Nose_Drop_Sprite>(L::Nose_Drop),
    Kept_In<&V::Tisue_Tip_Sprite>(L::Tisue_Tip),
    Kept_In<&V::Tisue_Sprite>(L::Tisue_Move),
    Kept_In<&V::Sirup_Spoon_Sprite>(L::Sirup_Spoon),
    Kept_In<&V::Sirup_Tip_Sprite>(L::Sirup_Tip),
};

// The patient's row of a per-patient table, or null outside 1..4.
template <class Table>
const typename Table::value_type* Row_Of(const Table& table) {
    const int patient = Patient_Selection_Global;
    // The upper limit is the table's own size. With four rows, patient 4 reads index 3, while 0
    // and 5 give null, which callers must test for.
    if (patient < 1 || patient > static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(patient - 1)];
}
}  // namespace

// Turns one layout row into a sprite. The steps run in a fixed order: choose the picture name, add
// the sprite, then apply the anchor and the single finish the row asks for.
engine::Sprite* Hospital_View::Make_Sprite(const L::Sprite_Row& row, std::size_t copy) {
    std::string image = row.image;
    const int n = static_cast<int>(copy);
    if (row.numbered == L::Numbered::By_Patient) image = Numbered(row.image, Patient_Selection_Global);
    // Copies count from 0 and pictures from 1, so copy 0 uses picture 1.
    if (row.numbered == L::Numbered::By_Copy) image = Numbered(row.image, n + 1);
    // Four pictures are shared out in turn: copies 0 to 3 take pictures 1 to 4, and copy 4 starts
    // again with picture 1.
    if (row.numbered == L::Numbered::By_Copy_Of_4) image = Numbered(row.image, n % 4 + 1);
    // A parked row's own position is ignored, so such a sprite has to be placed by later code.
    engine::Sprite* sprite = row.parked ? Add_Parked_Sprite(image, row.z) : Add_Sprite(image, row.at, row.z);
    sprite->setAnchor({row.anchor.x, row.anchor.y});
    // The finish also decides how the sprite must be brought into view later: a transparent one
    // needs its opacity raised, a hidden one needs setVisible, and a shrunk one needs a scale.
    // Using the wrong one of the three leaves it unseen.
    switch (row.finish) {
        case L::Finish::Invert_Blend: sprite->setBlend(engine::BlendFunc::invert()); break;
        case L::Finish::Mirrored: sprite->setFlipX(true); break;
        case L::Finish::Transparent: sprite->setOpacity(0); break;
        case L::Finish::Hidden: sprite->setVisible(false); break;
        case L::Finish::Shrunk: sprite->setScale(0.0f); break;
        case L::Finish::None: break;
    }
    return sprite;
}

// The order inside matters. The sprites come first because the labels are drawn over them and the
// animations run on them, and the placing comes last because it needs the ailment sprites to
// exist.
void Hospital_View::Injury_Create_For_All_Button() {
    // Walks the table in order and fills every slot of each member, so the pointers used further
    // down are set from here on.
    for (const Made_Sprite& made : kMade_Sprites)
        for (std::size_t copy = 0; copy < made.copies; ++copy) made.kept(*this, copy) = Make_Sprite(made.row, copy);

    // The two readings' labels, each drawn above its tool (the heartbeat's shares the monitor's z, after it).
    const auto label = [this](const char* font, float size, engine::Color3B colour, L::Point at, int z) {
        engine::Label* text = addChild(engine::Label::create("00", font, size), z);
        text->setColor(colour);
        text->setPosition(At(at));
        text->setScale(Scale_X, Scale_Y);
        return text;
    };
    Heartbeat_Label = label("LiquidCrystal-Bold", L::Heartbeat_Label_Size, {255, 255, 255}, L::Heartbeat_Label_Rest,
                            L::Heartbeat_Label_Z);
    Thermometer_Label = label("Calculator", L::Thermometer_Label_Size, {0, 0, 0}, L::Thermometer_Label_Rest,
                              L::Thermometer_Label_Z);
    Thermometer_Label->setRotation(L::Thermometer_Label_Rotation);

    // The frame animations: the monitor's screen loops from the start; the spark runs once at creation.
    Monitor = Make_Looping_Frames(Frame_Names("Tv_Screen%d_Anim.png", 1, L::Monitor_Frames), L::Monitor_Frame_Time,
                                  L::Monitor_Rest);
    // Runs on the sprite made by the table loop above, so it cannot be moved before that loop.
    Monitor_Sprite->runAction(*Monitor.Forever);
    {
        engine::Animation light;
        light.delayPerFrame = L::Shock_Light_Frame_Time;
        // The frames come from a list of numbers and not from a range, so the sequence may skip or
        // repeat pictures.
        for (int k : L::Shock_Light_Frames) light.frames.push_back(Numbered("Shock_Electric_Light%d.png", k));
        Shock_Light_Animation = std::make_shared<const engine::Animation>(std::move(light));
    }
    Shock_Light_Animate = engine::Animate::make(Shock_Light_Animation);
    Shock_Light_Sprite->runAction(*Shock_Light_Animate);
    Energy_Fill_Animation = Frames("Energy_Bottle%d_Animation.png", 1, L::Energy_Fill_Frames, L::Energy_Fill_Frame_Time);
    // Only prepared here: unlike the spark above, the filling of the bottle and the taking of
    // blood are not started at creation.
    Energy_Fill_Animate = engine::Animate::make(Energy_Fill_Animation);
    TakeBlood_Animation =
        Frames("TakeBlood%d_Animation.png", L::TakeBlood_First_Frame, L::TakeBlood_Last_Frame, L::TakeBlood_Frame_Time);
    TakeBlood_Animate = engine::Animate::make(TakeBlood_Animation);

    // The checklist card: closed (scale 0) until the note button opens it.
    Note_Bg_Sprite = Add_Parked_Sprite("Note_Bg.png", L::Note_Z);
    Note_Bg_Sprite->setScale(0.0f);
    // The handler captures this room, so the button must not outlive it. Both the item and its
    // menu are kept, since the item is what gets scaled and the menu is a separate node.
    const auto close = Add_Panel("close.png", [this](engine::MenuItem&) { PatientDesiesNote_Close_Action(); },
                                 L::Note_Close_Button, L::Note_Z);
    Note_Close_Btn = close.item;
    Note_Close_Btn->setScale(0.0f);
    Note_Close_Btn_Menu = close.menu;
    for (int m = 0; m < Note_Mark_Count; ++m) {
        // The marks share the card's z and are added after it, so they are drawn on top of it.
        // They start at scale 0 like the card and must be opened along with it.
        engine::Sprite* mark = Add_Sprite("Note_Right_UnMark.png", L::Note_Marks[static_cast<std::size_t>(m)].at, L::Note_Z);
        mark->setScale(0.0f);
        Note_Mark_Sprite[static_cast<std::size_t>(m)] = mark;
    }

    // Needs every sprite above, since it moves them through their members without testing for
    // null.
    Injury_Position_For_All_Character();
}

void Hospital_View::Injury_Position_For_All_Character() {
    const auto* splinters = Row_Of(L::Splinters);
    const auto* wounds = Row_Of(L::Wounds);
    const L::Face_Ailments_Row* face = Row_Of(L::Face_Ailments);
    // Either all the ailments are placed or none: a patient number without a row in one of the
    // tables leaves each of them where it was created.
    if (!splinters || !wounds || !face) return;
    for (int i = 0; i < Splinter_Count; ++i)
        Splinter_Sprite[static_cast<std::size_t>(i)]->setPosition(At((*splinters)[static_cast<std::size_t>(i)]));
    for (int i = 0; i < Wound_Count; ++i)
        Wound_Sprite[static_cast<std::size_t>(i)]->setPosition(At((*wounds)[static_cast<std::size_t>(i)]));

    // Both eyes are set explicitly because they come from the same layout row and start out alike.
    Right_Eye_Injury_Sprite->setFlipX(true);
    Left_Eye_Injury_Sprite->setFlipX(false);
    Left_Eye_Injury_Sprite->setPosition(At(face->left_eye_injury));
    Right_Eye_Injury_Sprite->setPosition(At(face->right_eye_injury));

    // The lowest bit of the random number picks the hand: 6 gives side 0 and 7 gives side 1. The
    // choice is kept in a member, and every new call draws again.
    Hand_Cut_Side = static_cast<int>(engine::random().next() & 1u);
    const auto side = static_cast<std::size_t>(Hand_Cut_Side);
    Hand_Cut_Sprite->setFlipX(Hand_Cut_Side == 1);
    Hand_Cut_Sprite->setPosition(At(face->hand_cut[side]));
    // The plaster uses the same side and mirroring as the cut; if the two differed, it would
    // appear on the other hand.
    Hand_Plaster_Sprite->setFlipX(Hand_Cut_Side == 1);
    Hand_Plaster_Sprite->setPosition(At(face->hand_plaster[side]));
    // The plaster is put in place at once but stays hidden, so showing it later needs no position.
    // A repeated call hides it again.
    Hand_Plaster_Sprite->setVisible(false);

    Nose_Drop_Sprite->setPosition(At(face->nose_drop));
}

// ---------------------------------------------------------------------------------------------------
// Hints

engine::Sprite* Hospital_View::Add_Hint(const char* image, int z) {
    // The hint is transparent but still visible to the engine, which is why revealing it depends
    // on the opacity.
    engine::Sprite* hint = Add_Parked_Sprite(image, z);
    hint->setOpacity(0);
    return hint;
}

void Hospital_View::Notification_Create_For_All_Button() {
    const float mean = Mean_Scale();
    // A target hint pulses without end between an enlarged size and its normal one. The way back
    // gives both axes separately, so the picture returns to the stretch of the screen and not to
    // an even scale.
    const auto target = [&](const char* image) {
        engine::Sprite* hint = Add_Hint(image, L::Target_Hint_Z);
        hint->runAction(*engine::RepeatForever::make(
            engine::Sequence::make(engine::ScaleTo::make(L::Target_Pulse_Time, L::Target_Pulse_Scale * mean),
                                   engine::ScaleTo::make(L::Target_Pulse_Time, Scale_X, Scale_Y))));
        return hint;
    };
    // Circles run the other way round: the first leg goes to the normal size and the second to the
    // breathing size.
    const auto circle = [&] {
        engine::Sprite* hint = Add_Hint("Circle_Notification.png", L::Circle_Hint_Z);
        hint->runAction(*engine::RepeatForever::make(
            engine::Sequence::make(engine::ScaleTo::make(L::Circle_Breathe_Time, Scale_X, Scale_Y),
                                   engine::ScaleTo::make(L::Circle_Breathe_Time, L::Circle_Breathe_Scale * mean))));
        return hint;
    };
    const auto arrow = [this] { return Add_Hint("Arrow_Notification.png", L::Arrow_Hint_Z); };

    HeartBeat_Target_Hint = target("HeartBeatChecker.png");
    HeartBeat_Arrow_Hint = arrow();
    BloodPressure_Target_Hint = target("BloodPressureChecker.png");
    BloodPressure_Arrow_Hint = arrow();
    // Shock has two hints of each kind, made in pairs. All_Hints lists them in the same
    // alternating order.
    for (std::size_t k = 0; k < 2; ++k) {
        Shock_Circle_Hint[k] = circle();
        Shock_Arrow_Hint[k] = arrow();
    }
    Energy_Circle_Hint = circle();
    Energy_Arrow_Hint = arrow();
    Mouth_Circle_Hint = circle();
    Mouth_Arrow_Hint = arrow();
    for (engine::Sprite*& hint : Splinter_Arrow_Hint) hint = arrow();
    TakeBlood_Circle_Hint = circle();
    TakeBlood_Arrow_Hint = arrow();
    for (engine::Sprite*& hint : Wound_Arrow_Hint) hint = arrow();
    for (engine::Sprite*& hint : Eye_Arrow_Hint) hint = arrow();
    Injection_Circle_Hint = circle();
    Injection_Arrow_Hint = arrow();
    Hand_Cut_Arrow_Hint = arrow();

    // Runs last because it moves the hints made above. The arrows also point at splinters, wounds
    // and the hand cut, so Injury_Create_For_All_Button has to come before this method; otherwise
    // those arrows are placed around the parked point.
    Notification_Position_For_All_Character();
}

// Gathers the hints in the order they are created. A hint added to the class must be added here as
// well, or code that works through this list will miss it. The list holds plain pointers and owns
// nothing.
std::vector<engine::Sprite*> Hospital_View::All_Hints() const {
    std::vector<engine::Sprite*> hints{HeartBeat_Target_Hint, HeartBeat_Arrow_Hint, BloodPressure_Target_Hint,
                                       BloodPressure_Arrow_Hint};
    for (std::size_t k = 0; k < 2; ++k) {
        hints.push_back(Shock_Circle_Hint[k]);
        hints.push_back(Shock_Arrow_Hint[k]);
    }
    hints.insert(hints.end(), {Energy_Circle_Hint, Energy_Arrow_Hint, Mouth_Circle_Hint, Mouth_Arrow_Hint});
    hints.insert(hints.end(), Splinter_Arrow_Hint.begin(), Splinter_Arrow_Hint.end());
    hints.insert(hints.end(), {TakeBlood_Circle_Hint, TakeBlood_Arrow_Hint});
    hints.insert(hints.end(), Wound_Arrow_Hint.begin(), Wound_Arrow_Hint.end());
    hints.insert(hints.end(), Eye_Arrow_Hint.begin(), Eye_Arrow_Hint.end());
    hints.insert(hints.end(), {Injection_Circle_Hint, Injection_Arrow_Hint, Hand_Cut_Arrow_Hint});
    return hints;
}

void Hospital_View::Show_Target(engine::Node& hint) {
    // Both are needed: a hint is created at opacity 0, and something else may have made it
    // invisible.
    hint.setVisible(true);
    hint.setOpacity(255);
}

void Hospital_View::Flash_Arrow(engine::Node& arrow) {
    arrow.setVisible(true);
    arrow.setOpacity(255);
    // Stops only the earlier fade, so the endless bobbing of the arrow goes on. If the old fade
    // kept running, it would pull the opacity down during the new flash.
    arrow.stopActionByTag(kArrowFadeTag);
    // When the fade ends the arrow is at opacity 0 but still visible and moving, ready for the
    // next flash.
    auto fade = engine::FadeOut::make(L::Arrow_Flash_Fade);
    fade->setTag(kArrowFadeTag);
    arrow.runAction(*fade);
}

// The position in this array is the target's number. It must match the order of the points in
// Hint_Targets and the hint number in each arrow row, so reordering it sends hints and arrows to
// the wrong places.
std::array<engine::Sprite*, L::Hint_Target_Count> Hospital_View::Hint_Target_Sprites() const {
    return {HeartBeat_Target_Hint, BloodPressure_Target_Hint, Shock_Circle_Hint[0], Shock_Circle_Hint[1],
            Energy_Circle_Hint,    Mouth_Circle_Hint,         TakeBlood_Circle_Hint, Injection_Circle_Hint};
}

// The row is the patient number less one, 0 to 3, and is not checked here. Each row must hold a
// point for every target.
void Hospital_View::Place_Hint_Targets(int row) {
    const auto& points = L::Hint_Targets[static_cast<std::size_t>(row)];
    const auto targets = Hint_Target_Sprites();
    for (std::size_t t = 0; t < targets.size(); ++t) targets[t]->setPosition(At(points[t]));
}

// These four differ only in the row they pass; Notification_Position_For_All_Character picks one
// by patient number.
void Hospital_View::Boy1_Notification_Create_Action() { Place_Hint_Targets(0); }
void Hospital_View::Boy2_Notification_Create_Action() { Place_Hint_Targets(1); }
void Hospital_View::Girl_Notification_Create_Action() { Place_Hint_Targets(2); }
void Hospital_View::Santa_Notification_Create_Action() { Place_Hint_Targets(3); }

engine::Vec2 Hospital_View::Arrow_Target_Point(const L::Arrow_Row& row, int index) const {
    // A missing node gives the parked point, so an arrow without a target is kept out of the way
    // instead of reading through null.
    const auto at = [](const engine::Node* node) { return node ? node->position() : kParked; };
    switch (row.target) {
        // The index matters only for splinters and wounds, where each copy has its own arrow. The
        // other targets ignore it.
        case L::Arrow_Target::Splinter: return at(Splinter_Sprite[static_cast<std::size_t>(index)]);
        case L::Arrow_Target::Wound: return at(Wound_Sprite[static_cast<std::size_t>(index)]);
        case L::Arrow_Target::Left_Eyeball: return at(Left_Eyeball_Sprite);
        case L::Arrow_Target::Right_Eyeball: return at(Right_Eyeball_Sprite);
        case L::Arrow_Target::Hand_Cut: return at(Hand_Cut_Sprite);
        case L::Arrow_Target::Hint: break;
    }
    // Reads where the target hint stands at this moment, so Place_Hint_Targets must already have
    // run.
    return at(Hint_Target_Sprites()[static_cast<std::size_t>(row.hint)]);
}

void Hospital_View::Place_Arrow(engine::Sprite& arrow, engine::Vec2 target, const L::Arrow_Row& row) {
    // Horizontal offsets are screen units scaled by the window's width or height over 1024, as the rows
    // say; vertical offsets are design units.
    float x_unit = 1.0f;
    if (row.x_unit == L::Arrow_Unit::Width_1024) x_unit = Win_Size.width / 1024.0f;
    if (row.x_unit == L::Arrow_Unit::Height_1024) x_unit = Win_Size.height / 1024.0f;
    const auto offset = [&](L::Point p) { return engine::Vec2{target.x + p.x * x_unit, target.y + p.y * Scale_Y}; };
    arrow.setPosition(offset(row.rest));
    arrow.setRotation(row.rotation);
    // Both ends of the swing are fixed points worked out now, so an arrow does not follow a target
    // that moves later. Each call adds another endless action; to place an arrow again, stop the
    // old one first, or the two will both move it.
    arrow.runAction(*engine::RepeatForever::make(engine::Sequence::make(
        engine::MoveTo::make(L::Arrow_Bob_Time, offset(row.swing)), engine::MoveTo::make(L::Arrow_Bob_Time, offset(row.rest)))));
}

void Hospital_View::Notification_Position_For_All_Character() {
    // The targets go first because several arrows take their position from them. For any other
    // patient number the targets stay parked, and the arrows that depend on them are placed around
    // that point.
    switch (Patient_Selection_Global) {
        case 1: Boy1_Notification_Create_Action(); break;
        case 2: Boy2_Notification_Create_Action(); break;
        case 3: Girl_Notification_Create_Action(); break;
        case 4: Santa_Notification_Create_Action(); break;
        default: break;
    }
    // An arrow that has not been created is skipped, so the calls below need no test of their own.
    const auto place = [this](engine::Sprite* arrow, const L::Arrow_Row& row, int index) {
        if (arrow) Place_Arrow(*arrow, Arrow_Target_Point(row, index), row);
    };
    place(HeartBeat_Arrow_Hint, L::HeartBeat_Arrow, 0);
    place(BloodPressure_Arrow_Hint, L::BloodPressure_Arrow, 0);
    for (int k = 0; k < 2; ++k) place(Shock_Arrow_Hint[static_cast<std::size_t>(k)], L::Shock_Arrows[static_cast<std::size_t>(k)], 0);
    place(Energy_Arrow_Hint, L::Energy_Arrow, 0);
    place(Mouth_Arrow_Hint, L::Mouth_Arrow, 0);
    // Arrow i belongs to splinter i: all share one row of offsets and differ only in the sprite
    // they point at. The wounds below work the same way.
    for (int i = 0; i < Splinter_Count; ++i) place(Splinter_Arrow_Hint[static_cast<std::size_t>(i)], L::Splinter_Arrow, i);
    place(TakeBlood_Arrow_Hint, L::TakeBlood_Arrow, 0);
    for (int i = 0; i < Wound_Count; ++i) place(Wound_Arrow_Hint[static_cast<std::size_t>(i)], L::Wound_Arrow, i);
    // Eye arrows need the patient's eyeballs.
    if (Left_Eyeball_Sprite && Right_Eyeball_Sprite)
        for (int k = 0; k < 2; ++k) place(Eye_Arrow_Hint[static_cast<std::size_t>(k)], L::Eye_Arrows[static_cast<std::size_t>(k)], 0);
    place(Injection_Arrow_Hint, L::Injection_Arrow, 0);
    // Follows the side drawn in Injury_Position_For_All_Character, since it reads the cut's
    // current position. If the side is drawn again, this arrow has to be placed again.
    place(Hand_Cut_Arrow_Hint, L::Hand_Cut_Arrow, 0);
}
