// The patient's faces, the due sounds, the four timed completions and the once-a-second progress tick
// that heals wounds and the cut, keeps the checklist and ends the level.

#include <algorithm>
#include <cstdio>

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "engine/core/random.h"
#include "game/rooms/hospital/Hospital_View.h"
#include "game/shell/Globals.h"

namespace L = Hospital_Layout;

namespace {
const char* Patient_Prefix() {
    const int patient = Patient_Selection_Global;
    if (patient < 1 || patient > L::Patient_Count) return "";
    return L::Patients[static_cast<std::size_t>(patient - 1)].prefix;
}

// The opacity a heal step table gives at `count`, or -1 when the count is not a step.
int Step_Opacity(const auto& steps, int count) {
    for (const L::Heal_Step& step : steps)
        if (step.count == count) return step.opacity;
    return -1;
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Expressions

void Hospital_View::Set_Expression(L::Expression expression) {
    Normal_Expression_On = expression == L::Normal;
    Happy_Expression_On = expression == L::Happy;
    Sad_Expression_On = expression == L::Sad;
    Medicine_Expression_On = expression == L::Medicine;
    RemoveSplinters_Expression_On = expression == L::RemoveSplinters;
    if (!Face_Sprite) return;
    Face_Sprite->stopAllActions();
    char image[64];
    std::snprintf(image, sizeof image, "%s_%s_Face.png", Patient_Prefix(),
                  L::Expression_Kinds[static_cast<std::size_t>(expression)]);
    Face = Make_Looping_Frames({image, image}, L::Expression_Frame_Time);
    Face_Sprite->runAction(*Face.Forever);
}

void Hospital_View::Normal_Expression() { Set_Expression(L::Normal); }
void Hospital_View::Happy_Expression() { Set_Expression(L::Happy); }
void Hospital_View::Sad_Expression() { Set_Expression(L::Sad); }
void Hospital_View::Medicine_Expression() { Set_Expression(L::Medicine); }
void Hospital_View::RemoveSplinters_Expression() { Set_Expression(L::RemoveSplinters); }

void Hospital_View::Animation_Control() {
    if (!Normal_Expression_On) Normal_Expression();
}

// ---------------------------------------------------------------------------------------------------
// Due sounds

void Hospital_View::Sound_Effect_Play_Action() {
    for (Pending_Sound sound : L::Pending_Sound_Order) {
        if (!Sound_Pending[sound]) continue;
        const L::Pending_Sound_Row& row = L::Pending_Sounds[sound];
        const unsigned id = engine::audio().playEffect(row.file, row.looped);
        if (row.looped) Looping_Effects.push_back(id);
        Sound_Pending[sound] = false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Timed completions

void Hospital_View::Mark_Treatment_Done(Treatment treatment) {
    Treatment_Done[treatment] = true;
    const int mark = L::Note_Mark_Of(treatment);
    if (mark >= 0) Note_Mark_Sprite[static_cast<std::size_t>(mark)]->setImage("Note_Right_Mark.png");
}

namespace {
// The treatment's completion effect, in place of the one it may still have in the room (a plist of an
// overlay may never end); it leaves the room by itself once it is over.
engine::ParticleSystem* Add_Completion_Particles(Hospital_View& room, Treatment treatment, const char* plist,
                                                 engine::Vec2 at) {
    if (engine::ParticleSystem* previous = room.Completion_Effect[treatment]) room.removeChild(previous);
    engine::ParticleSystem* particles = room.addChild(engine::ParticleSystem::create(plist), L::Completion_Particle_Z);
    particles->setScale(room.Scale_X, room.Scale_Y);
    particles->setPosition(at);
    particles->setAutoRemoveOnFinish(true);
    room.Completion_Effect[treatment] = particles;
    return particles;
}

// While `count` has not passed `last`: a reading of base plus a random step below `spread` on the label, and
// the count one up. False once the readings are over.
bool Next_Reading(engine::Label& label, int& count, int last, int base, int spread) {
    if (count > last) return false;
    label.setText(std::to_string(base + static_cast<int>(engine::random().below(spread))));
    ++count;
    return true;
}
}  // namespace

void Hospital_View::Display_Hearbeat_Count() {
    if (Next_Reading(*Heartbeat_Label, Heartbeat_Count, L::Heartbeat_Last_Reading, L::Heartbeat_Base, L::Heartbeat_Spread))
        return;
    Happy_Expression();
    Heartbeat_Particle = Add_Completion_Particles(*this, L::Heartbeat_Check, "Heart_Beat_Check_Particals.plist", At(L::Heartbeat_Particle_At));
    unschedule(Heartbeat_Key);
    Mark_Treatment_Done(L::Heartbeat_Check);
}

void Hospital_View::Thermometer_Display() {
    if (Next_Reading(*Thermometer_Label, Thermometer_Count, L::Thermometer_Last_Reading, L::Thermometer_Base,
                     L::Thermometer_Spread))
        return;
    Happy_Expression();
    Thermometer_Btn_Menu->setVisible(true);
    Effect_Particle = Add_Completion_Particles(*this, L::Fever_Check, "Thermometer_Particals.plist", At(L::Thermometer_Particle_At));
    unschedule(Thermometer_Key);
    for (engine::Node* node : {static_cast<engine::Node*>(Thermometer_Sprite), static_cast<engine::Node*>(Thermometer_Label)}) {
        node->stopAllActions();
        node->runAction(*engine::Sequence::make(engine::Delay::make(L::Thermometer_Leave_Delay),
                                                engine::MoveTo::make(L::Thermometer_Leave_Time, kParked)));
    }
    Thermometer_Count = 0;
    Mark_Treatment_Done(L::Fever_Check);
}

void Hospital_View::TakeBlood_Complete() {
    Happy_Expression();
    TakeBlood_Btn_Menu->setVisible(true);
    Effect_Particle = Add_Completion_Particles(*this, L::Blood_Sample, "Thermometer_Particals.plist", At(L::TakeBlood_Particle_At));
    TakeBlood_Sprite->stopAllActions();
    TakeBlood_Sprite->runAction(*engine::Sequence::make(engine::Delay::make(L::TakeBlood_Leave_Delay),
                                                        engine::MoveTo::make(L::TakeBlood_Leave_Time, At(L::TakeBlood_Leave))));
    Mark_Treatment_Done(L::Blood_Sample);
}

void Hospital_View::Injection_Complete() {
    Happy_Expression();
    const engine::Vec2 circle = Injection_Circle_Hint->position();
    Effect_Particle = Add_Completion_Particles(*this, L::Injection_Shot, "Thermometer_Particals.plist",
                                               {circle.x, circle.y + L::Injection_Particle_Above * Scale_Y});
    Injection_Btn_Menu->setVisible(true);
    // The plunger's 3 s push ends in this very frame; stopped first, it cannot put the syringe back.
    for (engine::Sprite* part : {Injection_Push_Sprite, Injection_Needle_Sprite, Injection_ColorBack_Sprite,
                                 Injection_Color_Sprite, Injection_Emoji_Sprite, Injection_Tip_Sprite}) {
        part->stopAllActions();
        part->setPosition(kParked);
    }
    Mark_Treatment_Done(L::Injection_Shot);
}

// ---------------------------------------------------------------------------------------------------
// The progress tick

// What covers a healed ailment pulses between its scale and `peak` times the mean scale, for good.
void Hospital_View::Pulse_Healed(engine::Node& cover, float peak) {
    cover.runAction(*engine::RepeatForever::make(
        engine::Sequence::make(engine::ScaleTo::make(L::Healed_Pulse_Time, Scale_X, Scale_Y),
                               engine::ScaleTo::make(L::Healed_Pulse_Time, peak * Mean_Scale()))));
}

void Hospital_View::Injury_Remover_Counter() {
    if (std::all_of(Splinter_Removed.begin(), Splinter_Removed.end(), [](bool removed) { return removed; }))
        Mark_Treatment_Done(L::Splinter_Removal);

    // Each bandage piece on a wound adds one count a second; the heal steps set the wound's opacity.
    for (std::size_t i = 0; i < Wound_Sprite.size(); ++i) {
        engine::Sprite* wound = Wound_Sprite[i];
        int& count = Wound_Heal_Count[i];
        for (int tag = Next_Bandage_Tag - 1; tag >= L::First_Bandage_Tag; --tag) {
            engine::Sprite* piece = Bandage_Piece(tag);
            if (!piece || !Overlaps(*piece, *wound)) continue;
            ++count;
            if (count == L::Wound_Healed_Count) {
                wound->setOpacity(0);
                piece->stopAllActions();
                Pulse_Healed(*piece, L::Healed_Bandage_Pulse);
            }
        }
        if (count <= L::Wound_Healed_Count) {
            const int opacity = Step_Opacity(L::Wound_Heal_Steps, count);
            if (opacity >= 0) wound->setOpacity(static_cast<std::uint8_t>(opacity));
        }
    }
    if (std::all_of(Wound_Sprite.begin(), Wound_Sprite.end(), [](engine::Sprite* w) { return w->opacity() == 0; }))
        Mark_Treatment_Done(L::Wound_Bandage);

    if (Hand_Plaster_Sprite->isVisible() && Overlaps(*Hand_Cut_Sprite, *Hand_Plaster_Sprite)) {
        ++Hand_Plaster_Count;
        if (Hand_Plaster_Count == L::Plaster_Healed_Count) {
            Hand_Cut_Sprite->setOpacity(0);
            for (engine::Sprite* plaster : {Hand_Plaster_Sprite, Plaster_Emoji_Sprite})
                Pulse_Healed(*plaster, L::Healed_Plaster_Pulse);
        } else if (Hand_Plaster_Count < L::Plaster_Healed_Count) {
            const int opacity = Step_Opacity(L::Plaster_Heal_Steps, Hand_Plaster_Count);
            if (opacity >= 0) Hand_Cut_Sprite->setOpacity(static_cast<std::uint8_t>(opacity));
        }
    }
    if (Hand_Cut_Sprite->opacity() == 0) Mark_Treatment_Done(L::Hand_Cut_Plaster);
    if (Left_Eye_Injury_Sprite->opacity() == 0 && Right_Eye_Injury_Sprite->opacity() == 0)
        Mark_Treatment_Done(L::Eye_Drops);

    if (std::all_of(Treatment_Done.begin(), Treatment_Done.end(), [](bool done) { return done; })) {
        // A picker still open (the energy drip done last leaves its picker up) closes, or the popup would
        // be drawn under it. Nothing of the room runs on under the popup: this tick, the readings and the
        // completions stop.
        for (Colour_Picker* picker : {&Energy_Picker, &Bandage_Picker, &Injection_Picker, &Plaster_Picker})
            if (picker->Open) Close_Picker(*picker);
        unscheduleAll();
        stopAllActions();
        LVL_Complete_Create();
    }
}

void Hospital_View::LVL_Complete_Create() {
    Show_Level_Complete_Popup(Level_Complete_Variant::Hospital_View);
    setTouchEnabled(false);
    schedule(Level_Close_Key, [this](float) { LVL_Complete_Close(); }, L::Level_Close_After);
}
