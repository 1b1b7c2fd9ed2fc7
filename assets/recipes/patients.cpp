// Every picture of the four patients, all from the one character recipe of common.cpp.
//
// Per-patient layouts are in design coordinates: each picture is drawn where the room places it, so that
// eyes, mouth, arms and hands land on the room's targets (hint circles, wounds, splinters, cuts).

#include <cmath>

#include "common.h"
#include "game/rooms/blood_pressure/Blood_Pressure_Layout.h"
#include "game/rooms/dentist/Dentist_Layout.h"
#include "game/rooms/hospital/Hospital_Layout.h"

namespace art {
namespace {

// Hospital room: where the face, its features and the body sit.
struct HospitalLayout {
    P facePos, hairPos, bodyPos;
    HeadSpec head;
    BodySpec body;
    Size hairSize;
};

P design(Hospital_Layout::Point p) { return {p.x, p.y}; }

// Patients outside 1..3 take Santa's row. The room's places (face, body, eyeballs, the mouth target and
// the nose drop) come from the room's layout; the figure's outline is the patient's own.
HospitalLayout hospital(int n) {
    const std::size_t k = (n >= 1 && n <= 3) ? static_cast<std::size_t>(n - 1) : 3;
    const Hospital_Layout::Patient_Row& room = Hospital_Layout::Patients[k];
    const Hospital_Layout::Patient_Figure& f = Hospital_Layout::Figures[k];
    HospitalLayout L;
    L.facePos = L.hairPos = design(room.face_at);
    L.bodyPos = design(room.body_at);
    L.hairSize = {static_cast<int>(f.hair_w), static_cast<int>(f.hair_h)};
    HeadSpec& h = L.head;
    h.eyes = false;
    h.hair = false;
    h.centre = design(f.head_centre), h.r = f.head_r, h.eyeR = f.eye_r;
    h.leftEye = design(room.left_eyeball), h.rightEye = design(room.right_eyeball);
    h.mouth = design(Hospital_Layout::Hint_Targets[k][Hospital_Layout::Mouth_Circle]);
    h.nose = design(Hospital_Layout::Face_Ailments[k].nose_drop);
    BodySpec& b = L.body;
    b.neck = design(f.neck), b.shoulderY = f.shoulder_y, b.waistY = f.waist_y, b.halfChest = f.half_chest;
    b.halfWaist = f.half_waist;
    b.leftShoulder = design(f.left_shoulder), b.leftHand = design(f.left_hand);
    b.rightShoulder = design(f.right_shoulder), b.rightHand = design(f.right_hand), b.armW = f.arm_w;
    return L;
}

// Dentist room: the open-mouthed close-up and its eye sprites.
struct DentistLayout {
    P eyesPos, lashPos, leftBall, rightBall;
    double eyeR;
    HeadSpec head;
};

P at(Design_Point p) { return {p.x, p.y}; }

DentistLayout dentist(int n) {
    // The room's eye places, by patient; numbers outside 1..3 take Santa's row.
    const Dentist_Layout::Eye_Row& row = Dentist_Layout::Eyes[(n >= 1 && n <= 3) ? n - 1 : 3];
    DentistLayout D{at(row.open_eyes), at(row.eyelash), at(row.left_eyeball), at(row.right_eyeball), row.eye_radius, {}};
    HeadSpec& h = D.head;
    h.centre = {386, n == 4 ? 600.0 : 585.0};
    h.r = 300;
    h.leftEye = D.leftBall, h.rightEye = D.rightBall, h.eyeR = D.eyeR;
    h.mouth = {385, 460};
    h.nose = {386, n == 4 ? 600.0 : 566.0};
    h.eyes = false;
    h.hair = n == 4;
    return D;
}

constexpr Size kScreen{768, 1024};
constexpr Size kDentistEyes{380, 200};

// The blood-pressure pose: sitting on a stool, the right arm (toward the meter) hanging by the side with the
// cuff around the middle of its upper arm. The game places the cuff at a fixed point per patient
// (Blood_Pressure_Layout::Belt), so each child is drawn around it: the shoulder 68 above the cuff, the elbow
// 150 below the shoulder, the forearm resting down toward the knee. Boy1's cuff is the highest, so he sits on
// a tall stool; Santa's is the lowest, so his stool is short.
constexpr double kCuffBelowShoulder = 68, kUpperArm = 150, kForearm = 125;

BodySpec bpBody(int n, P belt, P& head, double& r) {
    // Santa is broader than the children but no taller: his head and chest stay child-sized on the stool.
    r = n == 4 ? 86 : 100;
    BodySpec b;
    b.halfChest = n == 4 ? 94 : 80;
    b.halfWaist = n == 4 ? 102 : 78;
    b.armW = 54;
    b.rightShoulder = belt + P{-7, kCuffBelowShoulder};
    b.rightBent = true;
    b.rightElbow = b.rightShoulder + P{16, -kUpperArm};
    b.rightHand = b.rightElbow + P{18, -kForearm};
    head = b.rightShoulder + P{-b.halfChest * 0.92, r * 1.15};
    b.neck = {head.x, head.y - r * 0.9};
    b.shoulderY = head.y - r * 1.05;
    b.waistY = b.shoulderY - (n == 4 ? 196 : 215);
    b.leftShoulder = {head.x - b.halfChest * 0.92, head.y - r * 1.15};
    b.leftHand = {head.x - b.halfChest * 1.12, b.waistY - 20};
    b.legs = true;
    b.footY = b.waistY - 150;
    return b;
}

P bpBelt(int n) {
    const Design_Point belt = Blood_Pressure_Layout::Belt[(n >= 1 && n <= 4) ? n - 1 : 0];
    return {belt.x, belt.y};
}

}  // namespace

void addPatientRecipes(Pack& pack) {
    for (int n = 1; n <= 4; ++n) {
        const Patient& p = patient(n);
        const std::string pre = p.prefix;
        HospitalLayout L = hospital(n);

        // --- Hospital room ---
        for (int f = 0; f < 5; ++f) {
            pack.image(pre + "_" + kFaceNames[f] + "_Face.png", {340, 340}, [L, n, f](Canvas& c) {
                inDesign(c, L.facePos);
                HeadSpec h = L.head;
                h.face = static_cast<Face>(f);
                drawHead(c, patient(n), h);
                // Eye sockets under the separate eyeball sprites.
                for (P e : {h.leftEye, h.rightEye}) c.fill(circle(e, h.eyeR + 2), patient(n).skin.darker(0.1));
            });
        }
        pack.image(pre + "_Eyeball.png", {int(L.head.eyeR * 2 + 8), int(L.head.eyeR * 2 + 8)}, [L, n](Canvas& c) {
            // The pupil looks 10 degrees above the right: the room turns the eyeball clockwise by
            // (10 - the finger's angle), so that the pupil points at the finger.
            constexpr double kLook = Hospital_Layout::Eye_Turn_Offset * kPi / 180.0;
            drawEye(c, patient(n), c.centre(), L.head.eyeR, {std::cos(kLook), std::sin(kLook)}, false);
        });
        for (int k = 0; k < 4; ++k) {
            pack.image(fmt("%s_Eye%d_Close.png", p.prefix, k), {340, 340}, [L, n, k](Canvas& c) {
                inDesign(c, L.facePos);
                const double closed[] = {0.0, 0.4, 0.75, 1.0};
                bool lashes = patient(n).hair == Hair::Pigtails;
                for (P e : {L.head.leftEye, L.head.rightEye}) drawLid(c, patient(n), e, L.head.eyeR, closed[k], lashes);
            });
        }
        pack.image(pre + "_Body.png", {420, 580}, [L, n](Canvas& c) {
            inDesign(c, L.bodyPos);
            drawBody(c, patient(n), L.body);
            if (n == 4) {
                // Santa has no front picture: his blanket is part of the body.
                c.blob(smooth({{150, 60}, {150, 195}, {380, 215}, {610, 195}, {610, 60}}), rgb(250, 240, 220));
            }
        });
        if (n == 4) {
            pack.image("Santa_Cap.png", L.hairSize, [L](Canvas& c) {
                inDesign(c, L.hairPos);
                drawHair(c, patient(4), L.head, true);
            });
        } else if (n <= 2) {
            pack.image(pre + "_Hair.png", L.hairSize, [L, n](Canvas& c) {
                inDesign(c, L.hairPos);
                drawHair(c, patient(n), L.head, true);
            });
        }
        if (n <= 3) {
            // The front layer (over body and face, under the eyeballs): the blanket, and the Girl's hair.
            pack.image(fmt("Char%d_Hospital.png", n), kScreen, [L, n](Canvas& c) {
                const Patient& pp = patient(n);
                if (n == 3) {
                    drawHair(c, pp, L.head, false);
                    drawHair(c, pp, L.head, true);
                }
                Shape blanket = smooth({{120, -40}, {110, 190}, {384, 205}, {660, 190}, {650, -40}});
                c.blob(blanket, pp.trim);
                c.clip(blanket);
                for (int i = 0; i < 8; ++i) c.fill(rect(100 + i * 75.0, -40, 30, 260), pp.clothes.lighter(0.5).alpha(0.6));
                c.popClip();
                c.stroke(blanket, Canvas::inkColor(), c.ink());
            });
        }

        // --- Dentist room ---
        DentistLayout D = dentist(n);
        pack.image(fmt("Main_Character%d.png", n), kScreen, [D, n](Canvas& c) {
            const Patient& pp = patient(n);
            // Shoulders.
            c.blob(smooth({{90, -30}, {120, 200}, {384, 260}, {650, 200}, {680, -30}}), pp.clothes);
            HeadSpec h = D.head;
            h.face = Face::Happy;
            P m = h.centre;
            for (int s : {-1, 1}) c.blob(circle(m + P{s * h.r * 1.0, -h.r * 0.02}, h.r * 0.16), pp.skin);
            c.blob(ellipse(m, h.r * 1.03, h.r * 1.05), pp.skin);
            if (n == 4) {
                c.blob(smooth({{110, 560}, {130, 300}, {250, 170}, {386, 130}, {520, 170}, {640, 300}, {660, 560},
                               {560, 470}, {385, 355}, {210, 470}}),
                       pal::white);
            }
            for (P e : {h.leftEye, h.rightEye}) c.fill(circle(e, h.eyeR + 4), pp.skin.darker(0.1));
            for (int s : {-1, 1}) c.fill(ellipse((s < 0 ? h.leftEye : h.rightEye) + P{s * 20.0, -95}, 45, 26), rgb(255, 120, 130, 0.35));
            c.blob(ellipse(h.nose, 26, 20), pp.skin.darker(0.12), {true, false, true});
            // The wide-open mouth: a dark cavity behind teeth, tongue and water.
            c.blob(ellipse({385, 462}, 150, 86), rgb(120, 30, 45), {true, false, false});
            c.fill(ellipse({385, 440}, 120, 50), rgb(90, 20, 35));
            if (n == 4) {
                for (int s : {-1, 1}) c.blob(ellipse({385 + s * 70.0, 560}, 85, 30), pal::white, {true, false, false});
                drawHair(c, pp, {{386, 640}, 250, {}, {}, 0, {}, {}, Face::Normal}, true);
            }
            // Brows.
            for (P e : {h.leftEye, h.rightEye})
                c.line({e + P{-40, h.eyeR + 30}, e + P{40, h.eyeR + 36}}, 12,
                       n == 4 ? pal::white.darker(0.1) : pp.hairColor.darker(0.2));
        });
        if (n <= 3) {
            pack.image(fmt("Char%d_Dentist.png", n), kScreen, [n](Canvas& c) {
                const Patient& pp = patient(n);
                if (pp.hair == Hair::Pigtails) drawHair(c, pp, {{386, 640}, 300, {}, {}, 0, {}, {}, Face::Normal}, false);
                drawHair(c, pp, {{386, 600}, 300, {}, {}, 0, {}, {}, Face::Normal}, true);
            });
        }
        auto eyeCanvas = [D](Canvas& c, P pos) { inDesign(c, pos); };
        pack.image(fmt("Character%d_normal_eye1_ipad.png", n), kDentistEyes, [D, n, eyeCanvas](Canvas& c) {
            eyeCanvas(c, D.eyesPos);
            for (P e : {D.leftBall, D.rightBall}) c.blob(circle(e, D.eyeR), pal::white, {true, false, false});
        });
        pack.image(fmt("Character%d_eyebal.png", n), {64, 64}, [n](Canvas& c) {
            const Patient& pp = patient(n);
            c.blob(circle(c.centre(), 28), pp.iris, {true, false, false});
            c.fill(circle(c.centre(), 15), rgb(30, 24, 40));
            c.fill(circle(c.centre() + P{-9, 9}, 7), pal::white);
        });
        // Eyelash at rest, then the blink frames: the lids closing over the eyes.
        const char* lids[] = {"Character%d_Eyelash.png", "Character%d_normal_eye2_ipad.png",
                              "Character%d_normal_eye3_ipad.png", "Character%d_normal_eye4_ipad.png"};
        const double shut[] = {0.0, 0.4, 0.75, 1.0};
        for (int k = 0; k < 4; ++k) {
            pack.image(fmt(lids[k], n), kDentistEyes, [D, n, k, shut, eyeCanvas](Canvas& c) {
                eyeCanvas(c, D.lashPos);
                for (P e : {D.leftBall, D.rightBall}) drawLid(c, patient(n), e, D.eyeR, shut[k], true);
            });
        }
        for (int k = 1; k <= 2; ++k) {
            pack.image(fmt("Character%d_cry_eye%d_ipad.png", n, k), kDentistEyes, [D, n, k, eyeCanvas](Canvas& c) {
                eyeCanvas(c, D.lashPos);
                for (int s : {-1, 1}) {
                    P e = s < 0 ? D.leftBall : D.rightBall;
                    double r = D.eyeR;
                    c.line({e + P{-r * 0.7, r * 0.25}, e + P{0, -r * 0.1}, e + P{r * 0.7, r * 0.25}}, 7, Canvas::inkColor());
                    // Tears run down; the two frames swap the drops so they seem to stream.
                    for (int i = 0; i < 3; ++i) {
                        double y = e.y - r * 0.35 - (i * 30 + (k == 2 ? 15 : 0));
                        P t{e.x + s * r * 0.55, y};
                        c.blob(smooth({t + P{0, 14}, t + P{9, -3}, t + P{0, -12}, t + P{-9, -3}}), rgb(110, 190, 255),
                               {true, false, true});
                    }
                }
            });
        }

        // --- Blood-pressure check ---
        P belt = bpBelt(n);
        pack.image(pre + "_BloodPressor_Character.png", kScreen, [n, belt](Canvas& c) {
            P head;
            double r;
            BodySpec b = bpBody(n, belt, head, r);
            // A stool to sit on, its legs down to the floor by the feet.
            double seat = b.waistY - 40, floorY = b.footY - 22;
            for (double x : {head.x - 104, head.x + 80}) c.blob(rect(x, floorY, 24, seat - floorY), pal::woodDark);
            c.blob(rect(head.x - 96, floorY + (seat - floorY) * 0.35, 192, 14), pal::woodDark, {true, false, false});
            c.blob(roundRect(head.x - 124, seat - 10, 248, 46, 20), pal::wood);
            drawBody(c, patient(n), b);
            // Calm and curious: a small smile, eyes on the cuff and the meter.
            HeadSpec h = childHead(patient(n), head, r, Face::Normal);
            const Patient& pp = patient(n);
            h.lookAt = {0.75, -0.45};
            drawHead(c, pp, h);
        });
        pack.image(pre + "_BloodPressor_Belt.png", {96, 72}, [n](Canvas& c) {
            // A cuff wrapped around the upper arm: a band with rounded wrap lines, a strap in the patient's
            // colour and the tube's connector at its centre (the tube hangs from there).
            Color cuff = rgb(110, 140, 190);
            c.blob(roundRect(6, 6, 84, 60, 16), cuff);
            c.curve({12, 50}, {30, 56}, {66, 56}, {84, 50}, 3, cuff.lighter(0.45));
            c.curve({12, 22}, {30, 16}, {66, 16}, {84, 22}, 3, cuff.darker(0.3));
            c.blob(roundRect(60, 12, 24, 48, 7), patient(n).clothes, {true, false, false});
            for (int i = 0; i < 3; ++i) c.line({{65, 24.0 + i * 12}, {79, 24.0 + i * 12}}, 3, pal::white.alpha(0.7));
            c.blob(circle({48, 36}, 8), rgb(70, 72, 96), {true, false, false});
        }).bounds({70, 50}, {140, 110}, "the cuff around the arm; it widens by 0.02 per pump step");

        // --- Level-complete poses ---
        for (int k = 1; k <= 2; ++k) {
            pack.image(fmt("LVL_Char%d_Animation%d.png", n, k), {380, 420}, [n, k](Canvas& c) {
                // Santa's cap rises 1.7 head radii above his head: the heads sit low enough to keep it in.
                drawChild(c, patient(n), {190, k == 1 ? 272.0 : 287.0}, 72, Face::Happy, k == 2);
            });
        }
    }
    // The name a patient prefix outside 1..4 would build: a plain face so that nothing is missing.
    pack.image("_Face.png", {340, 340}, [](Canvas& c) {
        HeadSpec h = hospital(1).head;
        inDesign(c, hospital(1).facePos);
        h.eyes = true;
        drawHead(c, patient(1), h);
    });
}

}  // namespace art
