// The four colour pickers: the energy drip's drink, the bandage, the injection's medicine and the plaster.
// They share one shape (a backdrop, a close button and a grid of thumbnails) and one life cycle, and
// differ in their thumbnails and in what a choice changes.

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/audio.h"
#include "game/rooms/hospital/Hospital_View.h"

namespace L = Hospital_Layout;

namespace {
// One image item alone in a panel, added to the room at the picker's z and parked.
MenuPanel* Add_Picker_Panel(Hospital_View& room, const std::string& image, engine::MenuItem::Callback on_press,
                            engine::MenuItemImage*& item_out) {
    // The panel is what gets placed or parked and the item inside it is what gets scaled, so the
    // caller needs both: the panel is returned and the item comes back through item_out.
    const Menu_Item<MenuPanel> added = room.Add_Menu_Item<MenuPanel>(image, image, std::move(on_press), {}, L::Picker_Z);
    added.menu->setPosition(kParked);
    item_out = added.item;
    return added.menu;
}
}  // namespace

// Builds one picker from its row in L::Pickers and leaves it hidden. The two member pointers are
// the picker's own select and close handlers, which do its particular work and then call the
// shared Close_Picker.
void Hospital_View::Create_Picker(Colour_Picker& picker, L::Picker_Kind kind, void (Hospital_View::*select)(engine::MenuItem&),
                                  void (Hospital_View::*close)()) {
    const L::Picker_Row& row = L::Pickers[static_cast<std::size_t>(kind)];
    // Tags run on from first_tag in the order the thumbnails are made. Thumbnail_Number relies on
    // this to turn a tapped item back into its number, so nothing else may take a tag from this
    // counter during the loop.
    picker.Next_Tag = row.first_tag;
    // The backdrop gets an empty callback: it has no handler of its own to run on a tap.
    picker.Bg_Menu = Add_Picker_Panel(*this, "Color_Selection.png", {}, picker.Bg_Item);
    picker.Bg_Item->setScale(Scale_X, Scale_Y);
    // The button calls the picker's own close handler and not Close_Picker, because closing also
    // plays sounds and, for some tools, starts an animation or brings the shelf button back.
    picker.Close_Menu = Add_Picker_Panel(*this, "close.png", [this, close](engine::MenuItem&) { (this->*close)(); },
                                         picker.Close_Item);
    // Scale zero is the hidden state; Open_Picker grows the button from here and Close_Picker
    // shrinks it back.
    picker.Close_Item->setScale(0.0f);
    // Counting starts at 1 because the image names and grid places are numbered from 1. The colour
    // tables start at 0, so the select handlers subtract one.
    for (int n = 1; n <= row.thumbnails; ++n) {
        engine::MenuItemImage* item = nullptr;
        MenuPanel* panel = Add_Picker_Panel(*this, Numbered(row.thumbnail_image, n),
                                            [this, select](engine::MenuItem& tapped) { (this->*select)(tapped); }, item);
        item->setScale(0.0f);
        item->setTag(picker.Next_Tag++);
        // Replaces the parked position at once. From here on a thumbnail stays at its grid place
        // for good and is hidden only by its zero scale, so opening and closing never move it.
        panel->setPosition(At(L::Picker_Thumbnail(row, n)));
        picker.Thumb_Items.push_back(item);
        picker.Thumb_Menus.push_back(panel);
    }
}

// Reverses the tagging done in Create_Picker. If first_tag were 50, the third thumbnail would
// carry tag 52, and 52 - 50 + 1 gives 3. The item must belong to the picker of the given kind, or
// the number falls outside that picker's images and colours.
int Hospital_View::Thumbnail_Number(L::Picker_Kind kind, const engine::MenuItem& item) {
    return item.tag() - L::Pickers[static_cast<std::size_t>(kind)].first_tag + 1;
}

// The opening shared by all four pickers. Open is set here and cleared in Close_Picker, and the
// select and close handlers do nothing unless it is set.
void Hospital_View::Open_Picker(Colour_Picker& picker) {
    picker.Open = true;
    picker.Bg_Menu->setPosition({Win_Size.width / 2.0f, Win_Size.height / 2.0f});
    Pop_In(*picker.Close_Item, L::Picker_Pop_Time, L::Picker_Settle_Time);
    picker.Close_Menu->setPosition(At(L::Picker_Close));

    // While the picker is up, the room's own touch handling is off, so a tap on a thumbnail does
    // not also act on the room. Close_Picker turns it on again.
    Set_Room_Touch(false);
    HideMenu();
    // The leave button lies under the backdrop; it must not take a touch meant for a thumbnail. It comes
    // back with the next touch end, as after every drag.
    if (Leave_Btn_Menu) Leave_Btn_Menu->setPosition({L::Out_Of_Reach.x, L::Out_Of_Reach.y});

    for (engine::MenuItemImage* item : picker.Thumb_Items) Pop_In(*item, L::Picker_Pop_Time, L::Picker_Settle_Time);
}

// The closing shared by all four pickers, also called directly by the progress tick when the level
// ends. The tool's own closing work is therefore not part of it.
void Hospital_View::Close_Picker(Colour_Picker& picker) {
    // Cleared first, since the thumbnails are still on screen while they shrink: a second tap in
    // that time finds Open false and is ignored.
    picker.Open = false;
    for (engine::MenuItemImage* item : picker.Thumb_Items) {
        // A pop-in may still be running if the choice was quick; left alone, it would fight the
        // shrink over the scale.
        item->stopAllActions();
        item->runAction(*engine::ScaleTo::make(L::Picker_Close_Time, 0.0f));
    }
    picker.Close_Item->stopAllActions();
    picker.Close_Item->runAction(*engine::ScaleTo::make(L::Picker_Close_Time, 0.0f));
    // The backdrop goes at once while the thumbnails and close button shrink away. The close panel
    // itself keeps its place, as its item ends at scale zero.
    picker.Bg_Menu->setPosition(kParked);

    Set_Room_Touch(true);
    // Brings back the shelf page that was showing, undoing the HideMenu of Open_Picker.
    Button_Display(Shelf_Page);
    Stop_All_Button_Action();
}

// ---------------------------------------------------------------------------------------------------
// Energy drip

void Hospital_View::EnergyBottleColorCreate() {
    Create_Picker(Energy_Picker, L::Energy_Picker_Kind, &Hospital_View::EnergyBottleColorSelectAction,
                  &Hospital_View::EnergyBottleColorCloseAction);
}

void Hospital_View::EnergyBottleColorDisplay() {
    Open_Picker(Energy_Picker);
    // The drink's colour until a choice is made.
    for (engine::Sprite* s : {Energy_Fill_Sprite, Energy_Pipe_Fix_Sprite, Energy_Pipe_Move_Sprite})
        s->setColor(Colour_Of(L::Drink_Default));
}

// Tints the three parts that show the drink and swaps the bottle's picture, then closes by the
// same path as the close button. Closing without a choice leaves the default colour set on
// opening.
void Hospital_View::EnergyBottleColorSelectAction(engine::MenuItem& item) {
    if (!Energy_Picker.Open) return;
    const int n = Thumbnail_Number(L::Energy_Picker_Kind, item);
    // The table starts at 0: thumbnail 1 takes Drink_Colours[0]. The picker's row may not have
    // more thumbnails than the table has colours.
    const engine::Color3B colour = Colour_Of(L::Drink_Colours[static_cast<std::size_t>(n - 1)]);
    for (engine::Sprite* s : {Energy_Fill_Sprite, Energy_Pipe_Fix_Sprite, Energy_Pipe_Move_Sprite}) s->setColor(colour);
    Energy_Clipart_Sprite->setImage(Numbered("EnergyBottle%d_Clipart.png", n));
    // Must run while Open is still true, or the close handler's own check would return before
    // doing anything.
    EnergyBottleColorCloseAction();
}

void Hospital_View::EnergyBottleColorCloseAction() {
    if (!Energy_Picker.Open) return;
    // Ready_Tool hid this button when the tool was picked up.
    EnergyBottle_Btn_Menu->setVisible(true);
    Energy_Fill_Sprite->stopAllActions();
    Energy_Fill_Sprite->runAction(*Energy_Fill_Animate);
    // Marks no sound itself, unlike the other three close handlers; it plays whatever is already
    // pending.
    Sound_Effect_Play_Action();
    RemoveSplinters_Expression();
    Close_Picker(Energy_Picker);
}

// ---------------------------------------------------------------------------------------------------
// Bandage

void Hospital_View::BandageColorCreate() {
    Create_Picker(Bandage_Picker, L::Bandage_Picker_Kind, &Hospital_View::BandageColorAction,
                  &Hospital_View::BandageColorCloseAction);
    Rotate_Left_Sprite = Add_Sprite("Left_Rotate.png", L::Rotate_Controls_Created, L::Rotate_Z);
    Rotate_Right_Sprite = Add_Sprite("Right_Rotate.png", L::Rotate_Controls_Created, L::Rotate_Z);
}

void Hospital_View::BandageColorDisplay() {
    engine::audio().playEffect(Click_Sound);
    // The rotate controls come in together with the picker, for the piece just placed.
    Rotate_Controls_To(L::Rotate_Left_Rest, L::Rotate_Right_Rest);
    Open_Picker(Bandage_Picker);
}

void Hospital_View::BandageColorAction(engine::MenuItem& item) {
    if (!Bandage_Picker.Open) return;
    const int n = Thumbnail_Number(L::Bandage_Picker_Kind, item);
    // Prepare_Bandage advances Next_Bandage_Tag after using it, so the newest piece is one below:
    // a piece given tag 7 leaves the counter at 8. If that piece is not found, the recolouring is
    // skipped but the picker still closes.
    if (engine::Sprite* piece = Bandage_Piece(Next_Bandage_Tag - 1)) piece->setImage(Numbered("Bandaid_Color%d.png", n));
    BandageColorCloseAction();
}

void Hospital_View::BandageColorCloseAction() {
    if (!Bandage_Picker.Open) return;
    // Marking must come before playing, since Sound_Effect_Play_Action plays only marked sounds
    // and clears each mark as it goes.
    Mark_Sound(L::Bandaid_Sound);
    Sound_Effect_Play_Action();
    Bandages_Btn_Menu->setVisible(true);
    Close_Picker(Bandage_Picker);
}

// ---------------------------------------------------------------------------------------------------
// Injection

void Hospital_View::InjectionColorCreate() {
    Create_Picker(Injection_Picker, L::Injection_Picker_Kind, &Hospital_View::InjectionColorAction,
                  &Hospital_View::InjectionColorCloseAction);
}

void Hospital_View::InjectionColorDisplay() { Open_Picker(Injection_Picker); }

void Hospital_View::InjectionColorAction(engine::MenuItem& item) {
    if (!Injection_Picker.Open) return;
    const int n = Thumbnail_Number(L::Injection_Picker_Kind, item);
    // Uses the same colour table as the energy drip, so a change there alters both tools.
    Injection_Color_Sprite->setColor(Colour_Of(L::Drink_Colours[static_cast<std::size_t>(n - 1)]));
    Injection_Needle_Sprite->setImage("Injection_Niddle2.png");
    Injection_Emoji_Sprite->setImage(Numbered("Injection%d_Imoji.png", n));
    InjectionColorCloseAction();
}

// Closing is what gives the injection, whether or not a colour was chosen; without a choice the
// medicine keeps the tint from Prepare_Injection.
void Hospital_View::InjectionColorCloseAction() {
    if (!Injection_Picker.Open) return;
    Mark_Sound(L::Injection_Ouch_Sound);
    Sound_Effect_Play_Action();
    RemoveSplinters_Expression();
    // The plunger is pushed down to the circle and the medicine empties.
    Injection_Push_Sprite->stopAllActions();
    // Only the height changes: x is the plunger's own, y is the circle's.
    Injection_Push_Sprite->runAction(*engine::MoveTo::make(
        L::Injection_Complete_After, {Injection_Push_Sprite->position().x, Injection_Circle_Hint->position().y}));
    Injection_Color_Sprite->stopAllActions();
    // The width stays at Scale_X and only the height shrinks to zero. Prepare_Injection restores
    // the full scale for the next use.
    Injection_Color_Sprite->runAction(*engine::ScaleTo::make(L::Injection_Complete_After, Scale_X, 0.0f));
    Close_Picker(Injection_Picker);
    // Uses the same delay as the push and the emptying, so completion falls as they end.
    // Injection_Complete parks the syringe and shows the shelf button, which is why this handler
    // does not.
    scheduleOnce(Injection_Key, [this](float) { Injection_Complete(); }, L::Injection_Complete_After);
}

// ---------------------------------------------------------------------------------------------------
// Plaster

void Hospital_View::PlasterColorCreate() {
    Create_Picker(Plaster_Picker, L::Plaster_Picker_Kind, &Hospital_View::PlasterColorAction,
                  &Hospital_View::PlasterColorCloseAction);
}

void Hospital_View::PlasterColorDisplay() { Open_Picker(Plaster_Picker); }

void Hospital_View::PlasterColorAction(engine::MenuItem& item) {
    if (!Plaster_Picker.Open) return;
    const int n = Thumbnail_Number(L::Plaster_Picker_Kind, item);
    // Visibility is the record that a plaster is on: Plaster_On refuses another press and the
    // progress tick starts healing once it is set. Only a choice sets it, so closing the picker
    // without one leaves the cut uncovered.
    Hand_Plaster_Sprite->setVisible(true);
    Hand_Plaster_Sprite->setColor(Colour_Of(L::Plaster_Colours[static_cast<std::size_t>(n - 1)]));
    // The emoji is a separate sprite and has to be laid on the plaster by hand.
    Plaster_Emoji_Sprite->setPosition(Hand_Plaster_Sprite->position());
    Plaster_Emoji_Sprite->setImage(Numbered("Plaster_Imoji%d.png", n));
    PlasterColorCloseAction();
}

void Hospital_View::PlasterColorCloseAction() {
    if (!Plaster_Picker.Open) return;
    Mark_Sound(L::Plaster_Sound);
    Sound_Effect_Play_Action();
    Plaster_Btn_Menu->setVisible(true);
    // The plaster that was dragged is put away; the one that stays on the hand is
    // Hand_Plaster_Sprite.
    Plaster_Move_Sprite->setPosition(kParked);
    Close_Picker(Plaster_Picker);
}
