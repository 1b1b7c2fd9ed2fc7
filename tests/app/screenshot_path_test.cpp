// F12 screenshots are named by the time they are taken and never replace one taken before.

#include <ctime>
#include <fstream>

#include <gtest/gtest.h>

#include "apps/pavrelo/screenshot_path.h"
#include "player_test_support.h"

namespace {

TEST(ScreenshotPath, ATakenNameGetsTheNextFreeNumber) {
    apptest::TempDir dir;
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 0;
    noon.tm_mday = 2;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const std::time_t when = std::mktime(&noon);
    const char* expected[] = {"screenshot-20260102-120000.png", "screenshot-20260102-120000-2.png",
                              "screenshot-20260102-120000-3.png"};
    for (const char* name : expected) {
        const auto file = pavrelo::screenshotPath(dir.path(), when);
        EXPECT_EQ(file, dir / name);
        std::ofstream(file) << "picture";
    }
}

}  // namespace
