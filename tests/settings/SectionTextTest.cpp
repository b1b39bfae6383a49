/*
 * Checks the same section and key rules on text held in memory. Load() puts a new CSectionText in
 * m_sections, the calls work on its bytes, and Contents() gives them back for comparison. There is
 * no current position: FindSection returns the offset after the section line or kNotFound, and
 * ReadLine moves an offset that the caller keeps. NUL is an ordinary byte here, both when
 * searching and when writing. Key reads and writes return 1 or 0, while ReadLine and ReplaceRange
 * return a bool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/SectionText.h"

using namespace tilora;

namespace {

// What a new settings file holds: two empty lines, the section, the markers.
const std::string kFresh = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";

class SectionTextTest : public ::testing::Test {
protected:
    // The whole object is replaced, so a loop can load one case after another with nothing left
    // over from the last.
    void Load(const std::string& content) { m_sections = CSectionText(content); }
    std::string Contents() const { return m_sections.Bytes(); }
    // "(absent)" survives only if the key is not found; a key with an empty value gives "".
    std::string Read(const char* key) {
        std::string value = "(absent)";
        m_sections.ReadString("SECT_MAIN", key, value);
        return value;
    }

    CSectionText m_sections;
};

// For cases with found 0 the last field is not used; kNotFound is expected instead.
struct FindCase {
    const char* name;
    std::string content;
    int found;
    size_t next;  // the position after the section line when found
};

// What is compared runs from the line's first brace to its CR LF, less trailing blanks. A tab, a
// NUL or a lone CR after the name is therefore part of the text and spoils the match. For "xx
// {SECT_MAIN}" the offset is 3 + 11 + 2 = 16.
TEST_F(SectionTextTest, FindSectionFollowsTheLineRules) {
    const std::vector<FindCase> cases {
        {"plain", "{SECT_MAIN}\r\n[K]1\r\n", 1, 13},
        {"trailing blanks", "{SECT_MAIN}   \r\nx", 1, 16},
        {"text before the brace", "xx {SECT_MAIN}\r\n", 1, 16},
        {"after another section", "{OTHER}\r\n{SECT_MAIN}\r\n", 1, 22},
        {"last line without line end", "\r\n{SECT_MAIN}", 1, 13},
        // A NUL is an ordinary byte: it neither ends the text nor a line.
        {"NUL on the line after", std::string("{SECT_MAIN}\r\n\0rest", 18), 1, 13},
        {"NUL before the section", std::string("ab\0{SECT_MAIN}\r\n", 16), 1, 16},
        {"NUL ending the section line", std::string("{SECT_MAIN}\0rest", 16), 0, 0},
        {"trailing tab", "{SECT_MAIN}\t\r\n", 0, 0},
        {"other case", "{sect_main}\r\n", 0, 0},
        {"second brace on its line", "a{b {SECT_MAIN}\r\n", 0, 0},
        {"bare brace at a line end", "{\r\n{SECT_MAIN}\r\n", 0, 0},
        {"brace ending a text line", "x{\r\n{SECT_MAIN}\r\n", 0, 0},
        {"brace as the last byte", "{A}\r\n{", 0, 0},
        {"lone CR inside the line", "{SECT_MAIN}\r<KEY>\r\n", 0, 0},
        {"LF line ends", "\n\n{SECT_MAIN}\n<KEY>\n<LIST>\n", 0, 0},
        {"empty file", "", 0, 0},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.content);
        EXPECT_EQ(m_sections.FindSection("{SECT_MAIN}"), c.found ? c.next : CSectionText::kNotFound);
    }
}

// A default-constructed object holds no text, so there is no section to write into, even with
// create set.
TEST_F(SectionTextTest, FindSectionWithoutTextIsNotFound) {
    EXPECT_EQ(m_sections.FindSection("{SECT_MAIN}"), CSectionText::kNotFound);
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_A", "1", 1), 0);
}

struct Line {
    std::string text;
    size_t start;
    size_t end;
};

// Only CR LF is taken off the text. In the last case the line is three bytes, "a", NUL and "b",
// from 0 to 5, and the NUL after it is a line of one byte from 5 to 6.
TEST_F(SectionTextTest, ReadLineEndsAtCrLfOrLoneCr) {
    const std::vector<std::pair<std::string, std::vector<Line>>> cases {
        {"ab\r\ncd\re\nf\r", {{"ab", 0, 4}, {"cd\r", 4, 7}, {"e\nf\r", 7, 11}}},
        {"a\r\rb", {{"a\r", 0, 2}, {"\r", 2, 3}, {"b", 3, 4}}},
        {"\r\n\r\nx", {{"", 0, 2}, {"", 2, 4}, {"x", 4, 5}}},
        {std::string("a\0b\r\n\0", 6), {{std::string("a\0b", 3), 0, 5}, {std::string(1, '\0'), 5, 6}}},
    };
    for (const auto& [content, lines] : cases) {
        SCOPED_TRACE(testing::PrintToString(content));
        Load(content);
        std::string line = "x";
        LinePositions at;
        // The reading position lives in the caller. Each successful call sets it to the end of the
        // line, so passing it on unchanged walks through the text.
        size_t from = 0;
        for (const Line& expected : lines) {
            ASSERT_TRUE(m_sections.ReadLine(from, line, &at));
            EXPECT_EQ(line, expected.text);
            EXPECT_EQ(at.start, expected.start);
            EXPECT_EQ(at.end, expected.end);
            EXPECT_EQ(from, expected.end);
        }
        // With the offset at the end of the text the call returns false, clears the line and gives
        // the text's size as the start.
        EXPECT_FALSE(m_sections.ReadLine(from, line, &at));
        EXPECT_EQ(line, "");
        EXPECT_EQ(at.start, content.size());
    }
}

// At most 999 characters come back, yet the offset passes the complete line; otherwise the rest of
// a long line would be read as a line of its own. The three ends are 1502, 1502 + 1001 = 2503 and
// 2503 + 1000 = 3503, where "X" starts.
TEST_F(SectionTextTest, ReadLineCutsLongLinesButConsumesThemWhole) {
    Load(std::string(1500, 'a') + "\r\n" + std::string(999, 'b') + "\r\n" + std::string(999, 'c') + "\rX");
    std::string line;
    LinePositions at;
    size_t from = 0;
    ASSERT_TRUE(m_sections.ReadLine(from, line, &at));
    EXPECT_EQ(line, std::string(999, 'a'));
    EXPECT_EQ(at.end, 1502u);
    ASSERT_TRUE(m_sections.ReadLine(from, line, &at));
    EXPECT_EQ(line, std::string(999, 'b'));
    ASSERT_TRUE(m_sections.ReadLine(from, line, &at));
    EXPECT_EQ(line, std::string(999, 'c')) << "no room left for the lone CR";
    EXPECT_EQ(at.end, 1502u + 1001u + 1000u);
    ASSERT_TRUE(m_sections.ReadLine(from, line, &at));
    EXPECT_EQ(line, "X");
}

// The text and number are compared only for keys that are found; otherwise the start values have
// to survive.
struct KeyCase {
    const char* key;
    int found;
    std::string text;
    int number;
};

// The value is everything after the closing bracket, trailing blanks included, and the number is
// read from its start: "32 abc" gives 32, "a b  " gives 0. In the KEY_CR line the lone CR ends the
// line and stays in the value, so "X" is not part of it. A blank before the tag hides the key.
TEST_F(SectionTextTest, ReadStringAndReadIntTakeTheRestOfTheFirstTaggedLine) {
    Load("[KEY_BEFORE]1\r\n"
         "{SECT_MAIN}\r\n<KEY>\r\n"
         "[KEY_EMPTY]\r\n"
         "[KEY_WORDS]32 abc\r\n"
         " [KEY_INDENT]5\r\n"
         "[KEY_BLANKS]a b  \r\n"
         "[KEY_CR]16\rX\r\n"
         "[KEY_ICONSIZE_LONG]7\r\n"
         "[KEY_NEG]-12\r\n"
         "{OTHER}\r\n"
         "[KEY_TWICE]1\r\n"
         "[KEY_TWICE]2\r\n"
         "<LIST>\r\n"
         "[KEY_AFTER]9\r\n");
    const std::vector<KeyCase> cases {
        {"KEY_EMPTY", 1, "", 0},       {"KEY_WORDS", 1, "32 abc", 32}, {"KEY_INDENT", 0, "", 0},
        {"KEY_BLANKS", 1, "a b  ", 0}, {"KEY_CR", 1, "16\r", 16},      {"KEY_ICONSIZE", 0, "", 0},
        {"KEY_NEG", 1, "-12", -12},    {"KEY_TWICE", 1, "1", 1},       {"KEY_AFTER", 0, "", 0},
        {"KEY_BEFORE", 0, "", 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        std::string text = "untouched";
        int number = 77;
        EXPECT_EQ(m_sections.ReadString("SECT_MAIN", c.key, text), c.found);
        EXPECT_EQ(m_sections.ReadInt("SECT_MAIN", c.key, number), c.found);
        EXPECT_EQ(text, c.found ? c.text : "untouched");
        EXPECT_EQ(number, c.found ? c.number : 77);
    }
    std::string text;
    EXPECT_EQ(m_sections.ReadString("OTHER", "KEY_TWICE", text), 1) << "the scan runs past a section line";
    // With no such section the key is not searched for, although its line exists.
    EXPECT_EQ(m_sections.ReadString("MISSING", "KEY_EMPTY", text), 0);
}

// The line for a missing key is put directly before <LIST>; a key that exists keeps its place and
// only its line changes. With the last argument 0 a missing key is not added.
TEST_F(SectionTextTest, WriteKeyInsertsBeforeListThenReplacesInPlace) {
    Load(kFresh);
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_ICONSIZE", "32", 1), 1);
    EXPECT_EQ(Contents(), "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]32\r\n<LIST>\r\n");
    const size_t listBefore = Contents().find("<LIST>");

    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_ICONSIZE", "128", 1), 1);
    EXPECT_EQ(Contents(), "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]128\r\n<LIST>\r\n");
    EXPECT_EQ(Contents().find("<LIST>"), listBefore + 1);

    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_ICONGAP", "8", 0), 0) << "create clear adds nothing";
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_ICONSIZE", "7", 0), 1) << "but replaces";
    // A null value stands for an empty one, and the key is still added.
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_ICONGAP", nullptr, 1), 1);
    EXPECT_EQ(Contents(), "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]7\r\n[KEY_ICONGAP]\r\n<LIST>\r\n");
}

// The section is not made on demand, even with create set: the text stays byte for byte as it was.
TEST_F(SectionTextTest, WriteKeyWithoutTheSectionWritesNothing) {
    for (const std::string& content : {std::string(), std::string("{OTHER}\r\n<LIST>\r\n"),
                                       std::string("\n\n{SECT_MAIN}\n<KEY>\n<LIST>\n")}) {
        SCOPED_TRACE(testing::PrintToString(content));
        Load(content);
        EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_ICONSIZE", "32", 1), 0);
        EXPECT_EQ(Contents(), content);
    }
}

// A key behind <LIST> counts as missing. With create 0 nothing changes; with create 1 a second
// line appears in front of <LIST>, where reads will find it.
TEST_F(SectionTextTest, KeyAfterListIsNotSeenAndGetsASecondLine) {
    const std::string content = "{SECT_MAIN}\r\n<LIST>\r\n[KEY_A]1\r\n";
    Load(content);
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_A", "2", 0), 0);
    EXPECT_EQ(Contents(), content);
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_A", "2", 1), 1);
    EXPECT_EQ(Contents(), "{SECT_MAIN}\r\n[KEY_A]2\r\n<LIST>\r\n[KEY_A]1\r\n");
}

// Without <LIST> the key goes to the end. Text that already ends in CR LF gets just the new line;
// other endings get a CR LF first, so that the tag starts a line. In the last case KEY_A holds a
// single NUL: 25 bytes before, and the 10 bytes of "[KEY_B]2" with CR LF make 35.
TEST_F(SectionTextTest, KeyAddedAtTheEndStartsANewLineAndReadsBack) {
    const std::vector<std::pair<std::string, std::string>> cases {
        {"{SECT_MAIN}\r\n[KEY_A]1\r\n", "{SECT_MAIN}\r\n[KEY_A]1\r\n[KEY_B]2\r\n"},
        {"{SECT_MAIN}\r\n[KEY_A]1", "{SECT_MAIN}\r\n[KEY_A]1\r\n[KEY_B]2\r\n"},
        {"{SECT_MAIN}", "{SECT_MAIN}\r\n[KEY_B]2\r\n"},
        {"{SECT_MAIN}\r\n[KEY_A]1\r", "{SECT_MAIN}\r\n[KEY_A]1\r\r\n[KEY_B]2\r\n"},
        // A LF alone ends no line: without a CR LF here the new line would
        // join "[KEY_A]1\n" and never be found.
        {"{SECT_MAIN}\r\n[KEY_A]1\n", "{SECT_MAIN}\r\n[KEY_A]1\n\r\n[KEY_B]2\r\n"},
        // NUL bytes are kept as they are, before the section and in it.
        {std::string("\0\0{SECT_MAIN}\r\n[KEY_A]\0\r\n", 25),
         std::string("\0\0{SECT_MAIN}\r\n[KEY_A]\0\r\n[KEY_B]2\r\n", 35)},
    };
    for (const auto& [content, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(content));
        Load(content);
        const std::string a = Read("KEY_A");
        EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_B", "2", 1), 1);
        EXPECT_EQ(Contents(), expected);
        EXPECT_EQ(Read("KEY_B"), "2");
        EXPECT_EQ(Read("KEY_A"), a) << "the line before keeps its value";
    }
}

// The limit matches what ReadLine returns at most, so an accepted value reads back whole: 7 for
// the tag + 990 + 2 for CR LF = 999.
TEST_F(SectionTextTest, KeyLinesKeepToTheLineLimit) {
    // "[KEY_A]", the value and CR LF: at most 999 characters.
    const std::string fits(990, 'v');
    Load("{SECT_MAIN}\r\n[KEY_A]" + std::string(2000, 'x') + "\r\n<LIST>\r\n");
    EXPECT_EQ(Read("KEY_A"), std::string(992, 'x')) << "a longer line reads cut";
    // The range replaced is the full line of 2000 characters, not the 992 that a read gives;
    // otherwise the rest would stay behind as stray text.
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_A", fits.c_str(), 1), 1);
    EXPECT_EQ(Contents(), "{SECT_MAIN}\r\n[KEY_A]" + fits + "\r\n<LIST>\r\n") << "the long line is replaced whole";
    EXPECT_EQ(Read("KEY_A"), fits);

    const std::string before = Contents();
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_A", (fits + "v").c_str(), 1), 0);
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_B", "a\rb", 1), 0) << "a CR would split the line";
    EXPECT_EQ(Contents(), before);

    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_B", "a\nb", 1), 1) << "a LF alone is an ordinary character";
    EXPECT_EQ(Read("KEY_B"), "a\nb");
}

// Grows, shrinks and inserts in turn. The end offset is not part of the range, so (2, 13) removes
// 11 characters of "a longer head" and leaves "a ", and (1, 1) removes nothing.
TEST_F(SectionTextTest, ReplaceRangeKeepsTheTailAcrossPieces) {
    std::string tail;
    for (int i = 0; i < 3000; ++i) {
        tail += static_cast<char>('a' + i % 26);
    }
    Load("head" + tail);
    EXPECT_TRUE(m_sections.ReplaceRange(0, 4, "a longer head"));
    EXPECT_EQ(Contents(), "a longer head" + tail);
    EXPECT_TRUE(m_sections.ReplaceRange(2, 13, ""));
    EXPECT_EQ(Contents(), "a " + tail) << "shrunk and cut";
    EXPECT_TRUE(m_sections.ReplaceRange(1, 1, std::string(2100, '-')));
    EXPECT_EQ(Contents(), "a" + std::string(2100, '-') + " " + tail);
}

// The text is 31 bytes long, so an end at 32 is one too far. It is refused, not shortened to fit,
// and so is an end that lies before its start.
TEST_F(SectionTextTest, ReplaceRangeOutsideTheTextChangesNothing) {
    const std::string content = "{SECT_MAIN}\r\n[KEY_A]1\r\n<LIST>\r\n";
    Load(content);
    EXPECT_FALSE(m_sections.ReplaceRange(13, content.size() + 1, "[KEY_A]22\r\n"));
    EXPECT_FALSE(m_sections.ReplaceRange(5, 4, "x"));
    EXPECT_EQ(Contents(), content);
}

}  // namespace
