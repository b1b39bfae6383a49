#include <filesystem>
#include <functional>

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
        {"refused icon size", [](RecordingView& v) { v.texts[RunField::IconSize] = "24"; }, RunOutcome::Refused},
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
// the middle; what was written stays, and the run says it failed.
TEST_F(OutputFaults, WriteCutShortKeepsWhatWasWrittenAndSaysSo) {
    std::vector<std::string> args = kLargeSheet;
    args.insert(args.end(), {dir / "icons", OutputPath()});
    ProcessResult r = RunCli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Bytes whole = ReadBytes(OutputPath());
    ASSERT_EQ(whole.size(), kLargeSheetBytes);

    const std::string cut = dir / "out/cut.bmp";
    args.back() = cut;
    // 101 blocks of 512 bytes: the limit falls inside the 51st piece of 1024.
    std::vector<std::string> shellArgs = {"-c", "trap '' XFSZ; ulimit -f 101; exec \"$0\" \"$@\"", TILORA_CLI_PATH};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    r = RunProgram("/bin/sh", shellArgs);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tilora-cli: cannot write '" + cut + "': File too large\n");
    EXPECT_TRUE(EndsWith(r.out, " (ms)" + kCannotCreate)) << r.out;
    const Bytes part = ReadBytes(cut);
    ASSERT_EQ(part.size(), 101u * 512u);
    EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin()));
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
