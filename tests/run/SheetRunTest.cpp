#include <cstdio>
#include <fstream>
#include <new>
#include <regex>

#include "RunFixture.h"
#include "catalogue/FolderListing.h"
#include "support/BmpReader.h"

using namespace tilora;

namespace {

// Sheet palette indices that solid icons of these colours end as.
constexpr uint8_t kRed = 11;
constexpr uint8_t kGreen = 10;
constexpr uint8_t kBlue = 9;
constexpr uint8_t kWhite = 15;

class SheetRun : public RunFixture {
protected:
    // The summary with its time replaced by T, so it can be compared whole.
    std::string SummaryWithoutTime() const {
        return std::regex_replace(view.summary, std::regex("Time                 [0-9]+ \\(ms\\)"),
                                  "Time                 T (ms)");
    }

    BmpPicture ReadSheet() const {
        BmpPicture picture;
        std::string error;
        EXPECT_TRUE(DecodeBmp(ReadBytes(OutputPath()), picture, error)) << error;
        return picture;
    }
};

// The palette index at the middle of the icon in column col, row row (from
// the top) of a sheet of 16-pixel icons with a gap of 4.
uint8_t MiddleOfCell(const BmpPicture& sheet, int col, int row) {
    // Cells are 20 pixels square; an icon has g/2 = 2 background pixels at its
    // left and g/2 - 1 = 1 background row above it (g/2 + 1 = 3 below).
    return sheet.Index(col * 20 + 2 + 8, row * 20 + 1 + 8);
}

}  // namespace

TEST_F(SheetRun, IconsFillTheGridLeftToRightTopToBottom) {
    SetLayout("16", "4", "2");
    const Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 0}, {0, 255, 0}};
    for (int i = 0; i < 5; ++i) {
        AddIcon("icon" + std::to_string(i) + ".ico", SolidIco(16, 4, colours[i]));
    }
    EXPECT_EQ(Run(), RunOutcome::Written);
    EXPECT_EQ(SummaryWithoutTime(),
              "bitmap x:            icon count =2   , width =40   (pixels)\n"
              "bitmap y:            icon count =3   , height=60   (pixels)\n"
              "icon files           found=5, checked=5, added=5, failed=0\n"
              "Time                 T (ms)");
    const BmpPicture sheet = ReadSheet();
    ASSERT_EQ(sheet.width, 40);
    ASSERT_EQ(sheet.Height(), 60);
    EXPECT_EQ(sheet.bitCount, 4);
    const uint8_t expected[3][2] = {{kRed, kGreen}, {kBlue, kRed}, {kGreen, kWhite}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            EXPECT_EQ(MiddleOfCell(sheet, col, row), expected[row][col]) << col << "," << row;
        }
    }
    EXPECT_EQ(sheet.Index(1, 10), kWhite) << "gap left of the first icon";
}

TEST_F(SheetRun, PerRowIsLoweredToTheUsableCountButStoredAsTyped) {
    SetLayout("16", "4", "16");
    for (int i = 0; i < 5; ++i) {
        AddIcon("icon" + std::to_string(i) + ".ico", SolidIco(16, 8, {255, 0, 0}));
    }
    AddIcon("other-size.ico", SolidIco(32, 8, {255, 0, 0}));
    EXPECT_EQ(Run(), RunOutcome::Written);
    EXPECT_EQ(SummaryWithoutTime(),
              "bitmap x:            icon count =5   , width =100  (pixels)\n"
              "bitmap y:            icon count =1   , height=20   (pixels)\n"
              "icon files           found=6, checked=5, added=5, failed=1\n"
              "Time                 T (ms)");
    ASSERT_EQ(store.stored.size(), 1u);
    EXPECT_EQ(store.stored[0].iconsPerRow, 16);
    // 100 pixels: 50 bytes a row, padded to 52; 20 rows; 118 bytes before them.
    const Bytes file = ReadBytes(OutputPath());
    EXPECT_EQ(file.size(), 118u + 52u * 20u);
    EXPECT_EQ(GetU32(file, 2), file.size()) << "the header's file size";
}

TEST_F(SheetRun, ReplacesAnExistingOutputFile) {
    AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
    dir.Write("out/sheet.bmp", std::string(100000, 'x'));
    EXPECT_EQ(Run(), RunOutcome::Written);
    // One 40 x 40 cell: 20 bytes a row.
    EXPECT_EQ(ReadBytes(OutputPath()).size(), 118u + 20u * 40u);
}

TEST_F(SheetRun, NoUsableFileLeavesTheOutputAlone) {
    AddIcon("a.ico", SolidIco(16, 8, {255, 0, 0}));
    AddIcon("b.ico", SolidIco(32, 24, {255, 0, 0}));
    AddIcon("c.ico", Bytes {1, 2, 3});
    dir.Write("out/sheet.bmp", std::string("keep me"));
    EXPECT_EQ(Run(), RunOutcome::NoUsableFile);
    EXPECT_EQ(view.summary, "Error: no available icon file (file count=3)\n");
    EXPECT_EQ(view.failed.size(), 3u) << "no separator without a sheet pass";
    EXPECT_EQ(ReadText(OutputPath()), "keep me");
    EXPECT_TRUE(view.told.empty());
}

TEST_F(SheetRun, UnwritableOutputAddsTheErrorRightBehindTheSummary) {
    AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
    const std::vector<std::string> targets = {dir / "missing-folder/sheet.bmp", "/dev/full", dir / "out"};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        if (target == "/dev/full" && !FileExists(target)) {
            continue;
        }
        view.texts[RunField::BitmapFile] = target;
        EXPECT_EQ(Run(), RunOutcome::Failed);
        EXPECT_EQ(SummaryWithoutTime(),
                  "bitmap x:            icon count =1   , width =40   (pixels)\n"
                  "bitmap y:            icon count =1   , height=40   (pixels)\n"
                  "icon files           found=1, checked=1, added=1, failed=0\n"
                  "Time                 T (ms)Error: can not create bitmap file\n");
        EXPECT_TRUE(view.told.empty());
    }
    EXPECT_FALSE(FileExists(dir / "missing-folder"));
}

TEST_F(SheetRun, FileChangedBetweenThePassesIsListedUnderTheSeparator) {
    SetLayout("16", "4", "16");
    AddIcon("a.ico", SolidIco(16, 4, {255, 0, 0}));
    AddIcon("b.ico", SolidIco(16, 4, {0, 255, 0}));
    AddIcon("c.ico", SolidIco(32, 8, {0, 0, 255}));
    const std::string last = AddIcon("d.ico", SolidIco(16, 4, {0, 0, 255}));
    RunSeams seams;
    seams.betweenPasses = [&] { dir.Write("icons/d.ico", Bytes {0, 0, 1, 0}); };
    EXPECT_EQ(Run(seams), RunOutcome::Written);
    EXPECT_EQ(view.added.size(), 3u) << "listed by the survey, it stays";
    const std::vector<std::string> failed = {Padded("c.ico") + "(32, 8) ", "  ", Padded("d.ico") + "(16, 4) "};
    EXPECT_EQ(view.failed, failed);
    EXPECT_NE(view.summary.find("found=4, checked=3, added=2, failed=2"), std::string::npos) << view.summary;
    // The row held a and b when the last file failed: they are on the sheet.
    const BmpPicture sheet = ReadSheet();
    EXPECT_EQ(sheet.width, 60);
    EXPECT_EQ(MiddleOfCell(sheet, 0, 0), kRed);
    EXPECT_EQ(MiddleOfCell(sheet, 1, 0), kGreen);
    EXPECT_EQ(MiddleOfCell(sheet, 2, 0), kWhite);
}

// A file that fails in the sheet pass takes no cell: the next icon gets it,
// and the view hears of each placement and of each file done in both passes.
TEST_F(SheetRun, EachPastedFileIsPlacedInTheNextCellAndProgressCountsEveryFile) {
    SetLayout("16", "4", "2");
    AddIcon("a.ico", SolidIco(16, 4, {255, 0, 0}));
    AddIcon("b.ico", SolidIco(16, 4, {0, 255, 0}));
    AddIcon("c.ico", SolidIco(32, 8, {0, 0, 255}));
    AddIcon("d.ico", SolidIco(16, 4, {0, 0, 255}));
    RunSeams seams;
    seams.betweenPasses = [&] { dir.Write("icons/b.ico", Bytes {0, 0, 1, 0}); };
    EXPECT_EQ(Run(seams), RunOutcome::Written);
    // As the scan joined them (the platform's separator below the folder).
    const std::string icons = dir / "icons";
    EXPECT_EQ(view.placed, (std::vector<std::string> {JoinPath(icons, "a.ico"), JoinPath(icons, "d.ico")}));
    EXPECT_EQ(view.progress, (std::vector<std::string> {"Survey 1/4", "Survey 2/4", "Survey 3/4", "Survey 4/4",
                                                         "Sheet 1/3", "Sheet 2/3", "Sheet 3/3"}));
    const BmpPicture sheet = ReadSheet();
    EXPECT_EQ(MiddleOfCell(sheet, 0, 0), kRed);
    EXPECT_EQ(MiddleOfCell(sheet, 1, 0), kBlue);
}

TEST_F(SheetRun, RunningOutOfMemoryAbandonsTheRunAndKeepsTheLines) {
    AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
    AddIcon("b.ico", SolidIco(32, 24, {255, 0, 0}));
    RunSeams seams;
    seams.betweenPasses = [] { throw std::bad_alloc(); };
    EXPECT_EQ(Run(seams), RunOutcome::OutOfMemory);
    EXPECT_EQ(view.told, std::vector<std::string> {"Out of memory."});
    EXPECT_EQ(view.added, std::vector<std::string> {Padded("a.ico") + "(32, 8) "});
    EXPECT_EQ(view.failed, std::vector<std::string> {Padded("b.ico") + "(32,24) "});
    EXPECT_EQ(view.summary, "");
    EXPECT_FALSE(FileExists(OutputPath()));

    // Also in the middle of a pass, from the view itself.
    view.onAddLine = [](RunList, const std::string&) { throw std::bad_alloc(); };
    EXPECT_EQ(Run(), RunOutcome::OutOfMemory);
    EXPECT_EQ(view.added.size(), 1u);
}

TEST_F(SheetRun, SheetPastTheBoundEndsWithAnErrorAndWritesNothing) {
    // 1986 cells of 16 + 1024 pixels, one per row: 520 bytes a row, 1040
    // rows a cell, 118 + 520 x 1040 x 1986 bytes, just past 1 GiB. Laid out
    // two rows high, or all in one row (per-row lowered to the icons found),
    // the sheet takes as many bytes.
    const Bytes icon = SolidIco(16, 4, {255, 0, 0});
    for (int i = 0; i < 1986; ++i) {
        AddIcon("i" + std::to_string(i) + ".ico", icon);
    }
    view.checks[RunField::ReportAdded] = 0;
    dir.Write("out/sheet.bmp", std::string("keep me"));
    for (const char* perRow : {"1", "993", "1986", "2147483647"}) {
        SCOPED_TRACE(perRow);
        SetLayout("16", "1024", perRow);
        EXPECT_EQ(Run(), RunOutcome::Failed);
        EXPECT_EQ(view.summary, "Error: bitmap too large (icon count=1986)\n");
        EXPECT_TRUE(view.failed.empty()) << "no sheet pass, no separator";
        EXPECT_EQ(ReadText(OutputPath()), "keep me");
    }
}

// Files are read and surveyed ahead of the pass, several at once: with far
// more files than are read ahead, mixed kinds and refusals, every report and
// every cell still follows the catalogue's order.
TEST_F(SheetRun, ManyFilesAreReportedAndPlacedInCatalogueOrder) {
    SetLayout("16", "4", "10");
    view.checks[RunField::AnyDepth] = 1;
    const Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const uint8_t indices[] = {kRed, kGreen, kBlue};
    std::vector<std::string> usable;
    std::vector<uint8_t> cells;
    std::vector<std::string> surveyed;
    for (int i = 0; i < 150; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "icon-%03d.ico", i);
        const Rgb colour = colours[i % 3];
        if (i % 5 == 4) {
            AddIcon(name, Bytes {0, 0, 1, 0});
        } else if (i % 2 == 1) {
            IcoFile ico;
            ico.images = {PngImage(16, std::vector<Rgba>(16 * 16, Rgba {colour[0], colour[1], colour[2], 255}))};
            AddIcon(name, BuildIco(ico));
        } else {
            AddIcon(name, SolidIco(16, 8, colour));
        }
        surveyed.push_back(name);
        if (i % 5 != 4) {
            usable.push_back(name);
            cells.push_back(indices[i % 3]);
        }
    }
    ASSERT_EQ(Run(), RunOutcome::Written);
    // Names only: the run joins folder and name with the platform's separator.
    const auto nameOf = [](const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); };
    std::vector<std::string> placed;
    for (const std::string& path : view.placed) {
        placed.push_back(nameOf(path));
    }
    EXPECT_EQ(placed, usable);
    std::vector<std::string> surveyOrder;
    for (const RecordingView::Outcome& outcome : view.outcomes) {
        if (outcome.stage == RunStage::Survey) {
            surveyOrder.push_back(nameOf(outcome.path));
        }
    }
    EXPECT_EQ(surveyOrder, surveyed);
    EXPECT_EQ(view.failed.size(), 30U + 1U) << "the refused files and the separator";
    const BmpPicture sheet = ReadSheet();
    for (size_t k = 0; k < cells.size(); ++k) {
        EXPECT_EQ(MiddleOfCell(sheet, static_cast<int>(k % 10), static_cast<int>(k / 10)), cells[k]) << k;
    }
}
