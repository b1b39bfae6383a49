#include <string>
#include <vector>

#include "RunFixture.h"
#include "run/AheadPlan.h"
#include "support/BmpReader.h"

using namespace tilora;

namespace {

// A path's last name: the scan joins names with the platform's separator.
std::string NameOf(const std::string& path) {
    return path.substr(path.find_last_of("/\\") + 1);
}

class SizeSetRun : public RunFixture {
protected:
    RunOutcome RunSizes(const std::string& sizes, const RunSeams& seams = RunSeams()) {
        RunValues values = view.Values();
        values.sizes = sizes;
        return RunConversion(view, catalogue, &store, values, seams);
    }
};

Bytes TwoSizes(Rgb colour) {
    IcoFile ico;
    ico.images.push_back(SolidImage(16, 4, colour));
    ico.images.push_back(SolidImage(24, 8, colour));
    return BuildIco(ico);
}

}  // namespace

// Each pass takes each file once for all the sizes, and the sizes are then
// reported one after the other, each as a run of its own would be.
TEST_F(SizeSetRun, EachPassTakesEachFileOnceThenEachSizeIsReportedInTurn) {
    AddIcon("a.ico", TwoSizes({255, 0, 0}));
    AddIcon("b.ico", SolidIco(24, 4, {0, 0, 255}));
    AddIcon("c.ico", SolidIco(48, 4, {0, 0, 255}));
    SetLayout("32", "8", "16");
    ASSERT_EQ(RunSizes("16,24"), RunOutcome::Written);
    EXPECT_EQ(view.progress, (std::vector<std::string> {"Survey 1/3", "Survey 2/3", "Survey 3/3", "Sheet 1/2",
                                                         "Sheet 2/2"}));
    ASSERT_EQ(view.sheets.size(), 2u);
    EXPECT_EQ(view.sheets[0].file, dir / "out/sheet-16.bmp");
    EXPECT_EQ(view.sheets[0].added, 1);
    EXPECT_EQ(view.sheets[1].file, dir / "out/sheet-24.bmp");
    EXPECT_EQ(view.sheets[1].added, 2);
    EXPECT_EQ(view.sheets[0].columns, 2) << "the same grid at every size";
    EXPECT_EQ(view.sheets[1].columns, 2);
    // Sheet outcomes, size by size: a in cell 0 at both, b in cell 1 at 24 only.
    std::vector<std::pair<std::string, int>> cells;
    for (const RecordingView::Outcome& o : view.outcomes) {
        if (o.stage == RunStage::Sheet && o.reason == IconReason::Usable) {
            cells.emplace_back(NameOf(o.path), o.cell);
        }
    }
    EXPECT_EQ(cells, (std::vector<std::pair<std::string, int>> {{"a.ico", 0}, {"a.ico", 0}, {"b.ico", 1}}));
}

// A file that changed between the passes fails at every size it was usable
// at, and keeps its cell empty in each sheet: the files after it keep theirs.
TEST_F(SizeSetRun, AFileChangedBetweenPassesLeavesItsCellEmptyInEverySheet) {
    AddIcon("a.ico", TwoSizes({255, 0, 0}));
    AddIcon("b.ico", TwoSizes({0, 255, 0}));
    AddIcon("c.ico", TwoSizes({0, 0, 255}));
    SetLayout("16", "0", "16");
    RunSeams seams;
    seams.betweenPasses = [&] { dir.Write("icons/b.ico", SolidIco(48, 4, {0, 255, 0})); };
    ASSERT_EQ(RunSizes("16,24", seams), RunOutcome::Written);
    for (const int size : {16, 24}) {
        SCOPED_TRACE(size);
        BmpPicture p;
        std::string error;
        ASSERT_TRUE(DecodeBmp(ReadBytes(dir / ("out/sheet-" + std::to_string(size) + ".bmp")), p, error)) << error;
        EXPECT_EQ(p.width, 3 * size);
        EXPECT_EQ(p.Colour(size / 2, size / 2), (Rgb {255, 0, 0}));
        EXPECT_EQ(p.Colour(size + size / 2, size / 2), (Rgb {255, 255, 255}));
        EXPECT_EQ(p.Colour(2 * size + size / 2, size / 2), (Rgb {0, 0, 255}));
    }
    int changed = 0;
    for (const RecordingView::Outcome& o : view.outcomes) {
        changed += NameOf(o.path) == "b.ico" && o.stage == RunStage::Sheet && o.reason == IconReason::ChangedSinceSurvey ? 1 : 0;
    }
    EXPECT_EQ(changed, 2) << "once per size";
}

// The largest sizes of a run are made on the pass's thread, one after the
// other from the same bytes, when the tiles of all its sizes would not fit
// the workers' budget. Pasting the first of them (which reduces the image's
// palette in place) must not change what the next is scaled down from: each
// sheet is byte for byte that of a run of its size alone.
TEST_F(SizeSetRun, SizesMadeOnThePassThreadEachSeeTheBytesAsRead) {
    IcoImage image;
    image.width = 1024;
    image.bitCount = 4;
    image.palette = {{100, 150, 200}, {20, 200, 90}, {250, 250, 240}};
    for (int i = 0; i < 1024 * 1024; ++i) {
        image.pixels.push_back(static_cast<uint8_t>(i / 7 % 3));
    }
    IcoFile ico;
    ico.images.push_back(image);
    AddIcon("big.ico", BuildIco(ico));
    // 1024 and 1020 first in the list, then smaller sizes until the two no
    // longer fit beside them on the workers.
    std::vector<int32_t> sizes = {1024, 1020};
    std::string list = "1024,1020";
    while (AheadPlan::For(sizes, SheetFormat()).ahead[0] || AheadPlan::For(sizes, SheetFormat()).ahead[1]) {
        sizes.push_back(sizes.back() - 4);
        list += "," + std::to_string(sizes.back());
    }
    SetLayout("16", "0", "4");
    view.checks[RunField::ScaleDown] = 1;
    view.texts[RunField::BitmapFile] = dir / "out/s{size}.bmp";
    ASSERT_EQ(RunSizes(list), RunOutcome::Written);
    for (const char* size : {"1024", "1020"}) {
        SCOPED_TRACE(size);
        SetLayout(size, "0", "4");
        view.texts[RunField::BitmapFile] = dir / "out/alone.bmp";
        ASSERT_EQ(Run(), RunOutcome::Written);
        EXPECT_EQ(ReadBytes(dir / ("out/s" + std::string(size) + ".bmp")), ReadBytes(dir / "out/alone.bmp"));
    }
}
