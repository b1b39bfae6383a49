#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <unistd.h>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

using namespace tilora;

namespace fs = std::filesystem;

namespace {

const std::string kAddedHeader = "Successive icon                    (width,bits count)\n";
const std::string kFailedHeader = "Failed     icon                    (width,bits count)\n";

std::string Padded(const std::string& name) { return name + std::string(35 - name.size(), ' '); }

std::string WithoutTime(const std::string& text) {
    return std::regex_replace(text, std::regex("Time                 [0-9]+ \\(ms\\)"), "Time                 T (ms)");
}

class Cli : public ::testing::Test {
protected:
    Cli() { dir.MakeDir("icons"); }
    std::string Icons() const { return dir / "icons"; }
    std::string Sheet() const { return dir / "sheet.bmp"; }
    void AddIcon(const std::string& relative, const Bytes& bytes) { dir.Write("icons/" + relative, bytes); }

    TempDir dir;
};

}  // namespace

TEST_F(Cli, ListsAddedThenFailedThenTheSummary) {
    AddIcon("Zebra.ico", SolidIco(32, 8, {255, 0, 0}));
    AddIcon("apple.ico", SolidIco(32, 4, {0, 255, 0}));
    AddIcon("same.ico", SolidIco(32, 8, {0, 0, 255}));
    AddIcon("broken.ico", Bytes {0, 0, 1, 0, 1});
    AddIcon("photo.ico", SolidIco(32, 24, {0, 0, 255}));
    AddIcon("\xC3\x89" "CLAIR.ICO", SolidIco(32, 8, {0, 0, 255}));  // lower-cased by the locale
    AddIcon("a/Same.ico", SolidIco(32, 4, {0, 0, 255}));
    AddIcon("b/SAME.ICO", SolidIco(16, 4, {0, 0, 255}));
    AddIcon("b/notes.txt", Bytes {1});

    const ProcessResult r = RunCli({"--report-added", Icons(), Sheet()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Equal names keep the order the sorted insertion gives them: the later
    // folders' files land in front of the root's.
    const std::string expected = kAddedHeader +
                                 Padded("apple.ico") + "(32, 4) \n" +
                                 Padded("same.ico") + "(32, 4) \n" +
                                 Padded("same.ico") + "(32, 8) \n" +
                                 Padded("zebra.ico") + "(32, 8) \n" +
                                 Padded("\xC3\xA9" "clair.ico") + "(32, 8) \n"
                                 "\n" + kFailedHeader +
                                 Padded("broken.ico") + "\n" +
                                 Padded("photo.ico") + "(32,24) \n" +
                                 Padded("same.ico") + "(16, 4) \n"
                                 "  \n"
                                 "\n"
                                 "bitmap x:            icon count =5   , width =200  (pixels)\n"
                                 "bitmap y:            icon count =1   , height=40   (pixels)\n"
                                 "icon files           found=8, checked=5, added=5, failed=3\n"
                                 "Time                 T (ms)\n";
    EXPECT_EQ(WithoutTime(r.out), expected);
    EXPECT_EQ(ReadBytes(Sheet()).size(), 118u + 100u * 40u);
}

TEST_F(Cli, DefaultsListOnlyTheFailedAndSearchSubFolders) {
    AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
    AddIcon("sub/b.ico", SolidIco(48, 8, {255, 0, 0}));
    const ProcessResult r = RunCli({Icons(), Sheet()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.substr(0, 2 * kAddedHeader.size() + 1), kAddedHeader + "\n" + kFailedHeader);
    EXPECT_NE(r.out.find(Padded("b.ico") + "(48, 8) \n  \n"), std::string::npos) << r.out;

    const ProcessResult top = RunCli({"--no-subfolders", "--no-report-failed", Icons(), Sheet()});
    EXPECT_EQ(top.exitCode, 0);
    EXPECT_NE(top.out.find(kFailedHeader + "  \n\n"), std::string::npos) << top.out;
    EXPECT_NE(top.out.find("found=1, checked=1"), std::string::npos) << top.out;
}

TEST_F(Cli, ExitCodesAndWhereMessagesGo) {
    AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
    dir.MakeDir("empty");
    dir.MakeDir("unusable");
    dir.Write("unusable/x.ico", SolidIco(16, 8, {255, 0, 0}));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;       // exact, or the start of it for usage errors
        std::string outEnds;   // how stdout ends; empty: stdout empty
    };
    const std::vector<Case> cases = {
        {{"-s", "26", Icons(), Sheet()}, 2, "Icon size must be a multiple of 4: 16, 24, 32, 48 etc\n", ""},
        {{"-g", "-4", Icons(), Sheet()}, 2, "Icon gap must be a multiple of 4: 0, 4, 8, 12 etc\n", ""},
        {{"--per-row=0", Icons(), Sheet()}, 2, "Icons/per row must be great than 1\n", ""},
        {{"-s", "2048", Icons(), Sheet()}, 2, "Icon size must not be greater than 1024\n", ""},
        {{Icons(), ""}, 2, "Please input path of bitmap file\n", ""},
        {{"", Sheet()}, 2, "Please open icon folder\n", ""},
        {{dir / "empty", Sheet()}, 2, "No icon file\n", ""},
        {{"--size=32abc", "-r1", Icons(), Sheet()}, 0, "", "Time"},
        {{dir / "unusable", Sheet()}, 1, "", "Error: no available icon file (file count=1)\n"},
        {{Icons(), dir / "no-folder/sheet.bmp"}, 1,
         "tilora-cli: the bitmap file's folder '" + (dir / "no-folder") + "' does not exist\n"
         "tilora-cli: cannot write '" + (dir / "no-folder/sheet.bmp") + "': No such file or directory\n",
         " (ms)Error: can not create bitmap file\n"},
        {{"--bogus", Icons(), Sheet()}, 2, "tilora-cli: unknown option '--bogus'", ""},
        {{Icons(), Sheet(), "extra"}, 2, "tilora-cli: too many arguments", ""},
        {{Icons()}, 2, "tilora-cli: missing BITMAP_FILE", ""},
        {{Icons(), Sheet(), "-s"}, 2, "tilora-cli: option '-s' needs a value", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ProcessResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        if (c.err.rfind("tilora-cli: ", 0) == 0) {
            EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        } else {
            EXPECT_EQ(r.err, c.err);
        }
        if (c.outEnds.empty()) {
            EXPECT_EQ(r.out, "");
        } else if (c.outEnds == "Time") {
            EXPECT_NE(r.out.find("\nTime "), std::string::npos) << r.out;
        } else {
            ASSERT_GE(r.out.size(), c.outEnds.size());
            EXPECT_EQ(r.out.substr(r.out.size() - c.outEnds.size()), c.outEnds);
        }
    }
}

TEST_F(Cli, HintsOnStderrLeaveTheReportAndExitCodeAsDefined) {
    AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
    dir.Write("plain-file", "");
    const std::string usage = "\nTry 'tilora-cli --help'.\n";
    const std::string hint = "; did you mean --json=FILE?";
#ifdef _WIN32
    const std::string kBelowAFile = "No such file or directory";  // Windows' word for a path through a file
#else
    const std::string kBelowAFile = "Not a directory";
#endif
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;  // exact
        bool report;      // stdout is the run's report (else empty)
    };
    const std::vector<Case> cases = {
        // --json FILE written with a space: the file is taken as an argument.
        {{"--json", "q.json", Icons(), Sheet()}, 2, "tilora-cli: too many arguments: '" + Sheet() + "'" + hint + usage,
         false},
        {{Icons(), Sheet(), "--json", "q.json"}, 2, "tilora-cli: too many arguments: 'q.json'" + hint + usage, false},
        {{Icons(), Sheet(), "q.json"}, 2, "tilora-cli: too many arguments: 'q.json'" + usage, false},
        // The sheet's folder is told about before the run, which still runs.
        {{Icons(), dir / "missing/sheet.bmp"}, 1,
         "tilora-cli: the bitmap file's folder '" + (dir / "missing") + "' does not exist\n"
         "tilora-cli: cannot write '" + (dir / "missing/sheet.bmp") + "': No such file or directory\n",
         true},
        {{Icons(), dir / "plain-file/sheet.bmp"}, 1,
         "tilora-cli: the bitmap file's folder '" + (dir / "plain-file") + "' cannot be written: Not a directory\n"
         "tilora-cli: cannot write '" + (dir / "plain-file/sheet.bmp") + "': " + kBelowAFile + "\n",
         true},
        {{Icons(), "sheet.bmp"}, 0, "", true},
        // A background only a bmp24 sheet has is named when given for another format; the run goes on.
        {{"--format", "png", "--background", "00ff00", Icons(), "sheet.png"}, 0,
         "tilora-cli: --background has no effect on a png sheet; only a bmp24 sheet has a background\n", true},
        {{"--background", "00ff00", Icons(), "sheet.bmp"}, 0,
         "tilora-cli: --background has no effect on a bmp4 sheet; only a bmp24 sheet has a background\n", true},
        {{"--format", "bmp24", "--background", "00ff00", Icons(), "sheet24.bmp"}, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ProcessResult r = RunProgram(TILORA_CLI_PATH, c.args, dir.Path());
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
        if (c.report) {
            EXPECT_NE(r.out.find("icon files           found=1, checked=1, added=1, failed=0\n"), std::string::npos)
                << r.out;
        } else {
            EXPECT_EQ(r.out, "");
        }
    }
    EXPECT_FALSE(FileExists(dir / "q.json"));
}

TEST_F(Cli, HelpAndVersion) {
    const ProcessResult help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: tilora-cli [options] ICON_FOLDER BITMAP_FILE\n", 0), 0u);
    const ProcessResult version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "tilora-cli 1.0\n");
}

TEST_F(Cli, SettingsAreLoadedAndKeptBesideTheProgram) {
    // A copy of the program, so that its "Setting" folder lands here.
    const std::string program = dir.MakeDir("bin") + "/tilora-cli";
    fs::copy_file(TILORA_CLI_PATH, program);
    const std::string work = dir.MakeDir("work");
    dir.Write("work/icons/a.ico", SolidIco(16, 8, {255, 0, 0}));
    dir.Write("work/icons/b.ico", SolidIco(16, 4, {0, 255, 0}));
    dir.Write("work/icons/c.ico", SolidIco(16, 4, {0, 0, 255}));
    const std::string settings = dir / "bin/Setting/tilora.txt";

    // Without --settings nothing is read or written.
    ProcessResult r = RunProgram(program, {"-s", "16", "icons", "plain.bmp"}, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(FileExists(dir / "bin/Setting"));

    r = RunProgram(program, {"--settings", "-s", "16", "-g", "4", "--report-added", "icons", "out.bmp"}, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string kept = ReadText(settings);
    for (const char* line : {"[KEY_ICONSIZE]16\r\n", "[KEY_ICONGAP]4\r\n", "[KEY_ICONPERROW]16\r\n",
                             "[KEY_CHECKSUC]1\r\n", "[KEY_CHECKERR]1\r\n", "[KEY_CHECKSUBFOLD]1\r\n",
                             "[KEY_BITMAPFILE]out.bmp\r\n", "[KEY_LASTDIRECTORY]icons\r\n"}) {
        EXPECT_NE(kept.find(line), std::string::npos) << line << "\n" << kept;
    }

    // The kept values stand in for everything not given, the paths too.
    fs::remove(dir / "work/out.bmp");
    r = RunProgram(program, {"--settings"}, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(Padded("a.ico") + "(16, 8) \n"), std::string::npos) << "report added was kept";
    EXPECT_NE(r.out.find("icon count =3   , width =60  "), std::string::npos) << r.out;
    EXPECT_TRUE(FileExists(dir / "work/out.bmp"));

    // Options given override them, and the run keeps its own values.
    r = RunProgram(program, {"--settings", "-r", "2", "--no-report-added", "icons"}, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("icon count =2   , width =40  "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("a.ico"), std::string::npos);
    kept = ReadText(settings);
    EXPECT_NE(kept.find("[KEY_ICONPERROW]2\r\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[KEY_CHECKSUC]0\r\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[KEY_BITMAPFILE]out.bmp\r\n"), std::string::npos) << kept;

    // A refused run stores nothing.
    r = RunProgram(program, {"--settings", "-s", "22"}, work);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(ReadText(settings), kept);
}

TEST_F(Cli, ImageModeSwitches) {
    // One file of each kind the modes add: a 32-bit image, a PNG image and
    // a larger 8-bit image; and one the default takes.
    IcoFile deep;
    deep.images = {TrueColourImage(32, 32, {255, 0, 0, 255})};
    AddIcon("deep.ico", BuildIco(deep));
    IcoFile png;
    png.images = {PngImage(32, std::vector<Rgba>(32 * 32, {0, 0, 255, 255}))};
    AddIcon("png.ico", BuildIco(png));
    AddIcon("large.ico", SolidIco(48, 8, {0, 255, 0}));
    AddIcon("plain.ico", SolidIco(32, 4, {0, 0, 0}));
    const struct {
        std::vector<std::string> switches;
        const char* counts;
    } cases[] = {
        {{}, "found=4, checked=1, added=1, failed=3"},
        {{"--any-depth"}, "found=4, checked=3, added=3, failed=1"},
        {{"--scale-down"}, "found=4, checked=2, added=2, failed=2"},
        {{"--any-depth", "--scale-down"}, "found=4, checked=4, added=4, failed=0"},
        {{"--any-depth", "--no-any-depth", "--scale-down", "--no-scale-down"}, "found=4, checked=1, added=1, failed=3"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.switches;
        args.push_back(Icons());
        args.push_back(Sheet());
        const ProcessResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(c.counts), std::string::npos) << r.out;
    }
    // The PNG image's pair is its IHDR width and bits per pixel in every mode.
    EXPECT_NE(RunCli({Icons(), Sheet()}).out.find(Padded("png.ico") + "(32,32) \n"), std::string::npos);
    const std::string help = RunCli({"--help"}).out;
    for (const char* option : {"--any-depth", "--no-any-depth", "--scale-down", "--no-scale-down"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST_F(Cli, ImageModeKeysAreKeptOnlyOnceUsed) {
    const std::string program = dir.MakeDir("bin") + "/tilora-cli";
    fs::copy_file(TILORA_CLI_PATH, program);
    const std::string work = dir.MakeDir("work");
    IcoFile deep;
    deep.images = {TrueColourImage(16, 32, {255, 0, 0, 255})};
    dir.Write("work/icons/a.ico", BuildIco(deep));
    dir.Write("work/icons/b.ico", SolidIco(16, 4, {0, 255, 0}));
    const std::string settings = dir / "bin/Setting/tilora.txt";

    // Never turned on: no key, as before the modes.
    ProcessResult r = RunProgram(program, {"--settings", "-s", "16", "icons", "out.bmp"}, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string before = ReadText(settings);
    EXPECT_EQ(before.find("KEY_ANYDEPTH"), std::string::npos) << before;
    EXPECT_EQ(before.find("KEY_SCALEDOWN"), std::string::npos) << before;
    r = RunProgram(program, {"--settings", "--no-any-depth"}, work);
    EXPECT_EQ(ReadText(settings), before) << "0 is not written while the key is absent";

    // Turned on: kept, and read back by the next run.
    r = RunProgram(program, {"--settings", "--any-depth"}, work);
    EXPECT_NE(r.out.find("checked=2"), std::string::npos) << r.out;
    std::string kept = ReadText(settings);
    EXPECT_NE(kept.find("[KEY_ANYDEPTH]1\r\n"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("KEY_SCALEDOWN"), std::string::npos) << kept;
    r = RunProgram(program, {"--settings"}, work);
    EXPECT_NE(r.out.find("checked=2"), std::string::npos) << r.out;

    // Turned off again: the key now there says 0.
    r = RunProgram(program, {"--settings", "--no-any-depth"}, work);
    EXPECT_NE(r.out.find("checked=1"), std::string::npos) << r.out;
    kept = ReadText(settings);
    EXPECT_NE(kept.find("[KEY_ANYDEPTH]0\r\n"), std::string::npos) << kept;
}

TEST_F(Cli, SheetFormats) {
    // A soft-edged 32-bit icon, a PNG one and a plain 4-bit one.
    std::vector<Rgba> soft(32 * 32, {200, 40, 10, 255});
    soft[0] = {200, 40, 10, 90};
    IcoFile deep;
    deep.images = {TrueColourImage(32, 32, {200, 40, 10, 255})};
    deep.images[0].colours = soft;
    AddIcon("deep.ico", BuildIco(deep));
    IcoFile png;
    png.images = {PngImage(32, std::vector<Rgba>(32 * 32, {0, 0, 255, 128}))};
    AddIcon("png.ico", BuildIco(png));
    AddIcon("plain.ico", SolidIco(32, 4, {0, 0, 0}));

    // bmp4 named is the default, byte for byte.
    const ProcessResult plain = RunCli({Icons(), Sheet()});
    const Bytes defaultSheet = ReadBytes(Sheet());
    const ProcessResult named = RunCli({"--format", "bmp4", Icons(), Sheet()});
    EXPECT_EQ(WithoutTime(named.out), WithoutTime(plain.out));
    EXPECT_EQ(ReadBytes(Sheet()), defaultSheet);

    // ImageMagick reads each full-colour sheet at the sixteen-colour sheet's
    // width, every file taken, with alpha where the format has it.
    const struct {
        std::vector<std::string> args;
        const char* file;
        const char* facts;  // identify's "%m %w %h %A"
    } cases[] = {
        {{"--format", "bmp24"}, "s24.bmp", "BMP3 120 40 False"},
        {{"--format=bmp32", "--any-depth"}, "s32.bmp", "BMP 120 40 True"},
        {{"--format", "png", "--background", "00ff00"}, "s.png", "PNG 120 40 True"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args = c.args;
        args.push_back(Icons());
        args.push_back(dir / c.file);
        const ProcessResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("found=3, checked=3, added=3, failed=0"), std::string::npos) << r.out;
#ifndef _WIN32  // ImageMagick is a Linux program, and the paths here are Windows ones
        if (::access("/usr/bin/identify", X_OK) != 0) {
            continue;
        }
        const ProcessResult facts = RunProgram("/usr/bin/identify", {"-format", "%m %w %h %A", dir / c.file});
        EXPECT_EQ(facts.out, c.facts) << facts.err;
#endif
    }
    // The settings the JSON report gives.
    const ProcessResult json = RunCli({"--json", "--format", "bmp24", "--background", "20a0Ff", Icons(), Sheet()});
    EXPECT_NE(json.out.find("\"format\": \"bmp24\",\n    \"background\": \"20A0FF\""), std::string::npos) << json.out;

    // Wrong words are a wrong command line.
    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>> {
             {"--format", "bmp8"}, {"--format", "png "}, {"--background", "fff"}, {"--background", "12345g"}}) {
        std::vector<std::string> args = wrong;
        args.push_back(Icons());
        args.push_back(Sheet());
        const ProcessResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << wrong[1];
        EXPECT_NE(r.err.find("invalid value '" + wrong[1] + "' for " + wrong[0]), std::string::npos) << r.err;
    }
    // The help as one line: where it wraps is the layout's business.
    const std::string help = std::regex_replace(RunCli({"--help"}).out, std::regex("\\s+"), " ");
    for (const char* word : {"--format FORMAT", "bmp24", "bmp32", "png", "--background RRGGBB", "--any-depth (the switch"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

TEST_F(Cli, SheetFormatKeysAreKeptOnlyOnceUsed) {
    const std::string program = dir.MakeDir("bin") + "/tilora-cli";
    fs::copy_file(TILORA_CLI_PATH, program);
    const std::string work = dir.MakeDir("work");
    dir.Write("work/icons/a.ico", SolidIco(16, 4, {0, 255, 0}));
    const std::string settings = dir / "bin/Setting/tilora.txt";

    ProcessResult r = RunProgram(program, {"--settings", "-s", "16", "--format", "bmp4", "icons", "out.bmp"}, work);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string before = ReadText(settings);
    EXPECT_EQ(before.find("KEY_SHEETFORMAT"), std::string::npos) << before;
    EXPECT_EQ(before.find("KEY_BACKGROUND"), std::string::npos) << before;

    r = RunProgram(program, {"--settings", "--format", "bmp24", "--background", "102030"}, work);
    std::string kept = ReadText(settings);
    EXPECT_NE(kept.find("[KEY_SHEETFORMAT]bmp24\r\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[KEY_BACKGROUND]102030\r\n"), std::string::npos) << kept;
    // Read back by the next run: its sheet is 24-bit on that colour.
    r = RunProgram(program, {"--settings"}, work);
    const Bytes sheet = ReadBytes(dir / "work/out.bmp");
    ASSERT_GT(sheet.size(), 57U);
    EXPECT_EQ(sheet[28], 24);
    EXPECT_EQ(sheet[54], 0x30) << "the bottom-left pixel is background: blue first";

    r = RunProgram(program, {"--settings", "--format", "bmp4", "--background", "FFFFFF"}, work);
    kept = ReadText(settings);
    EXPECT_NE(kept.find("[KEY_SHEETFORMAT]bmp4\r\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[KEY_BACKGROUND]FFFFFF\r\n"), std::string::npos) << kept;
}

TEST_F(Cli, TheDecodersWordIsKeptInTheExplanationAndTheReport) {
    Bytes stream = PngBytes(32, std::vector<Rgba>(32 * 32, {0, 255, 0, 255}));
    for (size_t i = 41; i < stream.size() - 16; ++i) {
        stream[i] ^= 0x55;  // the IDAT chunk's data scrambled, its frame kept
    }
    IcoImage image;
    image.bitCount = 32;
    image.raw = stream;
    IcoFile ico;
    ico.images = {image};
    AddIcon("scrambled.ico", BuildIco(ico));
    AddIcon("plain.ico", SolidIco(32, 4, {0, 0, 0}));
    const std::regex explained("scrambled\\.ico +\\(32,32\\) +-- a PNG image does not decode to the size it "
                               "promises \\([^)]+\\)\n");
    const ProcessResult r = RunCli({"--any-depth", "--explain", Icons(), Sheet()});
    EXPECT_TRUE(std::regex_search(r.out, explained)) << r.out;
    const ProcessResult json = RunCli({"--any-depth", "--json", Icons(), Sheet()});
    EXPECT_TRUE(std::regex_search(json.out, std::regex("\"message\": \"a PNG image does not decode to the size it "
                                                       "promises \\([^)]+\\)\"")))
        << json.out;
}
