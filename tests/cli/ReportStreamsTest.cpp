// What tilora-cli's runs put where: --explain and --quiet on stdout, the
// diagnostics on stderr, and progress on a terminal.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <filesystem>
#include <optional>
#include <regex>

#include "catalogue/FolderListing.h"
#include "support/ChildProcess.h"
#include "support/DeepChain.h"
#include "support/IcoBuilder.h"
#include "support/OddFiles.h"
#include "support/TempDir.h"
#include "ReportFixture.h"

using namespace tilora;
using namespace tilora::report_test;
using nlohmann::json;

// Runs tilora-cli as a child process on icon folders built for each test and checks exit codes and
// the text that reaches stdout and stderr. Icons(), Sheet() and dir come from the shared fixture,
// so runs within one test see the same icons and write over the same sheet. Many tests repeat a
// run with other options and compare the two, so a change to one message usually shows up in both
// the text and the JSON checks. An exit code of 1 stands for a failed write and 2 for a run that
// was refused.
TEST_F(Report, ExplainNamesReasonsAndTellsSameNamedFilesApart) {
    AddIcon("same.ico", SolidIco(32, 8, kRed));
    AddIcon("a/Same.ico", SolidIco(32, 4, kRed));
    AddIcon("other.ico", SolidIco(32, 4, kRed));
    // Has no 32-pixel image, so it lands in the failed list. It is the only file of its name there
    // and is expected without its folder, while a/Same.ico in the added list needs one because
    // names are matched without regard to case.
    AddIcon("b/same.ico", SolidIco(16, 4, kRed));
    const ProcessResult r = RunCli({"--explain", "--report-added", Icons(), Sheet()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Same-named files keep the order the sorted insertion gives them.
    const std::string expected = "Successive icon                    (width,bits count)\n" +
                                 Padded("other.ico") + "(32, 4) \n" +
                                 Padded("same.ico") + "(32, 8) \n" +
                                 Padded(JoinPath("a", "Same.ico")) + "(32, 4) \n"
                                 "\n"
                                 "Failed     icon                    (width,bits count)\n" +
                                 Padded("same.ico") + "(16, 4)  -- no 32-pixel image at 4 or 8 bits\n"
                                 "  \n\n";
    // Only the start is compared, because the summary that follows holds a running time.
    EXPECT_EQ(r.out.substr(0, expected.size()), expected);
}

TEST_F(Report, QuietAndJsonChooseWhatStdoutGets) {
    AddIcon("a.ico", SolidIco(32, 8, kRed));
    AddIcon("b.ico", SolidIco(16, 8, kRed));
    const std::string file = dir / "r.json";
    struct Case {
        std::vector<std::string> options;
        std::string outStarts;  // empty: stdout is empty
        // Whether the options name a report file, which must then exist after the run and
        // otherwise must not.
        bool jsonFile;
    };
    const std::vector<Case> cases = {
        {{"-q"}, "bitmap x:", false},
        {{"--quiet", "--report-added"}, "bitmap x:", false},
        {{"--json"}, "{\n  \"version\": 1,", false},
        {{"--json", "-q"}, "{\n  \"version\": 1,", false},
        {{"--json=" + file}, "Successive icon", true},
        {{"-q", "--json=" + file}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        // The last two cases write the same file; a report left by the first of them would satisfy
        // the check for the second.
        std::remove(file.c_str());
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {Icons(), Sheet()});
        const ProcessResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        // An empty prefix would match any output below, so this case needs a comparison of its
        // own.
        if (c.outStarts.empty()) {
            EXPECT_EQ(r.out, "");
        } else {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // "starts with" test.
            EXPECT_EQ(r.out.rfind(c.outStarts, 0), 0u) << r.out;
        }
        if (c.outStarts == "bitmap x:") {
            // b.ico has only a 16-pixel image and would stand in the failed list, so its absence
            // shows that the list was dropped.
            EXPECT_EQ(r.out.find("b.ico"), std::string::npos) << "no lists";
        }
        EXPECT_EQ(FileExists(file), c.jsonFile);
        if (c.jsonFile) {
            // Only a.ico fits the default size of 32.
            EXPECT_EQ(Parsed(ReadText(file))["counts"]["added"], 1);
        }
    }
    // Refusals print no JSON anywhere.
    std::remove(file.c_str());
    // 26 is 6 * 4 + 2, so the size is refused before any report is made, on stdout or in the file.
    const ProcessResult refused = RunCli({"--json", "--json=" + file, "-s", "26", Icons(), Sheet()});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Icon size must be a multiple of 4: 16, 24, 32, 48 etc\n");
    EXPECT_FALSE(FileExists(file));
}

TEST_F(Report, FailuresNameTheirCauseOnStderr) {
    AddIcon("a.ico", SolidIco(32, 8, kRed));
    dir.MakeDir("empty");
    dir.Write("plain-file", Bytes {1});
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
        std::string sheetError;  // in the JSON of the same run; empty: no JSON (refused)
    };
    // The sheet's folder is missing, which gives two lines on stderr: one for the folder, one for
    // the failed write.
    const std::string missing = dir / "no-folder/sheet.bmp";
    // The first three runs get as far as writing the sheet and exit with 1; the rest are refused
    // with 2. /dev/full can be opened but fails every write with "No space left on device".
    const std::vector<Case> cases = {
        {{Icons(), missing}, 1,
         "tilora-cli: the bitmap file's folder '" + (dir / "no-folder") + "' does not exist\n"
         "tilora-cli: cannot write '" + missing + "': No such file or directory\n",
         "can not create bitmap file: No such file or directory"},
        {{Icons(), "/dev/full"}, 1, "tilora-cli: cannot write '/dev/full': No space left on device\n",
         "can not create bitmap file: No space left on device"},
        {{Icons(), Icons()}, 1, "tilora-cli: cannot write '" + Icons() + "': Is a directory\n",
         "can not create bitmap file: Is a directory"},
        {{dir / "nowhere", Sheet()}, 2,
         "No icon file\ntilora-cli: cannot read folder '" + (dir / "nowhere") + "': No such file or directory\n", ""},
        {{dir / "plain-file", Sheet()}, 2,
         "No icon file\ntilora-cli: cannot read folder '" + (dir / "plain-file") + "': Not a directory\n", ""},
        {{dir / "empty", Sheet()}, 2, "No icon file\n", ""},
        {{"--json=", Icons(), Sheet()}, 2, "tilora-cli: option '--json=' needs a file name\nTry 'tilora-cli --help'.\n", ""},
        {{"--quiet=1", Icons(), Sheet()}, 2, "tilora-cli: unknown option '--quiet=1'\nTry 'tilora-cli --help'.\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ProcessResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
        if (c.exitCode == 1) {
            // stdout keeps the dialog's summary.
            const std::string end = " (ms)Error: can not create bitmap file\n";
            // Compared from the end, since the time printed just before " (ms)" differs from run
            // to run.
            EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end);
            std::vector<std::string> args = {"--json"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const ProcessResult j = RunCli(args);
            EXPECT_EQ(j.exitCode, 1);
            // Asking for JSON moves the report to stdout but must leave the diagnostics as they
            // were.
            EXPECT_EQ(j.err, c.err);
            const json report = Parsed(j.out);
            EXPECT_EQ(report["sheet"]["written"], false);
            EXPECT_EQ(report["sheet"]["error"], c.sheetError);
        }
    }
    // A report file that cannot be written is said so, and the run counts as failed.
    const ProcessResult r = RunCli({"--json=" + missing, Icons(), Sheet()});
    // The sheet's own path is good here, so the exit code comes from the report file alone.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tilora-cli: cannot write '" + missing + "': No such file or directory\n");
}

// A sub-folder the search cannot enter is named on stderr and in the
// report's "skipped"; stdout stays as the dialog's lists and summary.
TEST_F(Report, SkippedFoldersAreNamedOnStderrAndInTheReport) {
#ifdef _WIN32
    GTEST_SKIP() << "an ordinary user and the folder chain past the path limit are POSIX tools";
#else
    AddIcon("a.ico", SolidIco(32, 8, kRed));
    // Drops the one part that varies between runs: "Time      12 (ms)" becomes "Time".
    const auto timeless = [](const std::string& out) {
        return std::regex_replace(out, std::regex("Time +[0-9]+ \\(ms\\)"), "Time");
    };
    // Taken before the locked folder is made, so this is the output of a search that skips
    // nothing.
    const std::string plain = timeless(RunCli({Icons(), Sheet()}).out);
    const json none = Parsed(RunCli({"--json", Icons(), Sheet()}).out);
    EXPECT_EQ(none["skipped"], json::array());

    struct Case {
        const char* what;
        std::string path;
        std::string cause;
        // The user the child runs as; it also selects the folder tree in the loop below. Empty
        // means the too-long case, run as the user of the tests.
        std::optional<TestUser> user;
    };
    std::vector<Case> cases;
    // A folder no one but its owner may list, met by an ordinary user.
    std::string why;
    const std::optional<TestUser> user = UnprivilegedUser(why);
    const std::string locked = dir.MakeDir("icons/locked");
    if (user) {
        HandOver(dir.Path(), *user);
        cases.push_back({"unreadable", locked, "Permission denied", user});
    }
    // A folder whose path is too long to open, below folders of long names.
    TempDir deep;
    const std::string deepIcons = deep.MakeDir("icons");
    deep.Write("icons/a.ico", SolidIco(32, 8, kRed));
    // A name of 200 characters is within the usual limit of 255 for a single name, so it is the
    // whole path that becomes too long. With a path limit of 4096, about 20 levels of 201
    // characters reach it.
    DeepChain chain(deepIcons, std::string(200, 'd'));
    ASSERT_TRUE(chain.Make(chain.FirstTooLong(), {}));
    cases.push_back({"too long", chain.PathAt(chain.FirstTooLong()), "File name too long", std::nullopt});

    // With no permission bits even the owner is shut out. Root would still get in, which is why
    // this case needs an ordinary user.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = c.user ? Icons() : deepIcons;
        const std::string sheet = c.user ? Sheet() : deep / "sheet.bmp";
        const ProcessResult r = RunProgram(TILORA_CLI_PATH, {folder, sheet}, "", {}, c.user);
        // A folder that is passed over does not make the run fail.
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "tilora-cli: cannot search '" + c.path + "': " + c.cause + "\n");
        EXPECT_EQ(timeless(r.out), plain);
        const ProcessResult j = RunProgram(TILORA_CLI_PATH, {"--json", folder, sheet}, "", {}, c.user);
        EXPECT_EQ(j.err, r.err);
        // The braces build an array of one object, so a second skipped folder would fail the
        // comparison too.
        EXPECT_EQ(Parsed(j.out)["skipped"], json::array({{{"path", c.path}, {"reason", c.cause}}}));
    }
    // Restored before the skip below, so that the clean-up can enter the folder.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    // Skips only now, after the too-long case has been checked, which needs no other user.
    if (!user) {
        GTEST_SKIP() << why;
    }
#endif
}

// Progress reaches a terminal only: one line rewritten in place and blanked
// at the end. The delay is set to 0 so that a quick run shows it.
TEST_F(Report, ProgressShowsOnATerminalOnly) {
    for (const char* name : {"a.ico", "b.ico", "c.ico"}) {
        AddIcon(name, SolidIco(32, 8, kRed));
    }
    // A fourth file that fails still counts in the survey, hence "1 / 4" below.
    AddIcon("d.ico", SolidIco(16, 8, kRed));
    const std::vector<std::string> args = {"--no-report-failed", Icons(), Sheet()};
    const ProcessResult shown = RunInTerminal(TILORA_CLI_PATH, args, {"TILORA_PROGRESS_DELAY_MS=0"});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.err.rfind("\rsurveying 1 / 4", 0), 0u) << ::testing::PrintToString(shown.err);
    // The second stage must show as well; its numbers are left open.
    EXPECT_NE(shown.err.find("\rpasting "), std::string::npos) << ::testing::PrintToString(shown.err);
    // The last thing on the terminal blanks the line and returns to its start.
    EXPECT_TRUE(std::regex_search(shown.err, std::regex("\r +\r$"))) << ::testing::PrintToString(shown.err);
    EXPECT_EQ(shown.out.rfind("Successive icon", 0), 0u);

    struct Case {
        const char* what;
        ProcessResult result;
    };
    std::vector<std::string> quiet = args;
    quiet.insert(quiet.begin(), "-q");
    // All three runs take place while this table is built, before the loop. The quick run keeps
    // the default delay and ends before progress is due; --quiet must stay silent even with a
    // delay of 0.
    const std::vector<Case> silent = {
        {"a quick run", RunInTerminal(TILORA_CLI_PATH, args)},
        {"--quiet", RunInTerminal(TILORA_CLI_PATH, quiet, {"TILORA_PROGRESS_DELAY_MS=0"})},
        {"stderr a file", RunProgram(TILORA_CLI_PATH, args)},
    };
    for (const Case& c : silent) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.exitCode, 0);
        EXPECT_EQ(c.result.err, "");
    }
}
