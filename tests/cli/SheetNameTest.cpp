// What the command line makes of a format's name and of a sheet's name: a
// format is named in any letter case, and a sheet whose name says another
// kind of image than it holds is warned of, the run going on as ever.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

using namespace tilora;

namespace {

std::string WithoutTime(const std::string& text) {
    return std::regex_replace(text, std::regex("Time( +)[0-9]+"), "Time$1T");
}

class SheetName : public ::testing::Test {
protected:
    SheetName() { dir.Write("icons/a.ico", SolidIco(16, 4, {255, 0, 0})); }
    std::string Icons() const { return dir / "icons"; }

    TempDir dir;
};

}  // namespace

TEST_F(SheetName, AFormatIsNamedInAnyLetterCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"BMP4", "bmp4"}, {"Bmp24", "bmp24"}, {"bMp32", "bmp32"}, {"PNG", "png"}, {"Png", "png"},
    };
    for (const auto& [typed, format] : cases) {
        SCOPED_TRACE(typed);
        const ProcessResult lower = RunCli({"-s", "16", "--format", format, Icons(), dir / "lower"});
        ASSERT_EQ(lower.exitCode, 0) << lower.err;
        const ProcessResult r = RunCli({"-s", "16", "--json", "--format", typed, Icons(), dir / "typed"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(ReadBytes(dir / "typed") == ReadBytes(dir / "lower"));
        // Reported, and kept, by its own name.
        EXPECT_EQ(nlohmann::json::parse(r.out)["settings"]["format"], format);
    }
    const std::string program = dir.MakeDir("bin") + "/tilora-cli";
    std::filesystem::copy_file(TILORA_CLI_PATH, program);
    const ProcessResult kept = RunProgram(program, {"--settings", "-s", "16", "--format", "BMP32", Icons(), dir / "s"});
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_NE(ReadText(dir / "bin/Setting/tilora.txt").find("[KEY_SHEETFORMAT]bmp32\r\n"), std::string::npos);
    // Still a word of its own: anything else is a wrong command line.
    EXPECT_EQ(RunCli({"--format", "bmp8", Icons(), dir / "x"}).exitCode, 2);
}

TEST_F(SheetName, ASheetNamedForAnotherKindOfImageIsWarnedOf) {
    struct Case {
        std::vector<std::string> options;
        std::string sheet;
        std::vector<std::string> warned;  // the sheets named, with the kind each holds
    };
    const Case cases[] = {
        {{"--format", "png"}, "x.bmp", {"'x.bmp' holds a PNG image, but its name ends in .bmp"}},
        {{"--format", "png"}, "x.BMP", {"'x.BMP' holds a PNG image, but its name ends in .BMP"}},
        {{}, "x.png", {"'x.png' holds a BMP image, but its name ends in .png"}},
        {{"--format", "bmp32"}, "x.Png", {"'x.Png' holds a BMP image, but its name ends in .Png"}},
        {{"--format", "png"}, "x.png", {}},
        {{}, "x.bmp", {}},
        {{"--format", "bmp24"}, "x.dib", {}},
        {{"--format", "png"}, "x.img", {}},
        {{"--format", "png"}, "x", {}},
        {{"--format", "png"}, ".bmp", {}},
        {{"--format", "png"}, "x.bmp.png", {}},
        {{"--format", "png", "--sizes", "16,32", "--scale-down"},
         "s.bmp",
         {"'s-16.bmp' holds a PNG image, but its name ends in .bmp",
          "'s-32.bmp' holds a PNG image, but its name ends in .bmp"}},
        {{"--sizes", "16,32", "--scale-down"},
         "{size}.png",
         {"'16.png' holds a BMP image, but its name ends in .png", "'32.png' holds a BMP image, but its name ends in .png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        TempDir out;
        std::vector<std::string> args = c.options;
        if (std::find(args.begin(), args.end(), "--sizes") == args.end()) {
            args.insert(args.end(), {"-s", "16"});
        }
        args.insert(args.end(), {Icons(), c.sheet});
        const ProcessResult r = RunCli(args, out.Path());
        EXPECT_EQ(r.exitCode, 0) << "the exit status stands";
        std::string expected;
        for (const std::string& warning : c.warned) {
            expected += "tilora-cli: warning: " + warning + "\n";
        }
        EXPECT_EQ(r.err, expected);
        // What stdout says is the run's own, warned or not.
        args.back() = "plain";
        EXPECT_EQ(WithoutTime(r.out), WithoutTime(RunCli(args, out.Path()).out));
    }
}

TEST_F(SheetName, OnlyAWrittenSheetIsLookedAt) {
    // Nothing usable: no sheet is written, and nothing is said of its name.
    dir.Write("other/b.ico", SolidIco(48, 4, {0, 0, 255}));
    const ProcessResult r = RunCli({"--format", "png", dir / "other", dir / "x.bmp"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(FileExists(dir / "x.bmp"));
}
