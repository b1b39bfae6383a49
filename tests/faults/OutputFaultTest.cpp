#include <filesystem>
#include <functional>
#include <map>

#include "support/ChildProcess.h"
#include "run/RunFixture.h"
#include "support/OddFiles.h"

using namespace tilora;

namespace fs = std::filesystem;

namespace {

const std::string kCannotCreate = "Error: can not create bitmap file\n";

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class OutputFaults : public RunFixture {
protected:
    OutputFaults() { AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0})); }
};

// A one-icon sheet with a gap of 1024 pixels: 118 + 528 x 1056 bytes, far
// more than a pipe holds.
const std::vector<std::string> kLargeSheet = {"-g", "1024"};
constexpr size_t kLargeSheetBytes = 118 + 528 * 1056;

}  // namespace

TEST_F(OutputFaults, RunsThatEndBeforeWritingLeaveAnExistingOutputAlone) {
    struct Case {
        const char* what;
        std::function<void(RecordingView&)> setUp;
        RunOutcome outcome;
    };
    const std::vector<Case> cases = {
        {"refused icon size", [](RecordingView& v) { v.texts[RunField::IconSize] = "26"; }, RunOutcome::Refused},
        {"refused gap bound", [](RecordingView& v) { v.texts[RunField::IconGap] = "2048"; }, RunOutcome::Refused},
        {"no folder", [](RecordingView& v) { v.texts[RunField::Folder] = ""; }, RunOutcome::Refused},
        {"no icon file", [this](RecordingView& v) { v.texts[RunField::Folder] = dir.MakeDir("empty"); },
         RunOutcome::NoIconFile},
    };
    const std::string kept = "the user's own picture";
    dir.Write("out/sheet.bmp", kept);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingView caseView;
        caseView.texts[RunField::Folder] = dir / "icons";
        caseView.texts[RunField::BitmapFile] = OutputPath();
        c.setUp(caseView);
        EXPECT_EQ(RunConversion(caseView, catalogue, nullptr), c.outcome);
        EXPECT_EQ(caseView.summary, "");
        EXPECT_EQ(ReadText(OutputPath()), kept);
    }
}

// Nobody reads a FIFO here: what is written to it is lost, and once the pipe
// is full a write would wait for ever. Either way nothing can be created.
TEST_F(OutputFaults, FifoWithoutAReaderCannotBeCreated) {
    const std::string fifo = MakeFifo(dir / "out/pipe.bmp");
    view.texts[RunField::BitmapFile] = fifo;
    for (const char* gap : {"8", "1024"}) {
        SCOPED_TRACE(gap);
        view.texts[RunField::IconGap] = gap;
        EXPECT_EQ(Run(), RunOutcome::Failed);
        EXPECT_TRUE(EndsWith(view.summary, " (ms)" + kCannotCreate)) << view.summary;
        EXPECT_TRUE(view.told.empty());
        EXPECT_TRUE(IsFifo(fifo)) << "not replaced by a file";
    }
}

TEST_F(OutputFaults, TheCliReportsOutputsItCannotCreateAndHarmsNothing) {
    dir.Write("out/folder.bmp/photo.jpg", std::string("holiday"));
    const std::string fifo = MakeFifo(dir / "out/pipe.bmp");
    const std::vector<std::pair<std::string, std::string>> targets = {
        {dir / "out/folder.bmp", "Is a directory"}, {fifo, "No such device or address"}};
    for (const auto& [target, cause] : targets) {
        SCOPED_TRACE(target);
        std::vector<std::string> args = kLargeSheet;
        args.insert(args.end(), {dir / "icons", target});
        const ProcessResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "tilora-cli: cannot write '" + target + "': " + cause + "\n");
        EXPECT_TRUE(EndsWith(r.out, " (ms)" + kCannotCreate)) << r.out;
    }
    EXPECT_EQ(ReadText(dir / "out/folder.bmp/photo.jpg"), "holiday");
    EXPECT_TRUE(IsFifo(fifo));
}

// A disk that fills up part way: the limit on file size stops the write in
// the middle. The run says it failed, and the output is as it was before: a
// good sheet or report byte for byte, a new one not there, and no temporary
// file left beside it.
TEST_F(OutputFaults, WriteCutShortLeavesTheOutputAsItWasAndSaysSo) {
    std::vector<std::string> args = kLargeSheet;
    args.insert(args.end(), {"--json=" + (dir / "out/report.json"), dir / "icons", OutputPath()});
    ProcessResult r = RunCli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(ReadBytes(OutputPath()).size(), kLargeSheetBytes);
    const std::string smallSheet = dir / "out/small.bmp";
    ASSERT_EQ(RunCli({dir / "icons", smallSheet}).exitCode, 0);
    ASSERT_GT(ReadBytes(dir / "out/report.json").size(), 512u);

    struct Case {
        const char* what;
        std::string target;
        std::vector<std::string> args;
        int blocks;  // of 512 bytes
    };
    const std::string cannotWrite = "tilora-cli: cannot write '";
    const std::vector<Case> cases = {
        // 101 blocks of 512 bytes: the limit falls inside the 51st kibibyte.
        {"new sheet", dir / "out/cut.bmp", {"-g", "1024", dir / "icons", dir / "out/cut.bmp"}, 101},
        {"good sheet", smallSheet, {"-g", "1024", dir / "icons", smallSheet}, 101},
        // The PNG encoder's sink fails: its cause is the file's, not the encoder's.
        {"new PNG sheet", dir / "out/cut.png", {"-g", "1024", "--format", "png", dir / "icons", dir / "out/cut.png"}, 1},
        {"new report", dir / "out/cut.json", {"--json=" + (dir / "out/cut.json"), dir / "icons", "/dev/null"}, 1},
        {"good report", dir / "out/report.json",
         {"-g", "20", "--json=" + (dir / "out/report.json"), dir / "icons", "/dev/null"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<std::string, Bytes> before = SnapshotFiles(dir / "out");
        std::vector<std::string> shellArgs = {
            "-c", "trap '' XFSZ; ulimit -f " + std::to_string(c.blocks) + "; exec \"$0\" \"$@\"", TILORA_CLI_PATH};
        shellArgs.insert(shellArgs.end(), c.args.begin(), c.args.end());
        r = RunProgram("/bin/sh", shellArgs);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, cannotWrite + c.target + "': File too large\n");
        EXPECT_EQ(SnapshotFiles(dir / "out"), before);
    }
}

// A pipe that is read, as a shell's redirection gives one, takes the sheet whole.
TEST_F(OutputFaults, PipeWithAReaderGetsTheWholeSheet) {
    std::vector<std::string> args = kLargeSheet;
    args.insert(args.end(), {dir / "icons", OutputPath()});
    ASSERT_EQ(RunCli(args).exitCode, 0);
    const std::string copy = dir / "out/copy.bmp";
    std::vector<std::string> shellArgs = {"-c", "\"$0\" \"$@\" 3>&1 >/dev/null | cat > '" + copy + "'",
                                          TILORA_CLI_PATH};
    args.back() = "/dev/fd/3";
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    const ProcessResult r = RunProgram("/bin/sh", shellArgs);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadBytes(copy), ReadBytes(OutputPath()));
}
