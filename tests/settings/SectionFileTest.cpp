/*
 * Checks reading and changing a sectioned settings file on disk. Load() writes the bytes and opens
 * them in m_sections; a test then calls the section, line, key or range functions and compares
 * their results with the expected values or the file's new bytes. Finding a section comes first
 * for every key: without it nothing is read or written, and with it the lines after it are
 * searched up to <LIST>. Positions are byte offsets from the start of the file, and the functions
 * answer 1 for done or found and 0 otherwise.
 */
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "settings/SectionFile.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

// What a new settings file holds: two empty lines, the section, the markers.
const std::string kFresh = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";

class SectionFileTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it. Loops may call it
    // again: the same m_sections then opens the new content.
    void Load(const std::string& content) {
        m_path = m_dir.Write("tilora.txt", content);
        ASSERT_EQ(m_sections.File().Open(m_path.c_str(), Disposition::OpenExisting, true), 1);
    }
    // Reads the file by its path, not through m_sections, so a write has to have reached the file
    // while m_sections still has it open.
    std::string Contents() const { return ReadText(m_path); }
    // The value keeps "(absent)" when the key is not found, which tells a missing key from an
    // empty one.
    std::string Read(const char* key) {
        std::string value = "(absent)";
        m_sections.ReadString("SECT_MAIN", key, value);
        return value;
    }

    // Members are destroyed in reverse order, so m_sections goes before the folder its file lies
    // in.
    TempDir m_dir;
    std::string m_path;
    CSectionFile m_sections;
};

struct FindCase {
    const char* name;
    std::string content;
    int found;
    int next;  // the position after the section line when found
};

// The name has to match from the first brace of a line to the line's end, with only blanks allowed
// after it. So "a{b {SECT_MAIN}" fails, and a brace just before a line end also hides the section
// on the next line. Example of a position: "{OTHER}" and CR LF take 9 bytes, "{SECT_MAIN}" and CR
// LF 13, so the next line starts at 22. A NUL in front of the section hides it.
TEST_F(SectionFileTest, FindSectionFollowsTheLineRules) {
    const std::vector<FindCase> cases {
        {"plain", "{SECT_MAIN}\r\n[K]1\r\n", 1, 13},
        {"trailing blanks", "{SECT_MAIN}   \r\nx", 1, 16},
        {"text before the brace", "xx {SECT_MAIN}\r\n", 1, 16},
        {"after another section", "{OTHER}\r\n{SECT_MAIN}\r\n", 1, 22},
        {"last line without line end", "\r\n{SECT_MAIN}", 1, 13},
        {"NUL after the section line", std::string("{SECT_MAIN}\0rest", 16), 1, 11},
        {"trailing tab", "{SECT_MAIN}\t\r\n", 0, 0},
        {"other case", "{sect_main}\r\n", 0, 0},
        {"second brace on its line", "a{b {SECT_MAIN}\r\n", 0, 0},
        {"bare brace at a line end", "{\r\n{SECT_MAIN}\r\n", 0, 0},
        {"brace ending a text line", "x{\r\n{SECT_MAIN}\r\n", 0, 0},
        {"brace as the last byte", "{A}\r\n{", 0, 0},
        {"lone CR inside the line", "{SECT_MAIN}\r<KEY>\r\n", 0, 0},
        {"LF line ends", "\n\n{SECT_MAIN}\n<KEY>\n<LIST>\n", 0, 0},
        {"NUL before the section", std::string("ab\0{SECT_MAIN}\r\n", 16), 0, 0},
        {"empty file", "", 0, 0},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.content);
        // Starting at 1 checks two things: a section at offset 0 is still found, so the search
        // does not depend on the current position, and a position put back can be told from one
        // left at the start.
        const int before = c.content.empty() ? 0 : 1;
        m_sections.File().Seek(before, SeekFrom::Begin);
        EXPECT_EQ(m_sections.FindSection("{SECT_MAIN}"), c.found);
        EXPECT_EQ(m_sections.File().Tell(), c.found ? c.next : before) << "not found puts the position back";
    }
}

// Load() is not called, so no file is open.
TEST_F(SectionFileTest, FindSectionWithoutFileIsNotFound) {
    EXPECT_EQ(m_sections.FindSection("{SECT_MAIN}"), 0);
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_A", "1", 1), 0);
}

// The end counts the line's CR LF or CR, so it is also the start of the next line.
struct Line {
    std::string text;
    int start;
    int end;
};

// CR LF is dropped from the text, a lone CR ends the line but stays in it, and a lone LF is an
// ordinary character. In "a\r\rb" the first CR belongs to "a" and the second makes a line of its
// own.
TEST_F(SectionFileTest, ReadLineEndsAtCrLfOrLoneCr) {
    const std::vector<std::pair<std::string, std::vector<Line>>> cases {
        {"ab\r\ncd\re\nf\r", {{"ab", 0, 4}, {"cd\r", 4, 7}, {"e\nf\r", 7, 11}}},
        {"a\r\rb", {{"a\r", 0, 2}, {"\r", 2, 3}, {"b", 3, 4}}},
        {"\r\n\r\nx", {{"", 0, 2}, {"", 2, 4}, {"x", 4, 5}}},
    };
    for (const auto& [content, lines] : cases) {
        SCOPED_TRACE(testing::PrintToString(content));
        Load(content);
        char line[CSectionFile::kLineBuffer];
        LinePositions at;
        for (const Line& expected : lines) {
            ASSERT_EQ(m_sections.ReadLine(line, &at), 1);
            EXPECT_EQ(std::string(line), expected.text);
            EXPECT_EQ(at.start, expected.start);
            EXPECT_EQ(at.end, expected.end);
        }
        // At the end of the file the call fails, empties the buffer and reports the file size as
        // the start.
        EXPECT_EQ(m_sections.ReadLine(line, &at), 0);
        EXPECT_STREQ(line, "");
        EXPECT_EQ(at.start, static_cast<int>(content.size()));
    }
}

TEST_F(SectionFileTest, ReadLineCutsLongLinesButConsumesThemWhole) {
    // The text is cut at 999 characters, but the position moves past the whole line: 1500 + 2 =
    // 1502, then 999 + 2 = 1001, then 999 + 1 = 1000 for the line ended by a lone CR.
    Load(std::string(1500, 'a') + "\r\n" + std::string(999, 'b') + "\r\n" + std::string(999, 'c') + "\rX");
    char line[CSectionFile::kLineBuffer];
    LinePositions at;
    ASSERT_EQ(m_sections.ReadLine(line, &at), 1);
    EXPECT_EQ(std::string(line), std::string(999, 'a'));
    EXPECT_EQ(at.end, 1502);
    ASSERT_EQ(m_sections.ReadLine(line, &at), 1);
    EXPECT_EQ(std::string(line), std::string(999, 'b'));
    ASSERT_EQ(m_sections.ReadLine(line, &at), 1);
    EXPECT_EQ(std::string(line), std::string(999, 'c')) << "no room left for the lone CR";
    EXPECT_EQ(at.end, 1502 + 1001 + 1000);
    ASSERT_EQ(m_sections.ReadLine(line, &at), 1);
    EXPECT_STREQ(line, "X");
}

struct KeyCase {
    const char* key;
    int found;
    std::string text;
    int number;
};

// A key counts only if its tag starts the line, lies after the section line and before <LIST>. The
// closing bracket is part of the match, so KEY_ICONSIZE does not take the KEY_ICONSIZE_LONG line.
// Of two equal tags the first wins, and KEY_TWICE is found from SECT_MAIN although {OTHER} stands
// between.
TEST_F(SectionFileTest, ReadStringAndReadIntTakeTheRestOfTheFirstTaggedLine) {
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
        // The start values show that a failed read leaves the caller's variable alone, so a caller
        // can put its default there first. A key that is present but empty does overwrite the
        // number, with 0.
        std::string text = "untouched";
        int number = 77;
        EXPECT_EQ(m_sections.ReadString("SECT_MAIN", c.key, text), c.found);
        EXPECT_EQ(m_sections.ReadInt("SECT_MAIN", c.key, number), c.found);
        EXPECT_EQ(text, c.found ? c.text : "untouched");
        EXPECT_EQ(number, c.found ? c.number : 77);
    }
    std::string text;
    EXPECT_EQ(m_sections.ReadString("OTHER", "KEY_TWICE", text), 1) << "the scan runs past a section line";
    EXPECT_EQ(m_sections.ReadString("MISSING", "KEY_EMPTY", text), 0);
}

TEST_F(SectionFileTest, WriteKeyInsertsBeforeListThenReplacesInPlace) {
    Load(kFresh);
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_ICONSIZE", "32", 1), 1);
    EXPECT_EQ(Contents(), "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]32\r\n<LIST>\r\n");
    const size_t listBefore = Contents().find("<LIST>");

    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_ICONSIZE", "128", 1), 1);
    EXPECT_EQ(Contents(), "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]128\r\n<LIST>\r\n");
    // "128" is one character longer than "32", so everything after the value moves by one byte.
    EXPECT_EQ(Contents().find("<LIST>"), listBefore + 1);
    EXPECT_EQ(m_sections.File().Tell(), static_cast<int64_t>(Contents().size())) << "a write ends at the file end";

    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_ICONGAP", "8", 0), 0) << "create clear adds nothing";
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_ICONSIZE", "7", 0), 1) << "but replaces";
    // A null value writes the tag with nothing after it. The new line goes directly before <LIST>,
    // so keys stay in the order they were first added.
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_ICONGAP", nullptr, 1), 1);
    EXPECT_EQ(Contents(), "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_ICONSIZE]7\r\n[KEY_ICONGAP]\r\n<LIST>\r\n");
}

TEST_F(SectionFileTest, WriteKeyWithoutTheSectionWritesNothing) {
    // The last content has the section name, but with LF line ends it is not seen as a section.
    for (const std::string& content : {std::string(), std::string("{OTHER}\r\n<LIST>\r\n"),
                                       std::string("\n\n{SECT_MAIN}\n<KEY>\n<LIST>\n")}) {
        SCOPED_TRACE(testing::PrintToString(content));
        Load(content);
        EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_ICONSIZE", "32", 1), 0);
        EXPECT_EQ(Contents(), content);
    }
}

// The search stops at <LIST>. With create set, the new line goes in front of it, and it is the one
// found from then on; the old line stays untouched.
TEST_F(SectionFileTest, KeyAfterListIsNotSeenAndGetsASecondLine) {
    const std::string content = "{SECT_MAIN}\r\n<LIST>\r\n[KEY_A]1\r\n";
    Load(content);
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_A", "2", 0), 0);
    EXPECT_EQ(Contents(), content);
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_A", "2", 1), 1);
    EXPECT_EQ(Contents(), "{SECT_MAIN}\r\n[KEY_A]2\r\n<LIST>\r\n[KEY_A]1\r\n");
}

// With no <LIST> the new line goes to the end of the file. A CR LF is put in first unless the file
// already ends in one, because a tag is found only at the start of a line. After a lone CR this
// gives "\r\r\n": the old value keeps its CR and an empty line follows.
TEST_F(SectionFileTest, KeyAddedAtTheEndStartsANewLineAndReadsBack) {
    const std::vector<std::pair<std::string, std::string>> cases {
        {"{SECT_MAIN}\r\n[KEY_A]1\r\n", "{SECT_MAIN}\r\n[KEY_A]1\r\n[KEY_B]2\r\n"},
        {"{SECT_MAIN}\r\n[KEY_A]1", "{SECT_MAIN}\r\n[KEY_A]1\r\n[KEY_B]2\r\n"},
        {"{SECT_MAIN}", "{SECT_MAIN}\r\n[KEY_B]2\r\n"},
        {"{SECT_MAIN}\r\n[KEY_A]1\r", "{SECT_MAIN}\r\n[KEY_A]1\r\r\n[KEY_B]2\r\n"},
        // A LF alone ends no line: without a CR LF here the new line would
        // join "[KEY_A]1\n" and never be found.
        {"{SECT_MAIN}\r\n[KEY_A]1\n", "{SECT_MAIN}\r\n[KEY_A]1\n\r\n[KEY_B]2\r\n"},
        // With a NUL the section line ends where the searched text does.
        {std::string("{SECT_MAIN}\0x", 13), std::string("{SECT_MAIN}\0x\r\n[KEY_B]2\r\n", 25)},
    };
    for (const auto& [content, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(content));
        Load(content);
        // For content without KEY_A this is "(absent)", and it has to be the same after the write.
        const std::string a = Read("KEY_A");
        EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_B", "2", 1), 1);
        EXPECT_EQ(Contents(), expected);
        EXPECT_EQ(Read("KEY_B"), "2");
        EXPECT_EQ(Read("KEY_A"), a) << "the line before keeps its value";
    }
}

// The tag takes 7 characters and CR LF 2, which leaves 990 for the value. Reading cuts the line at
// 999 characters, so 999 - 7 = 992 of the 2000 are returned.
TEST_F(SectionFileTest, KeyLinesKeepToTheLineLimit) {
    // "[KEY_A]", the value and CR LF: at most 999 characters.
    const std::string fits(990, 'v');
    Load("{SECT_MAIN}\r\n[KEY_A]" + std::string(2000, 'x') + "\r\n<LIST>\r\n");
    EXPECT_EQ(Read("KEY_A"), std::string(992, 'x')) << "a longer line reads cut";
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_A", fits.c_str(), 1), 1);
    EXPECT_EQ(Contents(), "{SECT_MAIN}\r\n[KEY_A]" + fits + "\r\n<LIST>\r\n") << "the long line is replaced whole";
    EXPECT_EQ(Read("KEY_A"), fits);

    const std::string before = Contents();
    // One character more makes 1000, and the write is refused with the file unchanged instead of
    // storing a value that would read back cut.
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_A", (fits + "v").c_str(), 1), 0);
    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_B", "a\rb", 1), 0) << "a CR would split the line";
    EXPECT_EQ(Contents(), before);

    EXPECT_EQ(m_sections.WriteKey("SECT_MAIN", "KEY_B", "a\nb", 1), 1) << "a LF alone is an ordinary character";
    EXPECT_EQ(Read("KEY_B"), "a\nb");
}

// The range runs from the first offset up to, not including, the second. The three calls let the
// file grow, shrink and take an insertion (equal offsets), and the 3000 bytes behind the range
// have to follow each time.
TEST_F(SectionFileTest, ReplaceRangeKeepsTheTailAcrossPieces) {
    std::string tail;
    for (int i = 0; i < 3000; ++i) {
        // The repeating alphabet shows a piece of the tail that is lost or lands at the wrong
        // place, unless the shift is a multiple of 26.
        tail += static_cast<char>('a' + i % 26);
    }
    Load("head" + tail);
    EXPECT_EQ(m_sections.ReplaceRange(0, 4, "a longer head"), 1);
    EXPECT_EQ(Contents(), "a longer head" + tail);
    EXPECT_EQ(m_sections.ReplaceRange(2, 13, ""), 1);
    EXPECT_EQ(Contents(), "a " + tail) << "shrunk and cut";
    EXPECT_EQ(m_sections.ReplaceRange(1, 1, std::string(2100, '-').c_str()), 1);
    EXPECT_EQ(Contents(), "a" + std::string(2100, '-') + " " + tail);
}

TEST_F(SectionFileTest, ReplaceRangeOutsideTheFileWritesNothing) {
    const std::string content = "{SECT_MAIN}\r\n[KEY_A]1\r\n<LIST>\r\n";
    Load(content);
    // Another process cut the file after our scan: the tail cannot be had whole.
    ASSERT_EQ(::truncate(m_path.c_str(), 20), 0);
    // The range ends at 24, past the 20 bytes that are left, so the call must fail before it
    // writes.
    EXPECT_EQ(m_sections.ReplaceRange(13, 24, "[KEY_A]22\r\n"), 0);
    EXPECT_EQ(Contents(), content.substr(0, 20));
    // An end before the start and a negative start are refused as well.
    EXPECT_EQ(m_sections.ReplaceRange(5, 4, "x"), 0);
    EXPECT_EQ(m_sections.ReplaceRange(-1, 2, "x"), 0);
    EXPECT_EQ(Contents(), content.substr(0, 20));
}

}  // namespace
