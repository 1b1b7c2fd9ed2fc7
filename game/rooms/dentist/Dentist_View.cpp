// The dentist room and its shelf: the build in its fixed order (it decides the draw order of sprites that
// share a z), the tools and their resting places, and leaving.

#include "game/rooms/dentist/Dentist_View.h"

#include <cstdio>

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "engine/core/ease.h"
#include "game/shell/Globals.h"

namespace L = Dentist_Layout;

namespace {

// Pictures of each tool, by tool - 1 (slot 8 is empty): resting, in hand.
struct Tool_Images {
    const char* shelf;
    const char* held;
};
constexpr Tool_Images kToolImages[L::Tool_Slots] = {
    {"Tooth Brush1.png", "Tooth Brush2.png"},
    {"Germs Remover.png", "Germs Remover.png"},
    {"Green Mark Brush.png", "Green Mark Brush1.png"},
    {"Tooth_Cutter1.png", "Tooth_Cutter2.png"},
    {"Yellow_Mark_Remover.png", "Yellow_Mark_Remover.png"},
    {"Black Mark Drill.png", "Black Mark Drill.png"},
    {"Tooth Joiner.png", "Tooth Joiner.png"},
    {nullptr, nullptr},
    {"Water_Shower.png", "Water_Shower.png"},
    {"Water_Saver.png", "Water_Saver.png"},
};

// The hit sprite of each tool, by tool - 1 (slot 8 is empty).
constexpr engine::Sprite* Dentist_View::*kTips[L::Tool_Slots] = {
    &Dentist_View::Brush_Tip,   &Dentist_View::Germ_Remover_Tip,   &Dentist_View::Green_Brush_Tip,
    &Dentist_View::Cutter_Tip,  &Dentist_View::Yellow_Remover_Tip, &Dentist_View::Drill_Tip,
    &Dentist_View::Joiner_Tip,  nullptr,                           &Dentist_View::Shower_Tip,
    &Dentist_View::Saver_Tip,
};

}  // namespace

// The table holds pointers to members, so a tool number picks a field of this room, and the
// returned reference lets Build_Tool store the sprite through it. Only 1 to 7, 9 and 10 are valid:
// slot 8 has no member to point to.
engine::Sprite*& Dentist_View::Tip_Of(int tool) { return this->*kTips[tool - 1]; }

std::string Dentist_View::Numbered(const char* pattern, int n) {
    // The buffer holds 63 characters and the terminator, and a longer name would be cut there. The
    // pattern must have exactly one integer conversion, because n is the only argument.
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

std::string Dentist_View::Patient_Picture(const char* pattern) {
    return Numbered(pattern, static_cast<int>(Patient_Selection_Global));
}

bool Dentist_View::Meets(const engine::Sprite* a, const engine::Sprite* b) {
    // Parked sprites share one position, so without this test their boxes would overlap each other
    // and count as a hit.
    if (a->position() == kParked || b->position() == kParked) return false;
    return a->boundingBox().intersects(b->boundingBox());
}

// The row is found by its tool field and not by index, so the order of the layout table is free
// and the empty slot 8 needs no row.
const L::Tool_Row& Dentist_View::Tool_Row_Of(int tool) {
    for (const L::Tool_Row& row : L::Tools)
        if (row.tool == tool) return row;
    // The function returns a reference and has to refer to some row, so an unknown number gets the
    // first one instead of an error.
    return L::Tools[0];
}

engine::Sprite* Dentist_View::Add_Sprite(const std::string& image, Design_Point at, int z) {
    return Add_Scaled_Sprite(image, at, z);
}

engine::Sprite* Dentist_View::Add_Parked(const std::string& image, int z) {
    return Add_Parked_Sprite(image, z);
}

bool Dentist_View::init() {
    Begin_Room_Frame("Dentist_Play_Bg.png");
    // The same values as the member initialisers in the class; the gesture code relies on steps
    // that count from 1 and flags that start armed.
    Cutter_Stopped = Hint_Armed = Sound_Armed = true;
    Joiner_Step = Cry_State = Water_Level = 1;

    Hint_Sprite = Add_Sprite("Hint_Image2.png", L::Hint, L::Z_Shelf_Tools);
    Hint_Sprite->setVisible(false);
    Build_Face();
    Tongue_Sprite = Add_Sprite("Character_Tounge.png", L::Tongue, L::Z_Face);
    Build_XRay();
    Build_Mouth_Parts();

    // The shelf shares Z_Face with the body, the tongue and the mouth parts. It is added after
    // them, so it covers them wherever they overlap.
    Shelf_Sprite = Add_Sprite("Hospital_Play_Shelf.png", L::Shelf_Start, L::Z_Face);
    Shelf_Sprite->runAction(*engine::Sequence::make(
        engine::Delay::make(0.0),
        engine::EaseBounceOut::make(engine::MoveTo::make(L::Shelf_Slide, Point(L::Shelf_Place)))));

    Build_Teeth_Rows(Brown_Teeth_Up, Brown_Teeth_Down, "Brown_Teeth%d.png");
    Build_Teeth_Rows(White_Teeth_Up, White_Teeth_Down, "White_Teeth%d.png");
    // The white teeth stay in the scene at opacity 0, so showing one takes an opacity change and
    // no new sprite. Both loops need the rows filled first, as the arrays start out null.
    for (engine::Sprite* tooth : White_Teeth_Up) tooth->setOpacity(0);
    for (engine::Sprite* tooth : White_Teeth_Down) tooth->setOpacity(0);
    // Runs after the two loops above, so they cannot wipe out an opacity it sets.
    Draw_Clean_And_Decayed();

    // Tools and the marks they treat are built in turn. Moving a call changes which sprite is
    // drawn on top among those that share a z.
    Build_Tool(ToothBrush);
    Build_Tool(GermRemover);
    Build_Tool(GreenBrush);
    Build_Green_Marks();
    Build_Tool(ToothCutter);
    Build_Grab_Points();
    Build_Chooser();
    Build_Tool(YellowRemover);
    Build_Yellow_Marks();
    Build_Tool(Drill);
    Build_Black_Marks();
    Build_Tool(ToothJoiner);
    Build_Crack();
    Build_Water_Tools();
    Build_Germs();

    // The name is the key under which the timer can be unscheduled later, so it must stay the same
    // wherever it is used.
    schedule("tounge_animation", [this](float) { tounge_animation(); }, L::Tongue_Every);
    Schedule_Blink(L::Blink_Start);

    End_Room_Frame("Pavrelo_Dentist_View");
    return true;
}

void Dentist_View::Build_Face() {
    Body_Sprite = Add_Sprite(Patient_Picture("Main_Character%d.png"), L::Body, L::Z_Face);
    // The eye parts are made parked because their places differ per patient; SetCharacterPosition
    // moves them at the end of this method and so must come after all four exist.
    Eyes_Open_Sprite = Add_Parked(Patient_Picture("Character%d_normal_eye1_ipad.png"), L::Z_Eyes);
    Left_Eyeball_Sprite = Add_Parked(Patient_Picture("Character%d_eyebal.png"), L::Z_Eyes);
    Right_Eyeball_Sprite = Add_Parked(Patient_Picture("Character%d_eyebal.png"), L::Z_Eyes);
    // Both eyeballs use one picture, and the right one is its mirror image.
    Right_Eyeball_Sprite->setFlipX(true);
    Eyelash_Sprite = Add_Parked(Patient_Picture("Character%d_Eyelash.png"), L::Z_Eyes);
    SetCharacterPosition();
}

void Dentist_View::SetCharacterPosition() {
    const int patient = Patient_Selection_Global;
    // Any other number leaves the eye parts parked and Char_Sprite null.
    if (patient < 1 || patient > 4) return;
    // Patient 4 gets no extra picture, so Char_Sprite stays null for that patient and its users
    // must allow for it. Each call for patients 1 to 3 adds a new sprite, so this is meant to run
    // once per build.
    if (patient <= 3) {
        Char_Sprite = Add_Sprite(Patient_Picture("Char%d_Dentist.png"), L::Body, L::Z_Picture);
    }
    const L::Eye_Row& eyes = L::Eyes[patient - 1];
    Eyes_Open_Sprite->setPosition(Point(eyes.open_eyes));
    Eyelash_Sprite->setPosition(Point(eyes.eyelash));
    Left_Eyeball_Sprite->setPosition(Point(eyes.left_eyeball));
    Right_Eyeball_Sprite->setPosition(Point(eyes.right_eyeball));
}

void Dentist_View::Build_XRay() {
    XRay_Blend_Sprite = Add_Sprite("111111111.png", L::XRay_Home, L::Z_XRay);
    XRay_Blend_Sprite->setOpacity(255);
    // The lens inverts whatever was drawn beneath it, so it has to lie above the face and teeth to
    // have an effect. The frame is added second at the same z and is therefore drawn over the
    // inverted area.
    XRay_Blend_Sprite->setBlend(engine::BlendFunc::invert());
    XRay_Frame_Sprite = Add_Sprite("xrayimage.png", L::XRay_Home, L::Z_XRay);
    XRay_Frame_Sprite->setAnchor({L::XRay_Frame_Anchor.x, L::XRay_Frame_Anchor.y});
    // One factor for both axes keeps the lens and its frame in proportion on any screen shape, and
    // the same factor keeps them fitted to each other.
    XRay_Blend_Sprite->setScale(L::XRay_Scale * Mean_Scale());
    XRay_Frame_Sprite->setScale(L::XRay_Scale * Mean_Scale());
}

void Dentist_View::Build_Mouth_Parts() {
    Water_Sprite = Add_Sprite("water_ani1.png", L::Water, L::Z_Face);
    Teeth_Frame_Sprite = Add_Sprite("Character_Teeth_Frame.png", L::Teeth_Frame, L::Z_Face);
    Tongue_Loop_Sprite = Add_Sprite("Tounge1.png", L::Tongue_Loop, L::Z_Face);
    engine::Animation loop;
    loop.delayPerFrame = L::Tongue_Loop_Frame_Time;
    // Frame numbers start at 1 and include the last one. The sprite was created with frame 1, so
    // the loop starts without a jump.
    for (int k = 1; k <= L::Tongue_Loop_Frames; ++k) loop.frames.push_back("Tounge" + std::to_string(k) + ".png");
    Tongue_Loop_Sprite->runAction(
        *engine::RepeatForever::make(engine::Animate::make(std::make_shared<const engine::Animation>(std::move(loop)))));
}

// Makes three sprites per tool: the one on the shelf, the one in the hand and an invisible tip
// whose box is used for hit tests. All are filed under tool - 1, so tool 3 is at index 2.
void Dentist_View::Build_Tool(int tool) {
    const L::Tool_Row& row = Tool_Row_Of(tool);
    const Tool_Images& images = kToolImages[tool - 1];
    // The start point already has the final x, so the slide is purely vertical. The delay from the
    // row lets each tool arrive at its own time.
    engine::Sprite* shelf = Add_Sprite(images.shelf, {row.place.x, L::Tool_Start_Y}, L::Z_Shelf_Tools);
    shelf->runAction(*engine::Sequence::make(
        engine::Delay::make(row.delay),
        engine::EaseBounceOut::make(engine::MoveTo::make(L::Tool_Slide, Point(row.place)))));
    Shelf_Tool[tool - 1] = shelf;

    engine::Sprite* held = Add_Parked(images.held, L::Z_Held_Tools);
    held->setVisible(false);
    // The anchor decides which point of the picture sits at the sprite's position, and the
    // rotation turns around it. Changing it shifts the drawn tool against its tip.
    held->setAnchor({row.held_anchor.x, row.held_anchor.y});
    held->setRotation(row.held_rotation);
    Held_Tool[tool - 1] = held;
    if (tool == ToothCutter) {
        engine::Animation cutter;
        cutter.frames = {"Tooth_Cutter1.png", "Tooth_Cutter2.png"};
        cutter.delayPerFrame = L::Cutter_Frame_Time;
        Cutter_Animation = std::make_shared<const engine::Animation>(std::move(cutter));
        // The cutter is the one tool with a moving picture in hand. The animation is also kept in
        // a member, so it can be used again after this action is gone.
        held->runAction(*engine::RepeatForever::make(engine::Animate::make(Cutter_Animation)));
    }

    engine::Sprite* tip = Add_Parked("black-dot.png", L::Z_Hidden);
    tip->setVisible(false);
    if (tool == ToothCutter) {
        // The cutter's tip is widened and flattened instead of scaled evenly: with all scales at 1
        // it is 1 + Cutter_Tip_Add_X wide and 1 - Cutter_Tip_Sub_Y high. For the other tools a
        // tip_scale of 0 or less keeps the scale the sprite was created with.
        tip->setScale(Scale_X + L::Cutter_Tip_Add_X * Mean_Scale(), Scale_Y - L::Cutter_Tip_Sub_Y * Mean_Scale());
    } else if (row.tip_scale > 0) {
        tip->setScale(row.tip_scale * Mean_Scale());
    }
    Tip_Of(tool) = tip;
}

void Dentist_View::Build_Chooser() {
    Replacement_Bg_Sprite = Add_Sprite("Extra_Teeth_Display_Background.png", L::Chooser_Bg, L::Z_Chooser_Bg);
    Replacement_Bg_Sprite->setVisible(false);
    // The choices are numbered from 1 in the file names and from 0 in the array. They are both
    // parked and hidden, so they cannot be hit before the chooser is opened.
    for (int k = 1; k <= L::Replacement_Count; ++k) {
        engine::Sprite* choice = Add_Parked("Extra_Teeth_Display" + std::to_string(k) + ".png", L::Z_Chooser);
        choice->setVisible(false);
        Replacement_Teeth[k - 1] = choice;
    }
}

void Dentist_View::Build_Water_Tools() {
    // The water tools rest at the screen edges from the start: no slide.
    const auto rest = [this](int tool) {
        const L::Tool_Row& row = Tool_Row_Of(tool);
        engine::Sprite* shelf = Add_Sprite(kToolImages[tool - 1].shelf, row.place, L::Z_Shelf_Tools);
        // Only the resting picture takes the row's rotation; the held one is left unturned here.
        shelf->setRotation(row.rotation);
        Shelf_Tool[tool - 1] = shelf;
        engine::Sprite* held = Add_Parked(kToolImages[tool - 1].held, L::Z_Held_Tools);
        held->setVisible(false);
        held->setAnchor({row.held_anchor.x, row.held_anchor.y});
        Held_Tool[tool - 1] = held;
    };
    const auto tip = [this](int tool) {
        engine::Sprite* sprite = Add_Parked("black-dot.png", L::Z_Hidden);
        sprite->setVisible(false);
        // The scale is applied without the test that Build_Tool makes, so the row of a water tool
        // must have a positive tip_scale or its tip has no box to hit with.
        sprite->setScale(Tool_Row_Of(tool).tip_scale * Mean_Scale());
        return sprite;
    };

    rest(WaterShower);
    Shower_Hit_Area = Add_Sprite("Color_Bottle_Color.png", L::Shower_Hit_Area, L::Z_Hidden);
    Shower_Hit_Area->setVisible(false);
    Shower_Tip = tip(WaterShower);

    engine::ParticleConfig spray = engine::ParticleConfig::galaxy();
    // Room for 2000 particles at the preset's own pace, then the short life that keeps the spray at the
    // nozzle.
    spray.maxParticles = L::Spray_Particles;
    // The rate must be worked out before life is shortened. With a preset life of 4 seconds, 2000
    // particles give 500 a second, and a new life of half a second then keeps about 250 in the
    // air. With the two lines swapped the rate would be 4000 a second.
    spray.emissionRate = static_cast<float>(spray.maxParticles) / spray.life;
    spray.life = L::Spray_Life;
    spray.texture = "waterdrop11_ipad.png";
    // The preset's warm glow would tint the drops gold: water stays water-coloured.
    spray.startColor = {0.75f, 0.9f, 1.0f, 0.9f};
    spray.startColorVar = {0.05f, 0.05f, 0.0f, 0.1f};
    spray.endColor = {0.45f, 0.7f, 1.0f, 0.0f};
    spray.endColorVar = {0.0f, 0.0f, 0.0f, 0.0f};
    Water_Particles = addChild(std::make_unique<engine::ParticleSystem>(std::move(spray)), L::Z_Held_Tools);
    Water_Particles->setPosition(kParked);
    Water_Particles->setScale(L::Spray_Scale * Mean_Scale());

    rest(WaterSaver);
    Saver_Tip = tip(WaterSaver);
    Saver_Hit_Area = Add_Sprite("Color_Bottle_Color.png", L::Saver_Hit_Area, L::Z_Hidden);
    Saver_Hit_Area->setRotation(L::Saver_Hit_Area_Rotation);
    Saver_Hit_Area->setVisible(false);
}

void Dentist_View::onExit() {
    // A finger may still be down with a tool sound looping (the back key, or the leave button pressed by a
    // second finger): the loops end with the room. One-shot effects, the leave click among them, play on.
    for (unsigned id : Looping_Effects) engine::audio().stopEffect(id);
    // The ids are dead once stopped. Dropping them keeps a later exit from stopping an effect that
    // may have been given the same id.
    Looping_Effects.clear();
    unscheduleAll();
    Room_Layer::onExit();
}

void Dentist_View::Play_Looping(const std::string& file) {
    // The id is recorded so that onExit can end this loop without touching the one-shot effects.
    Looping_Effects.push_back(engine::audio().playEffect(file, true));
}

void Dentist_View::Stop_All_Effects() {
    // Unlike onExit this silences one-shot effects too, and the recorded ids no longer refer to
    // anything that plays.
    engine::audio().stopAllEffects();
    Looping_Effects.clear();
}
