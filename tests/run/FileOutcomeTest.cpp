// What a run tells its view beyond the lists: the values it went by, each
// file's outcome in each pass, and how the sheet came out.
#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "run/RunFixture.h"
#include "support/DeepChain.h"

using namespace tilora;

namespace fs = std::filesystem;

namespace {

using Outcome = RecordingView::Outcome;

// The view keeps what it recorded from one Run to the next, so a test that runs twice finds the
// second result after the first.
class FileOutcomes : public RunFixture {};

// Puts an outcome on one line, so that a whole run compares as a list of strings. The folder is
// cut from the path, and a missing " listed" is checked as strictly as a present one.
std::string Describe(const Outcome& o) {
    return std::string(o.stage == RunStage::Survey ? "survey " : "sheet ") + fs::path(o.path).filename().string() +
           " " + ReasonCode(o.reason) + " chosen=" + std::to_string(o.chosenImage) + " cell=" +
           std::to_string(o.cell) + (o.listed ? " listed" : "");
}

}  // namespace

TEST_F(FileOutcomes, EveryFileInEachPassInOrderWithItsImageAndCell) {
    IcoFile two;
    // The 32-pixel image stands second, so chosen=1 below is its index in the file; b.ico has no
    // such image and drops out at the survey.
    two.images = {SolidImage(16, 8, {255, 0, 0}), SolidImage(32, 4, {255, 0, 0})};
    AddIcon("a.ico", BuildIco(two));
    AddIcon("b.ico", SolidIco(16, 8, {255, 0, 0}));
    AddIcon("c.ico", SolidIco(32, 8, {0, 0, 255}));
    // The recording view lists both lists; c.ico changes after the survey.
    RunSeams seams;
    // The rewritten c.ico has just a 16-pixel image, so the choice made in the survey no longer
    // holds when the sheet pass opens it.
    seams.betweenPasses = [this] { dir.Write("icons/c.ico", SolidIco(16, 8, {0, 0, 255})); };
    EXPECT_EQ(Run(seams), RunOutcome::Written);
    std::vector<std::string> described;
    for (const Outcome& o : view.outcomes) {
        described.push_back(Describe(o));
    }
    // Three files give five outcomes, as b.ico gets none in the sheet pass. There c.ico keeps the
    // survey's chosen=0 but has cell=-1, since it was not placed.
    EXPECT_EQ(described, (std::vector<std::string> {
                             "survey a.ico usable chosen=1 cell=-1 listed",
                             "survey b.ico no-image-of-size chosen=-1 cell=-1 listed",
                             "survey c.ico usable chosen=0 cell=-1 listed",
                             "sheet a.ico usable chosen=1 cell=0",
                             "sheet c.ico changed-since-survey chosen=0 cell=-1 listed",
                         }));
    EXPECT_EQ(view.failed.back(), Padded("c.ico") + "(32, 8) ") << "listed: its line is the last";

    ASSERT_EQ(view.started.size(), 1u);
    EXPECT_EQ(view.started[0].folder, dir / "icons");
    ASSERT_EQ(view.sheets.size(), 1u);
    const SheetResult& sheet = view.sheets[0];
    // Three files found, two usable in the survey, one added. The grid keeps the size the survey
    // gave it: two columns of 40 pixels make 80, although c.ico was not added.
    EXPECT_EQ(std::vector<int>({sheet.found, sheet.usable, sheet.added, sheet.columns, sheet.rows, sheet.width,
                                sheet.height}),
              std::vector<int>({3, 2, 1, 2, 1, 80, 40}));
    EXPECT_TRUE(sheet.written);
    EXPECT_EQ(sheet.error, "");
    EXPECT_EQ(sheet.writeError, 0);
    EXPECT_EQ(view.calls.back(), "SheetDone");
}

TEST_F(FileOutcomes, TheSheetResultSaysWhyNoSheetWasWritten) {
    AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
    // No step makes the folder "missing", so the bitmap cannot be created in it and writeError
    // carries the errno value.
    view.texts[RunField::BitmapFile] = dir / "missing/sheet.bmp";
    EXPECT_EQ(Run(), RunOutcome::Failed);
    ASSERT_EQ(view.sheets.size(), 1u);
    EXPECT_FALSE(view.sheets[0].written);
    EXPECT_EQ(view.sheets[0].error, "can not create bitmap file");
    EXPECT_EQ(view.sheets[0].writeError, ENOENT);
    EXPECT_EQ(view.sheets[0].width, 40) << "laid out before the write";

    SetLayout("32", "8", "16");
    view.texts[RunField::BitmapFile] = OutputPath();
    // Overwrites the first a.ico, so the folder still holds one file, now without a 32-pixel
    // image.
    AddIcon("a.ico", SolidIco(16, 8, {255, 0, 0}));
    EXPECT_EQ(Run(), RunOutcome::NoUsableFile);
    ASSERT_EQ(view.sheets.size(), 2u);
    EXPECT_EQ(view.sheets[1].error, "no available icon file (file count=1)");
    EXPECT_EQ(view.sheets[1].width, 0);
}

TEST_F(FileOutcomes, RefusedAndEmptyRunsReportNoFiles) {
    // A refused run stops before RunStarted, while the run on an empty folder gets that far, so
    // the two together record one start. Neither reports a sheet, unlike a run that finds files
    // but none usable.
    SetLayout("26", "8", "16");
    EXPECT_EQ(Run(), RunOutcome::Refused);
    EXPECT_TRUE(view.started.empty());
    SetLayout("32", "8", "16");
    EXPECT_EQ(Run(), RunOutcome::NoIconFile);
    EXPECT_EQ(view.started.size(), 1u);
    EXPECT_TRUE(view.outcomes.empty());
    EXPECT_TRUE(view.sheets.empty());
}

// A folder named like an icon is failed as a folder, found as either pass
// opens it; sub-folders the scan could not search are told right after the
// run starts.
TEST_F(FileOutcomes, FoldersTheRunCannotTakeAreNamed) {
#ifdef _WIN32
    GTEST_SKIP() << "the folder chain past the path limit is made with POSIX calls";
#else
    dir.MakeDir("icons/d.ico");
    AddIcon("e.ico", SolidIco(32, 8, {255, 0, 0}));
    AddIcon("f.ico", SolidIco(32, 8, {0, 0, 255}));
    // Nested folders with such long names soon pass the path limit. beyond.ico lies in the first
    // one too deep to reach, and its absence from the outcomes shows that the scan did not get
    // there.
    DeepChain chain(dir / "icons", std::string(200, 'z'));
    const int tooLong = chain.FirstTooLong();
    ASSERT_TRUE(chain.Make(tooLong, {{tooLong, {"beyond.ico", SolidIco(32, 8, {0, 255, 0})}}}));
    RunSeams seams;
    seams.betweenPasses = [this] {
        fs::remove(dir / "icons/f.ico");
        dir.MakeDir("icons/f.ico");
    };
    EXPECT_EQ(Run(seams), RunOutcome::Written);
    std::vector<std::string> described;
    for (const Outcome& o : view.outcomes) {
        described.push_back(Describe(o));
    }
    // f.ico is told as a folder, not as changed since the survey, and keeps the image chosen while
    // it was still a file.
    EXPECT_EQ(described, (std::vector<std::string> {
                             "survey d.ico folder chosen=-1 cell=-1 listed",
                             "survey e.ico usable chosen=0 cell=-1 listed",
                             "survey f.ico usable chosen=0 cell=-1 listed",
                             "sheet e.ico usable chosen=0 cell=0",
                             "sheet f.ico folder chosen=0 cell=-1 listed",
                         }));
    EXPECT_EQ(view.failed.front(), Padded("d.ico")) << "the list line is that of any file without images";
    ASSERT_EQ(view.skipped.size(), 1u);
    EXPECT_EQ(view.skipped[0].path, chain.PathAt(tooLong));
    EXPECT_EQ(view.skipped[0].error, ENAMETOOLONG);
    const auto started = std::find(view.calls.begin(), view.calls.end(), "RunStarted");
    ASSERT_NE(started, view.calls.end());
    EXPECT_EQ(*std::next(started), "FolderSkipped");
#endif
}
