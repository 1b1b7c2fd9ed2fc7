#pragma once
// What the recipe files share: the palette, the four patients' signature looks, and small helpers.

#include <cstdio>
#include <string>

#include "canvas.h"
#include "pack.h"

namespace art {

namespace pal {
// Winter night for the menus.
constexpr Color night = rgb(28, 44, 92), nightDeep = rgb(16, 24, 58), dusk = rgb(74, 102, 170);
constexpr Color snow = rgb(246, 250, 255), ice = rgb(190, 222, 248), frost = rgb(140, 190, 235);
// Warm clinic colours for the rooms.
constexpr Color wall = rgb(255, 238, 214), wallStripe = rgb(255, 224, 190), floor = rgb(222, 176, 128);
constexpr Color wood = rgb(196, 128, 72), woodDark = rgb(150, 92, 50), mint = rgb(150, 220, 200);
// Common object colours.
constexpr Color red = rgb(230, 60, 60), orange = rgb(250, 150, 40), yellow = rgb(255, 214, 60);
constexpr Color green = rgb(90, 190, 90), teal = rgb(60, 190, 200), blue = rgb(70, 140, 230);
constexpr Color purple = rgb(150, 90, 200), pink = rgb(245, 130, 180), white = rgb(255, 255, 255);
constexpr Color grey = rgb(170, 176, 190), steel = rgb(200, 208, 220), dark = rgb(60, 60, 80);
constexpr Color glass = rgb(220, 240, 255), blood = rgb(200, 30, 40), gold = rgb(255, 196, 40);
}  // namespace pal

enum class Hair { Short, Curly, Pigtails, SantaCap };
enum class Face { Normal, Happy, Sad, Medicine, RemoveSplinters };

// One patient's look, used by every picture of that patient.
struct Patient {
    int number;          // 1..4 as the game numbers them
    const char* prefix;  // "Boy1", "Boy2", "Girl", "Santa"
    Color skin, hairColor, clothes, trim, iris;
    Hair hair;
};

const Patient& patient(int number);  // 1..4
constexpr const char* kFaceNames[] = {"Normal", "Happy", "Sad", "Medicine", "RemoveSplinters"};

// printf-style names for families: fmt("Bandaid_Color%d.png", n).
template <typename... A>
std::string fmt(const char* f, A... a) {
    char buf[256];
    std::snprintf(buf, sizeof buf, f, a...);
    return buf;
}

// Shifts the canvas so that recipes can draw in design coordinates: `pos` is where the game places the
// picture and `anchor` its anchor point (0..1).
void inDesign(Canvas& c, P pos, P anchor = {0.5, 0.5});

// A round button face with a symbol drawn by `symbol` around the centre.
void roundButton(Canvas& c, Color face, const std::function<void(Canvas&, P, double)>& symbol);
// A shelf tile: rounded card that holds a tool picture.
void shelfCard(Canvas& c, Color face);
// An arrow pointing right, centred on c.
Shape arrowRight(P c, double len, double thick, double head);
// Soft snowfall dots over the whole canvas (seeded).
void snowDots(Canvas& c, int count, unsigned seed, double maxR = 4);
// A snowflake with six arms.
void snowflake(Canvas& c, P centre, double r, Color col, double width);
// A rolling snowy ground line along the bottom.
void snowHills(Canvas& c, double baseY, double amp, unsigned seed, Color col);

// --- The character recipe: one drawing of a patient, parametrised by pose and expression ---

struct HeadSpec {
    P centre;
    double r;               // head radius; the head is slightly wider than tall
    P leftEye, rightEye;    // viewer's left and right eye centres
    double eyeR;            // eye white radius
    P mouth, nose;
    Face face = Face::Normal;
    bool eyes = true;       // draw the eyes (false where the game lays separate eye sprites on top)
    bool hair = true;       // draw hair or cap (false where the game lays a separate hair picture on top)
    bool mouthOpenWide = false;  // the dentist's open mouth: drawn as a dark cavity
    P lookAt{0, 0};         // pupil offset direction (unit-ish), for eyes drawn here
};

void drawHead(Canvas& c, const Patient& p, const HeadSpec& h);
// The features of a whole-child head centred at `head` with radius r (eyes, mouth, nose in their places for
// the patient: Santa's sit higher, above his beard and below his cap's brim).
HeadSpec childHead(const Patient& p, P head, double r, Face face);
void drawHair(Canvas& c, const Patient& p, const HeadSpec& h, bool front);
// Brows, mouth, tears: the expression layer alone (on top of a head without features).
void drawExpression(Canvas& c, const Patient& p, const HeadSpec& h);
// An eye white with its pupil looking toward `look` (unit vector), radius r: a big iris, a thin rim and a
// bolder upper lid line, so that two eyes read as eyes, not as a pair of glasses. `lid` false leaves the
// lid line out (an eyeball the room turns).
void drawEye(Canvas& c, const Patient& p, P centre, double r, P look, bool lid = true);
// Eyelids closing over an eye of radius r: `closed` 0 (open) .. 1 (shut).
void drawLid(Canvas& c, const Patient& p, P centre, double r, double closed, bool lashes);

struct BodySpec {
    P neck;                 // bottom of the head
    double shoulderY, waistY;
    double halfChest, halfWaist;
    P leftShoulder, leftHand, rightShoulder, rightHand;  // arm lines, viewer's left and right
    double armW;
    // When set, the viewer's right arm bends at this elbow (upper arm, then forearm to the hand).
    bool rightBent = false;
    P rightElbow{};
    bool legs = false;      // draw legs below the waist (standing poses)
    double footY = 0;
};

void drawBody(Canvas& c, const Patient& p, const BodySpec& b);
// A whole standing or sitting child, head centred at `head` with radius r; arms up when `cheer`.
void drawChild(Canvas& c, const Patient& p, P head, double r, Face face, bool cheer, bool legs = true);

}  // namespace art
