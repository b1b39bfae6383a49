// The one UTF-8 reading: what it takes and refuses, and that the JSON
// library, which writes the report's texts, takes exactly the same.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/Utf8.h"

using namespace tilora;

TEST(Utf8, TakesTheShortestFormsAndNothingElse) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t length;  // of the sequence at the start; 0 none
        uint32_t point;
    };
    const Case cases[] = {
        {"ASCII", "A", 1, 0x41},
        {"NUL", std::string(1, '\0'), 1, 0},
        {"two bytes", "\xC3\xA9", 2, 0xE9},
        {"three bytes", "\xE2\x80\xAE", 3, 0x202E},
        {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
        {"the last code point", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"past the last code point", "\xF4\x90\x80\x80", 0, 0},
        {"overlong slash", "\xC0\xAF", 0, 0},
        {"overlong three", "\xE0\x80\xAF", 0, 0},
        {"overlong four", "\xF0\x80\x80\xAF", 0, 0},
        {"surrogate", "\xED\xA0\x80", 0, 0},
        {"lone continuation", "\x80", 0, 0},
        {"cut short", "\xE2\x80", 0, 0},
        {"continuation missing", "\xC3(", 0, 0},
        {"no lead like it", "\xF8\x88\x80\x80\x80", 0, 0},
        {"Latin-1", "\xE9t\xE9", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t point = 0;
        EXPECT_EQ(Utf8SequenceAt(c.bytes, 0, &point), c.length);
        if (c.length != 0) {
            EXPECT_EQ(point, c.point);
        }
        const bool whole = c.length == c.bytes.size();
        EXPECT_EQ(IsValidUtf8(c.bytes), whole);
        EXPECT_EQ(IsValidUtf8("name " + c.bytes + ".ico"), whole);
        // The report gives a text as it is when the library takes it; so the
        // two must agree on every text.
        bool libraryTakes = true;
        try {
            (void)nlohmann::json(c.bytes).dump();
        } catch (const nlohmann::json::type_error&) {
            libraryTakes = false;
        }
        EXPECT_EQ(IsValidUtf8(c.bytes), libraryTakes);
    }
    EXPECT_EQ(Utf8SequenceAt("ab", 2), 0u) << "past the end";
    EXPECT_TRUE(IsValidUtf8(""));
}
