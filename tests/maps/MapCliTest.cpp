// tilora-cli's maps beside the sheets, the real program on real files: what
// it refuses before anything is written, what it does not write after, and
// the files it names.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

namespace tilora {
namespace {

using nlohmann::json;

// Every test gets a fresh fixture and so a fresh folder: four icons, each with a 16 and a 32 pixel
// image, and four map files holding known old text. Tests compare with that text to tell a file
// left alone from one written anew. x-32.ico bears its odd name for one refusal below, where a
// size put into the atlas name must land on it.
class MapCli : public testing::Test {
protected:
    MapCli() {
        for (const char* name : {"a.ico", "b.ico", "c.ico", "x-32.ico"}) {
            IcoFile ico;
            ico.images = {SolidImage(16, 4, {255, 0, 0}), SolidImage(32, 4, {0, 255, 0})};
            dir.Write(std::string("icons/") + name, BuildIco(ico));
        }
        // Each map file is there already, so a refusal is seen to leave it be.
        for (const char* name : {"h.h", "t.rc", "s.css", "at.json"}) {
            dir.Write(name, std::string("old ") + name);
        }
    }
    // Takes options only: the icon folder and the sheet are appended here as the last two
    // arguments. A test that needs another sheet path calls RunCli itself.
    ProcessResult Run(std::vector<std::string> args) {
        args.insert(args.end(), {"icons", "out.bmp"});
        return RunCli(args, dir.Path());
    }
    // Holds only for runs that should write no map at all, since it compares all four files with
    // the constructor's text.
    void ExpectUntouched() {
        for (const char* name : {"h.h", "t.rc", "s.css", "at.json"}) {
            EXPECT_EQ(ReadText(dir / name), std::string("old ") + name);
        }
    }
    TempDir dir;
};

// One command line that must be refused. The text in says need only occur somewhere in stderr, so
// a case can give just the telling part of a message.
struct Refusal {
    std::vector<std::string> args;
    const char* says;
};

// MapCli is a testing::Test already, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class MapRefusal : public MapCli, public testing::WithParamInterface<Refusal> {};

// Refused before anything is read or written, with the reason on stderr.
TEST_P(MapRefusal, WritesNothingAndSaysWhy) {
    const ProcessResult result = Run(GetParam().args);
    // Exit code 2 marks a refusal up front; the tests further down expect 1 when a run started but
    // could not write everything.
    EXPECT_EQ(result.exitCode, 2) << result.out;
    EXPECT_NE(result.err.find(GetParam().says), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(FileExists(dir / "out.bmp"));
    ExpectUntouched();
}

// Cases that give no -g rely on the default gap of 8, which one message quotes. Overwriting is
// judged by the final file names: with sizes 16 and 32, icons/x.ico stands for x-16.ico and
// x-32.ico, and the second is an icon of the fixture. With one size the name stays as given, so
// out.bmp clashes as it is.
INSTANTIATE_TEST_SUITE_P(
    Maps, MapRefusal,
    testing::Values(
        Refusal {{"-g", "0", "--rc", "t.rc"}, "needs the index header (--header FILE)"},
        Refusal {{"--rc", "t.rc", "--header", "h.h"}, "give --gap 0 (the gap is 8)"},
        Refusal {{"-g", "0", "--format", "png", "--rc", "t.rc", "--header", "h.h"},
                 "needs a BMP sheet for its BITMAP resource: give --format bmp4, bmp24 or bmp32 (the format is png)"},
        Refusal {{"--sizes", "16,32", "--css", "s.css", "--css-base", "24"},
                 "The CSS base size 24 (--css-base) is not a size the run makes: 16, 32"},
        Refusal {{"--css", "s.css", "--css-prefix", "9x"}, "CSS prefix '9x' is not the start of a class name"},
        Refusal {{"--css", "s.css", "--css-base", "big"}, "--css-base"},
        Refusal {{"--css", "out.bmp"}, "The CSS file would overwrite the bitmap file 'out.bmp'"},
        Refusal {{"--atlas", "icons/b.ico"}, "The atlas file would overwrite the icon file"},
        Refusal {{"--sizes", "16,32", "--atlas", "icons/x.ico"}, "The atlas file would overwrite the icon file"},
        Refusal {{"-g", "0", "--header", "h.h", "--rc", "icons/a.ico"},
                 "The resource script would overwrite the icon file"}));

TEST_F(MapCli, AToolbarOfSeveralRowsIsNotWrittenAndTheMessageSaysWhatItNeeds) {
    // Four icons at two per row make two rows, which only the toolbar cannot use; the header and
    // the stylesheet can.
    const ProcessResult result = Run({"-q", "-g", "0", "-r", "2", "--header", "h.h", "--rc", "t.rc", "--css", "s.css"});
    EXPECT_EQ(result.exitCode, 1);
    // Compared whole, not searched, so any further line on stderr under -q would fail here. The
    // advised 4 is the number of icons.
    EXPECT_EQ(result.err, "tilora-cli: 't.rc' was not written: a toolbar takes its strip in one row, and the sheet has "
                          "4 icons in 2 rows: give --per-row 4 or more\n");
    EXPECT_EQ(ReadText(dir / "t.rc"), "old t.rc");
    // The other maps are written all the same.
    EXPECT_NE(ReadText(dir / "h.h"), "old h.h");
    EXPECT_NE(ReadText(dir / "s.css"), "old s.css");
    EXPECT_TRUE(FileExists(dir / "out.bmp"));
}

// The folder missing/ does not exist, so the sheet cannot be written. The options themselves are
// valid, hence exit code 1 and not 2, and the maps must not then describe a sheet that is not
// there.
TEST_F(MapCli, NoMapIsWrittenWhenASheetWasNot) {
    const ProcessResult result =
        RunCli({"-g", "0", "--header", "h.h", "--rc", "t.rc", "--css", "s.css", "--atlas", "at.json", "icons",
                "missing/out.bmp"},
               dir.Path());
    EXPECT_EQ(result.exitCode, 1);
    ExpectUntouched();
}

TEST_F(MapCli, TheRcIsAddedToTheHeaderOnlyWhenAskedFor) {
    ASSERT_EQ(Run({"-g", "0", "--header", "h.h"}).exitCode, 0);
    // Read before the second run, which writes the same h.h again.
    const std::string alone = ReadText(dir / "h.h");
    EXPECT_EQ(alone.find("RC_INVOKED"), std::string::npos);
    EXPECT_EQ(alone.find("#define ID_"), std::string::npos);
    ASSERT_EQ(Run({"-g", "0", "--header", "h.h", "--rc", "t.rc"}).exitCode, 0);
    const std::string withRc = ReadText(dir / "h.h");
    // Resource compilers define RC_INVOKED and cannot read an enum, so the guard hides it from
    // them and leaves them the #defines.
    EXPECT_NE(withRc.find("#ifndef RC_INVOKED\nenum"), std::string::npos);
    // Command ids count up from 49152 (0xC000) in the order of the icons.
    EXPECT_NE(withRc.find("#define ID_TILORA_ICON_A 49152\n#define ID_TILORA_ICON_B 49153\n"), std::string::npos);
    EXPECT_NE(ReadText(dir / "t.rc").find("#include \"h.h\"\n"), std::string::npos);
}

// One atlas per sheet, named as the sheets are; each names its own sheet
// from its own folder and holds the frames that sheet shows.
TEST_F(MapCli, EachSheetHasItsAtlas) {
    // big.ico has no 16 pixel image, so it has a frame in the 32 sheet alone. Sorted, it is third
    // of five: a, b, big, c, x-32.
    dir.Write("icons/big.ico", SolidIco(32, 4, {0, 0, 255}));
    dir.MakeDir("maps/16");
    dir.MakeDir("maps/32");
    ASSERT_EQ(RunCli({"--sizes", "16,32", "-g", "4", "-r", "2", "--atlas", "maps/{size}/at.json",
                      "icons", "img.bmp"},
                     dir.Path())
                  .exitCode,
              0);
    const json small = json::parse(ReadText(dir / "maps/16/at.json"));
    const json large = json::parse(ReadText(dir / "maps/32/at.json"));
    EXPECT_EQ(small["meta"]["image"], "../../img-16.bmp");
    EXPECT_EQ(large["meta"]["image"], "../../img-32.bmp");
    // Five cells at two per row make three rows, and the cell of big.ico stays empty here instead
    // of closing up: 2 * (16 + 4) = 40 wide and 3 * (16 + 4) = 60 high.
    EXPECT_EQ(small["meta"]["size"], (json {{"w", 40}, {"h", 60}}));
    EXPECT_EQ(small["frames"].size(), 4u);
    EXPECT_EQ(large["frames"].size(), 5u);
    EXPECT_FALSE(small["frames"].contains("big.ico"));
    // big.ico stands in the second row's first cell of every sheet: x = g/2, y = row * (size + g) + g/2 - 1.
    EXPECT_EQ(large["frames"]["big.ico"]["frame"], (json {{"x", 2}, {"y", 37}, {"w", 32}, {"h", 32}}));
    // b.ico is second in the first row: x = 1 * (16 + 4) + 2 = 22 and y = 0 + 2 - 1 = 1.
    EXPECT_EQ(small["frames"]["b.ico"]["frame"], (json {{"x", 22}, {"y", 1}, {"w", 16}, {"h", 16}}));
    EXPECT_EQ(small["frames"]["b.ico"]["spriteSourceSize"], (json {{"x", 0}, {"y", 0}, {"w", 16}, {"h", 16}}));

    // Without {size} in the name, several sizes put theirs before the extension; a single size, as
    // in the last run, keeps the name as given.
    ASSERT_EQ(RunCli({"--sizes", "16,32", "--atlas", "at.json", "icons", "img.bmp"}, dir.Path()).exitCode, 0);
    EXPECT_TRUE(FileExists(dir / "at-16.json"));
    EXPECT_TRUE(FileExists(dir / "at-32.json"));
    ASSERT_EQ(Run({"--atlas", "at.json"}).exitCode, 0);
    // The fixture's old text is not JSON, so parsing it would throw: getting through shows that
    // the file was replaced.
    EXPECT_EQ(json::parse(ReadText(dir / "at.json"))["meta"]["image"], "out.bmp");
}

}  // namespace
}  // namespace tilora
