#pragma once
// Tool drawings shared by the hospital's shelf buttons and the sprites that follow the finger.
// Each draws the tool upright, centred on `m`, about `s` units tall.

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
void plasterStrip(Canvas& c, P m, double w, double h, Color base, double angle);
void syrupBottle(Canvas& c, P m, double s);
void tissueBox(Canvas& c, P m, double s);
void tissue(Canvas& c, P m, double s);
void note(Canvas& c, P m, double s);

}  // namespace art::tool
