// tilora-cli's lists, summary, exit codes and where its messages go.
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <unistd.h>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"
#include "CliFixture.h"

using namespace tilora;
using namespace tilora::cli_test;

namespace fs = std::filesystem;

// At the default 32 pixels, 4- and 8-bit images are added, while the truncated file, the 24-bit
// image and the 16-pixel one fail. notes.txt is not counted as an icon, so of the nine files 8 are
// found: 5 added and 3 failed.
TEST_F(Cli, ListsAddedThenFailedThenTheSummary) {
    AddIcon("Zebra.ico", SolidIco(32, 8, {255, 0, 0}));
    AddIcon("apple.ico", SolidIco(32, 4, {0, 255, 0}));
    AddIcon("same.ico", SolidIco(32, 8, {0, 0, 255}));
    // Five bytes, one short of the six-byte ICO header, so the failed list has no size or bit
    // count to show.
    AddIcon("broken.ico", Bytes {0, 0, 1, 0, 1});
    AddIcon("photo.ico", SolidIco(32, 24, {0, 0, 255}));
    // The literal is split because C is a hex digit, which the escape before it would otherwise
    // swallow. Lower-cased, the name starts with byte C3 and so sorts after zebra.ico.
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
    // Five cells of 40 pixels (32 and a gap of 8) make a width of 200; at 4 bits a row is 100
    // bytes, and there are 40 rows. The 118 bytes in front are the BMP headers of 14 and 40 bytes
    // and a palette of 16 entries of 4.
    EXPECT_EQ(ReadBytes(Sheet()).size(), 118u + 100u * 40u);
}

// b.ico holds only a 48-pixel image, so its line in the failed list shows both that sub-folders
// are searched and that failures are reported without an option.
TEST_F(Cli, DefaultsListOnlyTheFailedAndSearchSubFolders) {
    AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
    AddIcon("sub/b.ico", SolidIco(48, 8, {255, 0, 0}));
    const ProcessResult r = RunCli({Icons(), Sheet()});
    EXPECT_EQ(r.exitCode, 0);
    // Cutting at twice the added header's length plus one works because both headers are equally
    // long. Only an empty line stands between them: a.ico was added but not listed.
    EXPECT_EQ(r.out.substr(0, 2 * kAddedHeader.size() + 1), kAddedHeader + "\n" + kFailedHeader);
    EXPECT_NE(r.out.find(Padded("b.ico") + "(48, 8) \n  \n"), std::string::npos) << r.out;

    const ProcessResult top = RunCli({"--no-subfolders", "--no-report-failed", Icons(), Sheet()});
    EXPECT_EQ(top.exitCode, 0);
    EXPECT_NE(top.out.find(kFailedHeader + "  \n\n"), std::string::npos) << top.out;
    EXPECT_NE(top.out.find("found=1, checked=1"), std::string::npos) << top.out;
}

// Exit code 2 goes with a refused request, which leaves stdout empty; 1 with a run that made no
// sheet, told at the end of stdout; 0 with success.
TEST_F(Cli, ExitCodesAndWhereMessagesGo) {
    AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
    dir.MakeDir("empty");
    dir.MakeDir("unusable");
    // Its one 16-pixel icon does not fit the default size of 32, so this folder gets past the "No
    // icon file" refusal and ends with exit code 1 instead.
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
        // rfind with position 0 looks at the start alone. Messages that begin with the program's
        // name may go on after the expected text; the others, an empty one included, must match in
        // full.
        if (c.err.rfind("tilora-cli: ", 0) == 0) {
            EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        } else {
            EXPECT_EQ(r.err, c.err);
        }
        if (c.outEnds.empty()) {
            EXPECT_EQ(r.out, "");
        } else if (c.outEnds == "Time") {
            // The elapsed time varies, so Time is a marker here: the summary line must be present,
            // not end the output.
            EXPECT_NE(r.out.find("\nTime "), std::string::npos) << r.out;
        } else {
            // Without this check the subtraction below would wrap for a shorter output and substr
            // would throw.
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
    // --json takes its file only after an equals sign. In the first case the arguments are
    // therefore q.json, the icons and the sheet, which makes the sheet the one too many; in the
    // second it is q.json. Without --json the hint is left out.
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
        // Running in the temporary folder makes relative names such as sheet.bmp land there, and
        // it is where the last check looks for q.json.
        const ProcessResult r = RunProgram(TILORA_CLI_PATH, c.args, dir.Path());
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
        if (c.report) {
            // This holds even when the sheet could not be written: the icon still counts as added
            // although the exit code is 1.
            EXPECT_NE(r.out.find("icon files           found=1, checked=1, added=1, failed=0\n"), std::string::npos)
                << r.out;
        } else {
            EXPECT_EQ(r.out, "");
        }
    }
    EXPECT_FALSE(FileExists(dir / "q.json"));
}

// Both options work without the folder and file a run otherwise needs. Only the first line of the
// help is fixed, while the version must match in full.
TEST_F(Cli, HelpAndVersion) {
    const ProcessResult help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: tilora-cli [options] ICON_FOLDER BITMAP_FILE\n", 0), 0u);
    const ProcessResult version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "tilora-cli 1.0\n");
}
