// Strings between Java's modified UTF-8 and the game's standard UTF-8.

#include <string>

#include <gtest/gtest.h>

#include "host/jni/modified_utf8.h"

namespace {

using namespace std::string_literals;

// Each row is checked in both directions, so it must hold the one exact spelling each side uses; a
// row whose bytes get replaced belongs in the next test.
TEST(ModifiedUtf8, EveryCharacterCrossesTheBridgeAsTheSameCharacter) {
    struct Case {
        const char* name;
        std::string modified, standard;
    };
    // The s suffix keeps the NUL inside the string, which would otherwise end at "a", and "b"
    // stands in a literal of its own because \x80b would read as one hex escape. For the pair, ED
    // A0 BD is D83D and ED B8 80 is DE00: 0x10000 + (0x3D << 10) + 0x200 = U+1F600, or F0 9F 98
    // 80.
    const Case cases[] = {
        {"plain text", "Ad_Gravity_Bottom", "Ad_Gravity_Bottom"},
        {"empty", "", ""},
        {"two- and three-byte characters alike", "Schl\xC3\xBC\x73sel \xE2\x82\xAC", "Schl\xC3\xBC\x73sel \xE2\x82\xAC"},
        {"NUL", "a\xC0\x80" "b", "a\0b"s},
        {"outside the BMP: surrogates and four bytes", "Snow\xED\xA0\xBD\xED\xB8\x80man", "Snow\xF0\x9F\x98\x80man"},
        {"the last character there is", "\xED\xAF\xBF\xED\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"two in a row", "\xED\xA0\xBD\xED\xB8\x80\xED\xA0\xBD\xED\xB8\x81", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(host::standardUtf8(c.modified), c.standard);
        EXPECT_EQ(host::modifiedUtf8(c.standard), c.modified);
    }
}

TEST(ModifiedUtf8, HalvesOfAPairAndMalformedBytesBecomeTheReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string modified, standard;
    };
    // A lone surrogate's three bytes become one replacement together, while other malformed bytes
    // become one each: E2 82 gives two.
    const Case cases[] = {
        {"a high surrogate alone", "x\xED\xA0\xBDy", "x" + replacement + "y"},
        {"a low surrogate alone", "\xED\xB8\x80", replacement},
        {"two high surrogates", "\xED\xA0\xBD\xED\xA0\xBD", replacement + replacement},
        {"a high surrogate at the end", "\xED\xA0\xBD", replacement},
        {"a cut sequence", "\xE2\x82", replacement + replacement},
        {"a stray continuation byte", "a\x80z", "a" + replacement + "z"},
        {"an overlong slash", "\xC0\xAF", replacement + replacement},
        {"no such lead byte", "\xFF", replacement},
    };
    // Only one direction is checked, since a replacement character cannot be turned back into the
    // bytes it stands for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(host::standardUtf8(c.modified), c.standard);
    }
    // Standard UTF-8 has no surrogates of its own: one written there reaches Java as U+FFFD.
    EXPECT_EQ(host::modifiedUtf8("\xED\xA0\xBD"), replacement);
    // A four-byte sequence missing its last byte counts per byte, hence three.
    EXPECT_EQ(host::modifiedUtf8("\xF0\x9F\x98"), replacement + replacement + replacement);
}

}  // namespace
