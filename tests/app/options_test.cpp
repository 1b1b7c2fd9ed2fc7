// The player's command line: every option parses into its field, and each kind of bad argument gives
// one message that names the option and what it needs.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "apps/pavrelo/options.h"

namespace {

// The list holds the arguments alone, with no program name in front. Its views point at string
// literals, so they stay valid after the vector is gone.
pavrelo::ParseResult parse(std::vector<std::string_view> args) { return pavrelo::parseOptions(args); }

TEST(PlayerOptions, EveryOptionParsesIntoItsField) {
    // Values come both as the next argument and after "=". The seed is 2^64 - 1, the largest a
    // 64-bit unsigned number holds. --assets is given twice to show that its values add up in
    // order, and names "." and "/" because the option refuses a directory that does not exist.
    const auto r = parse({"--headless", "--script", "s.txt", "--trace=t.jsonl", "--seed", "18446744073709551615",
                          "--seconds", "2.5", "--window", "384x512", "--assets", ".", "--assets=/", "--data-dir", "d",
                          "--scene", "Hospital_View", "--patient", "4", "--strict-assets", "--show-boxes",
                          "--verbose", "--draw-all"});
    // ASSERT ends the test here on a refusal, so the fields of a failed parse are not checked one
    // by one.
    ASSERT_TRUE(r.ok()) << r.error;
    const pavrelo::Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    // 2.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.width, 384);
    EXPECT_EQ(o.height, 512);
    EXPECT_EQ(o.assets, (std::vector<std::string>{".", "/"}));
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.scene, "Hospital_View");
    EXPECT_EQ(o.patient, 4);
    EXPECT_TRUE(o.strictAssets);
    EXPECT_TRUE(o.showBoxes);
    EXPECT_TRUE(o.drawAll);
    EXPECT_TRUE(o.verbose);
}

TEST(PlayerOptions, RecordTakesItsFileForAWindowedRun) {
    // A seed and a time limit may go with --record; --headless and --script may not, as the table
    // of refused arguments below shows.
    const auto r = parse({"--record", "play.txt", "--seed", "4", "--seconds", "30"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.record, "play.txt");
}

TEST(PlayerOptions, DefaultsAreAWindowOf768By1024WithNothingElse) {
    const auto r = parse({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.width, 768);
    EXPECT_EQ(r.options.height, 1024);
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.seconds);
}

TEST(PlayerOptions, HelpAndVersionNeedNothingElse) {
    EXPECT_TRUE(parse({"--help"}).options.help);
    // --headless alone is refused for want of a script or a duration; asking for the version lifts
    // that demand.
    EXPECT_TRUE(parse({"--headless", "--version"}).options.version);
    EXPECT_TRUE(parse({"--headless", "--version"}).ok()) << "no script needed just to print the version";
}

TEST(PlayerOptions, BadArgumentsAreRefusedWithAMessageThatSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> args;
        // Only this part is looked for, so the rest of the message may change without breaking the
        // test.
        std::string_view says;  // part of the message
    };
    // Several rows sit on an edge. 99999999999999999999 is above 2^64 - 1 and must be refused, not
    // wrapped or clamped. "nan", "infinity", "0x10" and " 1" are all forms that strtod accepts, so
    // the duration needs a stricter reading than that. "0x600" as a window is a width of 0 and a
    // height of 600. Patients 5 and 0 come with a scene so that the range is what gets reported,
    // while patient 2 is in range and lacks only the scene.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--script"}, "--script needs a value"},
        {{"--script="}, "--script needs a file name"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "12abc"}, "--seed needs a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
        {{"--seconds", "0"}, "--seconds needs a positive number"},
        {{"--seconds", "-2"}, "--seconds needs a positive number"},
        {{"--seconds", "nan"}, "--seconds needs a positive number"},
        {{"--seconds", "1.5s"}, "--seconds needs a positive number"},
        {{"--seconds", "0x10"}, "--seconds needs a positive number"},
        {{"--seconds", " 1"}, "--seconds needs a positive number"},
        {{"--seconds", "1 "}, "--seconds needs a positive number"},
        {{"--seconds", "infinity"}, "--seconds needs a positive number"},
        {{"--window", "800"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "0x600"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "800x-6"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "99999x600"}, "--window needs WIDTHxHEIGHT"},
        {{"--assets", "/no/such/dir"}, "--assets needs a directory that exists"},
        {{"--patient", "5", "--scene", "Hospital_View"}, "--patient needs 1, 2, 3 or 4"},
        {{"--patient", "0", "--scene", "Hospital_View"}, "--patient needs 1, 2, 3 or 4"},
        {{"--patient", "2"}, "--patient needs --scene"},
        {{"--headless"}, "--headless needs --script FILE or --seconds S"},
        {{"--headless=yes", "--seconds", "1"}, "--headless takes no value"},
        {{"--record="}, "--record needs a file name"},
        {{"--record", "r.txt", "--headless", "--seconds", "1"}, "--record records a window"},
        {{"--record", "r.txt", "--script", "s.txt"}, "--record records what a person does"},
    };
    for (const Case& c : cases) {
        // The arguments joined by spaces label each failure with its row, since the rows have no
        // names.
        std::string joined;
        for (auto a : c.args) joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        const auto r = parse(c.args);
        // EXPECT lets the remaining checks and rows run after a failure.
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(PlayerOptions, HelpListsEveryOption) {
    const std::string help = pavrelo::usageText();
    // This list is kept by hand: a new option is checked only once it is added here.
    for (const char* option : {"--headless", "--script", "--trace", "--seed", "--seconds", "--window", "--assets",
                               "--data-dir", "--scene", "--patient", "--strict-assets", "--show-boxes", "--verbose",
                               "--record", "--draw-all", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
