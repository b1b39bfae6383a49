#include <gtest/gtest.h>

#include <string>

#include "sheet/SheetCanvas.h"
#include "sheet/SheetFormat.h"
#include "sheet/source/FileSource.h"
#include "support/TempDir.h"

using namespace tilora;

// The file type a format's row names is the one its encoder really writes:
// the bytes it starts with say so, in memory and read back from a file.
TEST(SheetFormats, EachWritesTheFileTypeItsRowNames) {
    TempDir dir;
    for (size_t i = 0; i < SheetFormat::Count(); ++i) {
        const SheetFormat format = SheetFormat::At(i);
        SCOPED_TRACE(format.Name());
        CSheetCanvas canvas;
        ASSERT_TRUE(canvas.Setup(3, 16, 4, 2, format));
        canvas.FinishSheet();
        const std::vector<uint8_t>& bytes = canvas.Bytes();
        const SheetFileType* expected = format.Row().file;
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(SheetFileType::Starting(std::string(bytes.begin(), bytes.end())), expected);
        const std::string path = dir.Write(std::string(format.Name()) + ".sheet", Bytes(bytes.begin(), bytes.end()));
        EXPECT_EQ(SheetFileType::OfFile(path), expected);
    }
}

// What is not a sheet file of a known type has none: too short, another
// kind of file, no file at all, a folder.
TEST(SheetFormats, OtherFilesHaveNoFileType) {
    TempDir dir;
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"empty", dir.Write("empty", std::string())},
        {"the first byte of a BMP alone", dir.Write("b", std::string("B"))},
        {"a PNG signature cut short", dir.Write("p", std::string("\x89PNG\r\n\x1a", 7))},
        {"an icon file", dir.Write("a.ico", std::string("\0\0\1\0\1\0", 6))},
        {"missing", dir / "missing"},
        {"a folder", dir.MakeDir("folder.bmp")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SheetFileType::OfFile(c.path), nullptr) << c.what;
    }
}

// Both tables of named rows look a name up the same way: any letter case,
// the whole word and nothing else.
TEST(NamedRows, ANameMatchesItsRowInAnyLetterCaseAndNothingElse) {
    const struct {
        const char* typed;
        const char* format;  // the row it names, or null
    } formats[] = {
        {"bmp4", "bmp4"}, {"BMP32", "bmp32"}, {"Png", "png"}, {"bmp", nullptr},
        {"", nullptr},    {"png ", nullptr},  {"bmp24x", nullptr},
    };
    for (const auto& c : formats) {
        const std::optional<SheetFormat> found = SheetFormat::Named(c.typed);
        EXPECT_EQ(found ? found->Name() : std::string("none"), c.format ? c.format : "none") << c.typed;
    }
    const struct {
        const char* typed;
        const char* source;
    } sources[] = {
        {"ICO", "ico"}, {"sVg", "svg"}, {"png", "png"}, {"gif", nullptr}, {"ico,", nullptr},
    };
    for (const auto& c : sources) {
        const std::optional<FileSource> found = FileSource::Named(c.typed);
        EXPECT_EQ(found ? found->Name() : std::string("none"), c.source ? c.source : "none") << c.typed;
    }
    EXPECT_EQ(SheetFormat::NameList(), "bmp4, bmp24, bmp32 or png");
    EXPECT_TRUE(SheetFormat::At(SheetFormat::Count()).IsDefault()) << "past the table: the default";
    EXPECT_EQ(*SheetFormat::Named("BMP4"), SheetFormat());
}
