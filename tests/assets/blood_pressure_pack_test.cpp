// The blood-pressure check's pictures: the meter's screens fit the reading and every verdict, and the
// tube from each patient's cuff ends under the meter, the pump or the hint card, which leaves every
// patient uncovered.

#include "game/rooms/blood_pressure/Blood_Pressure_Layout.h"
#include "pack_fixture.h"

namespace pack_test {
namespace {

namespace layout = Blood_Pressure_Layout;

class BloodPressurePack : public AssetPack {};

TEST_F(BloodPressurePack, MeterShowsTheReadingAndEveryVerdictOnItsScreens) {
    // The meter, with the reading (black, "LiquidCrystal-Bold") above its centre and the verdict
    // ("Calculator") below it: black before the first pump, then yellow, green or red.
    Picture meter = picture("Blood_Pressure_Meter.png");
    ASSERT_TRUE(meter.ok());
    const int cx = meter.w() / 2;
    const int readingRow = meter.h() / 2 - static_cast<int>(layout::Reading.y - layout::Meter.y);
    const int verdictRow = meter.h() / 2 + static_cast<int>(layout::Meter.y - layout::Verdict.y);
    Rgba reading = meter.at(cx, readingRow), verdict = meter.at(cx, verdictRow);
    EXPECT_GT(luma(reading), 170) << "black digits need a light screen";
    // Yellow (255, 255, 0) and green (0, 255, 0) need a dark screen; black text still needs some light.
    EXPECT_LT(luma(verdict), 130) << "yellow and green verdicts need a dark screen";
    EXPECT_GT(luma(verdict), 90) << "the black verdict before the first pump must read on it too";
    // The screens are wide enough for their longest texts.
    // A screen is the run of pixels around the centre that keep its lightness class.
    auto screenWidth = [&](int row, bool light) {
        auto same = [&](int x) {
            Rgba p = meter.at(x, row);
            return p.a > 200 && (light ? luma(p) > 150 : luma(p) > 90 && luma(p) < 130);
        };
        int l = cx, r = cx;
        while (l > 0 && same(l - 1)) --l;
        while (r < meter.w() - 1 && same(r + 1)) ++r;
        return r - l + 1;
    };
    int normal = textWidth(files_, "Calculator", layout::Verdict_Font_Size, "NORMAL");
    int digits = textWidth(files_, "LiquidCrystal-Bold", layout::Reading_Font_Size, "119.0");
    ASSERT_GT(normal, 0);
    ASSERT_GT(digits, 0);
    // "NORMAL" keeps a margin of at least 16 a side rather than filling the screen edge to edge.
    EXPECT_GE(screenWidth(verdictRow, false), normal + 32) << "\"NORMAL\" is " << normal << " wide";
    EXPECT_LE(layout::Meter.x + meter.w() / 2, 768) << "the meter stays on screen";
    EXPECT_GE(screenWidth(readingRow, true), digits + 4) << "\"119.0\" is " << digits << " wide";
}

TEST_F(BloodPressurePack, TubeRunsFromEveryCuffIntoTheMeter) {
    // The same tube hangs by its top centre from the cuff of each patient and from the pump; from the cuff
    // its end must disappear under the meter, the pump or the hint card (in both places of its bob), so that
    // it reads as connected and never dangles in the room.
    Picture tube = picture("Blood_Pressure_Meter_Tube.png");
    ASSERT_TRUE(tube.ok());
    bool fromTop = false;
    for (int x = tube.w() / 2 - 3; x <= tube.w() / 2 + 3; ++x) fromTop = fromTop || tube.at(x, 1).a > 128;
    EXPECT_TRUE(fromTop) << "the tube starts at its anchor, the top centre";
    Box meter = box("Blood_Pressure_Meter.png", layout::Meter.x, layout::Meter.y);
    Box pump = box("Blood_Pressure_Meter_Play.png", layout::Pump.x, layout::Pump.y);
    Box hintLow = box("Bp_Notify.png", layout::Hint.x, layout::Hint.low_y);
    Box hintHigh = box("Bp_Notify.png", layout::Hint.x, layout::Hint.high_y);
    Box hint{hintLow.x0, hintHigh.y0, hintLow.x1, hintLow.y1};  // covered in both bob positions
    auto inside = [](const Box& b, double x, double y) { return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1; };
    const std::pair<const char*, std::pair<double, double>> cuffs[] = {
        {"Boy1", {layout::Belt[0].x, layout::Belt[0].y}},
        {"Boy2", {layout::Belt[1].x, layout::Belt[1].y}},
        {"Girl", {layout::Belt[2].x, layout::Belt[2].y}},
        {"Santa", {layout::Belt[3].x, layout::Belt[3].y}}};
    std::vector<std::string> dangling;
    for (const auto& [who, cuff] : cuffs) {
        // Every opaque pixel of the tube's last 20 rows, in design space.
        int last = -1;
        for (int y = tube.h() - 1; y >= 0 && last < 0; --y)
            for (int x = 0; x < tube.w(); ++x)
                if (tube.at(x, y).a > 128) last = y;
        ASSERT_GE(last, 0);
        for (int y = std::max(0, last - 20); y <= last; ++y)
            for (int x = 0; x < tube.w(); ++x) {
                if (tube.at(x, y).a <= 128) continue;
                double dx = cuff.first + x - tube.w() / 2.0, dy = cuff.second - y;
                if (!inside(meter, dx, dy) && !inside(pump, dx, dy) && !inside(hint, dx, dy)) {
                    dangling.push_back(std::string(who) + " at (" + std::to_string(int(dx)) + ", " + std::to_string(int(dy)) + ")");
                    y = last + 1;
                    break;
                }
            }
    }
    EXPECT_TRUE(dangling.empty()) << "tube ends left in the open:" << join(dangling);
}

TEST_F(BloodPressurePack, HintCardLeavesEveryPatientUncovered) {
    // "Bp_Notify.png" bobs between its low and high place, drawn over the patient (the full-screen
    // character picture in the middle of the screen): it must not hide a hand or a foot.
    Picture hint = picture("Bp_Notify.png");
    ASSERT_TRUE(hint.ok());
    std::vector<std::string> covered;
    for (const char* who : {"Boy1", "Boy2", "Girl", "Santa"}) {
        Picture child = picture(std::string(who) + "_BloodPressor_Character.png");
        ASSERT_TRUE(child.ok()) << who;
        int hits = 0;
        for (double hintY : {layout::Hint.low_y, layout::Hint.high_y})
            for (int py = 0; py < hint.h(); ++py)
                for (int px = 0; px < hint.w(); ++px) {
                    if (hint.at(px, py).a <= 64) continue;
                    // Design point of the hint's pixel, then the character picture's pixel there.
                    int cx = static_cast<int>(layout::Hint.x - hint.w() / 2.0 + px);
                    int cy = static_cast<int>(1024 - (hintY + hint.h() / 2.0 - py));
                    if (cx >= 0 && cy >= 0 && cx < child.w() && cy < child.h() && child.at(cx, cy).a > 64) ++hits;
                }
        if (hits > 0) covered.push_back(std::string(who) + ": " + std::to_string(hits) + " pixels");
    }
    EXPECT_TRUE(covered.empty()) << "the hint card covers:" << join(covered);
}

}  // namespace
}  // namespace pack_test
