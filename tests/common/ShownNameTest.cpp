// Names as the text reports show them: every control a terminal would act on
// escaped, everything else byte for byte.
#include <gtest/gtest.h>

#include "common/ShownName.h"

using namespace tilora;

TEST(ShownName, EscapesControlsAndBidiAndLeavesEverythingElse) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        // Unchanged: plain, UTF-8, backslashes, bytes that are not UTF-8,
        // and the neighbours of every escaped range.
        {"circle.ico", "circle.ico"},
        {"caf\xC3\xA9 100% \xE2\x9C\x93.ico", "caf\xC3\xA9 100% \xE2\x9C\x93.ico"},
        {"a\\nb\\x1b.ico", "a\\nb\\x1b.ico"},
        {"caf\xE9\x9b\x85.ico", "caf\xE9\x9b\x85.ico"},
        {" ~\xC2\xA0\xC3\x80\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
         " ~\xC2\xA0\xC3\x80\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
        // C0 and DEL, with the short forms for line feed, tab and return.
        {"a\nb.ico", "a\\nb.ico"},
        {"\t\r", "\\t\\r"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {std::string("\x01\x07\x08\x1f\x7f", 5), "\\x01\\x07\\x08\\x1f\\x7f"},
        {std::string("a\0b", 3), "a\\x00b"},
        // C1 controls written as UTF-8: the code point's number.
        {"\xC2\x80\xC2\x85\xC2\x9b\xC2\x9f", "\\x80\\x85\\x9b\\x9f"},
        // Bidirectional controls, the first and last of both ranges.
        {"abc\xE2\x80\xAEoci.exe", "abc\\u202eoci.exe"},
        {"\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9", "\\u202a\\u2066\\u2069"},
        // Cut short at the end: not a whole character, left as it is.
        {"a\xC2", "a\xC2"},
        {"a\xE2\x80", "a\xE2\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.name));
        EXPECT_EQ(ShownName(c.name), c.shown);
    }
}
