#pragma once
// Tool drawings shared by the hospital's shelf buttons, the sprites that follow the finger, the checklist
// card and the colour pickers. Each draws the tool upright, centred on `m`, about `s` units tall.

#include "common.h"

namespace art::tool {

void xray(Canvas& c, P m, double s);
void stethoscope(Canvas& c, P m, double s);
void cuff(Canvas& c, P m, double s);
void paddles(Canvas& c, P m, double s);
void dripBag(Canvas& c, P m, double s, Color liquid);
void thermometer(Canvas& c, P m, double s);
void tweezers(Canvas& c, P m, double s, bool closed);
void syringe(Canvas& c, P m, double s, Color liquid);
void cotton(Canvas& c, P m, double s, bool soiled);
void bandageRoll(Canvas& c, P m, double s);
void eyeDropBottle(Canvas& c, P m, double s);
void pillBottle(Canvas& c, P m, double s);
// `pad`: the lighter pad in the middle; left out where a sticker covers the middle.
void plasterStrip(Canvas& c, P m, double w, double h, Color base, double angle, bool pad = true);
// The sticker of plaster colour n (1..20), about `s` units across: the room lays it on the plaster that
// choice puts on, and its picker thumbnail shows it there. Plasters whose colours are close carry
// stickers of another shape and another colour, so that every two choices tell apart.
void plasterSticker(Canvas& c, P m, double s, int n);
void syrupBottle(Canvas& c, P m, double s);
void tissueBox(Canvas& c, P m, double s);
void tissue(Canvas& c, P m, double s);
void note(Canvas& c, P m, double s);

}  // namespace art::tool
