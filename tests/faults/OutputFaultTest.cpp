#include <filesystem>
#include <functional>
#include <map>
#include <random>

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
    IcoImage colourful;
    colourful.bitCount = 32;
    std::mt19937 noise(29);
    for (int i = 0; i < 32 * 32; ++i) {
        colourful.colours.push_back({uint8_t(noise()), uint8_t(noise()), uint8_t(noise()), 255});
    }
    dir.Write("colourful/many.ico", BuildIco(IcoFile {1, std::nullopt, {colourful}}));
    const std::string cannotWrite = "tilora-cli: cannot write '";
    const std::vector<Case> cases = {
        // 101 blocks of 512 bytes: the limit falls inside the 51st kibibyte.
        {"new sheet", dir / "out/cut.bmp", {"-g", "1024", dir / "icons", dir / "out/cut.bmp"}, 101},
        {"good sheet", smallSheet, {"-g", "1024", dir / "icons", smallSheet}, 101},
        // The PNG encoder's sink fails: its cause is the file's, not the encoder's. The icon's noise
        // of a thousand colours does not deflate into one block.
        {"new PNG sheet", dir / "out/cut.png", {"--format", "png", dir / "colourful", dir / "out/cut.png"}, 1},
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

// At a file size limit of a whole number of MiB (ulimit -f 1024, 2048, ...)
// a write of the sheet's 1 MiB pieces starts right at the limit, where the
// system raises SIGXFSZ rather than writing short; left at its default the
// signal would end the run silently, its temporary file left behind. The
// program ignores it: the write fails with "File too large", the run says so
// and exits with 1, and the folder is as it was.
TEST_F(OutputFaults, AFileSizeLimitOfWholeMebibytesIsAnErrorNotTheEnd) {
    // Noise does not deflate: 96 icons of 64 px make a PNG sheet of about 1.5 MiB.
    std::mt19937 noise(5);
    for (int i = 0; i < 96; ++i) {
        IcoFile ico;
        ico.images.push_back(TrueColourImage(64, 32, {0, 0, 0, 255}));
        for (Rgba& p : ico.images.back().colours) {
            p = {static_cast<uint8_t>(noise()), static_cast<uint8_t>(noise()), static_cast<uint8_t>(noise()), 255};
        }
        dir.Write("noise/" + std::to_string(10 + i) + ".ico", BuildIco(ico));
    }
    dir.Write("out/kept.bmp", std::string("the sheet of an earlier run"));
    constexpr uint64_t kMiB = 1 << 20;
    struct Case {
        const char* what;
        std::vector<std::string> args;  // the sheet is added
        uint64_t limit;
    };
    // A 32-bit sheet of one icon with a gap of 1024: 1056 x 1056 pixels, 4.25 MiB.
    const std::vector<std::string> bmp32 = {"--format", "bmp32", "-g", "1024", dir / "icons"};
    const std::vector<Case> cases = {
        {"bmp32, 1 MiB", bmp32, 1 * kMiB},
        {"bmp32, 2 MiB", bmp32, 2 * kMiB},
        {"bmp32, 3 MiB", bmp32, 3 * kMiB},
        {"png, 1 MiB", {"--format", "png", "-s", "64", dir / "noise"}, 1 * kMiB},
    };
    for (const std::string& sheet : {dir / "out/new.bmp", dir / "out/kept.bmp"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + sheet);
            const std::map<std::string, Bytes> before = SnapshotFiles(dir / "out");
            std::vector<std::string> args = c.args;
            args.push_back(sheet);
            const ProcessResult r = RunWithFileSizeLimit(TILORA_CLI_PATH, args, c.limit);
            EXPECT_EQ(r.signal, 0);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.err, "tilora-cli: cannot write '" + sheet + "': File too large\n");
            EXPECT_TRUE(EndsWith(r.out, " (ms)" + kCannotCreate)) << r.out;
            EXPECT_EQ(SnapshotFiles(dir / "out"), before) << "the folder is as it was, no temporary file left";
            EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 1);
        }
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
