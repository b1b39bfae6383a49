#include <sys/stat.h>

#include "support/ChildProcess.h"
#include "run/LayoutLimits.h"
#include "SlowRun.h"

using namespace tilora;

namespace {

const std::string kSizeTooLarge = "Icon size must not be greater than 1024\n";
const std::string kGapTooLarge = "Icon gap must not be greater than 1024\n";
const std::string kSize = "Icon size must be a multiple of 4: 16, 24, 32, 48 etc\n";

struct BoundCase {
    std::vector<std::string> layout;  // options before the folder and the bitmap
    const char* folder;               // "16" or "1024": one icon of that size; "16x3": three of 16
    std::string err;                  // the refusal; empty when the run goes on
    std::string firstLine;            // then the first summary line
};

std::string FirstLine(int width, int count = 1) {
    char text[96];
    std::snprintf(text, sizeof text, "bitmap x:            icon count =%-4d, width =%-4d (pixels)\n", count, width);
    return text;
}

class LayoutBounds : public RunFixture {};

// n names in folder for one icon file: links, so that thousands cost nothing.
void LinkIcons(const std::string& icon, const std::string& folder, int n) {
    ::mkdir(folder.c_str(), 0755);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(::link(icon.c_str(), (folder + "/i" + std::to_string(10000 + i) + ".ico").c_str()), 0);
    }
}
class LargestSheet : public SlowRun {};

}  // namespace

// Each bound as a user meets it at the terminal: at the bound a sheet is made,
// one step past it the run is refused with its message and makes nothing.
// Icons per row is not refused for any size: it is lowered to the icons found.
TEST_F(LayoutBounds, AtAndJustPastEachBound) {
    static_assert(LayoutLimit::kLargestIconSize == 1024 && LayoutLimit::kLargestGap == 1024);
    dir.Write("16/a.ico", SolidIco(16, 4, {255, 0, 0}));
    dir.Write("1024/a.ico", SolidIco(1024, 8, {255, 0, 0}));
    for (const char* name : {"16x3/a.ico", "16x3/b.ico", "16x3/c.ico"}) {
        dir.Write(name, SolidIco(16, 4, {0, 0, 255}));
    }
    const std::vector<BoundCase> cases = {
        {{"-s", "1024", "-g", "8"}, "1024", "", FirstLine(1032)},
        {{"-s", "1040", "-g", "8"}, "1024", kSizeTooLarge, ""},
        {{"-s", "4294968320", "-g", "8"}, "1024", "", FirstLine(1032)},  // wraps to 1024, as atoi reads it
        {{"-s", "2147483648", "-g", "8"}, "1024", kSize, ""},             // wraps below zero
        {{"-s", "16", "-g", "1024"}, "16", "", FirstLine(1040)},
        {{"-s", "16", "-g", "1028"}, "16", kGapTooLarge, ""},
        // A full row of cells of 2048 pixels at the typed value would take
        // 1024 x 2048 bytes a cell, 512 of them past 1 GiB; lowered to the
        // one icon found, the sheet is one cell.
        {{"-s", "1024", "-g", "1024", "-r", "512"}, "1024", "", FirstLine(2048)},
        {{"-s", "1024", "-g", "1024", "-r", "2147483647"}, "1024", "", FirstLine(2048)},
        {{"-s", "16", "-g", "4", "-r", "2000000"}, "16x3", "", FirstLine(60, 3)},  // "all in one row"
        {{"-s", "1040", "-g", "1028", "-r", "2147483647"}, "1024", kSizeTooLarge, ""},
        {{"-s", "16", "-g", "1028", "-r", "2147483647"}, "16", kGapTooLarge, ""},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.layout));
        std::vector<std::string> args = c.layout;
        args.insert(args.end(), {dir / c.folder, OutputPath()});
        const ProcessResult r = RunCli(args);
        EXPECT_EQ(r.err, c.err);
        if (c.err.empty()) {
            EXPECT_EQ(r.exitCode, 0);
            EXPECT_NE(r.out.find("  \n\n" + c.firstLine), std::string::npos) << r.out;
            EXPECT_TRUE(FileExists(OutputPath()));
        } else {
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_FALSE(FileExists(OutputPath()));
        }
        std::remove(OutputPath().c_str());
    }
}

// Whether the sheet fits is known once the icons are counted: a per-row value
// whose one row of the icons found is past 1 GiB is no refusal but an error
// in the summary, with exit status 1 and nothing written, as for any sheet
// too large. 1986 cells of 16 + 1024 pixels in one row: 118 + 1032720 x 1040
// bytes, just past 1 GiB.
TEST_F(LayoutBounds, RowPastTheBoundAtTheIconsFoundIsASheetError) {
    const std::string icon = dir.Write("a.ico", SolidIco(16, 4, {255, 0, 0}));
    LinkIcons(icon, dir / "wide", 1986);
    for (const char* perRow : {"1986", "2147483647"}) {
        SCOPED_TRACE(perRow);
        const ProcessResult r = RunCli({"-s", "16", "-g", "1024", "-r", perRow, dir / "wide", OutputPath()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "Successive icon                    (width,bits count)\n\n"
                         "Failed     icon                    (width,bits count)\n\n"
                         "Error: bitmap too large (icon count=1986)\n");
        EXPECT_FALSE(FileExists(OutputPath()));
    }
}

// The largest sheet the bound allows is built and written whole: 1985 cells
// of 16 + 1024 pixels, one to a row, 1073488118 bytes (one more cell is past
// the bound, see the run's own tests).
TEST_F(LargestSheet, IsBuiltAndWrittenWhole) {
    constexpr int kIcons = 1985;
    const auto sheet = [](int icons) { return SheetGeometry::Of(icons, 16, 1024, 1, SheetFormat()); };
    ASSERT_EQ(sheet(kIcons).FileBytes(), 1073488118U);
    ASSERT_TRUE(LayoutLimit::SheetFits(sheet(kIcons)));
    ASSERT_GT(sheet(kIcons + 1).FileBytes(), LayoutLimit::kLargestSheetBytes);
    ASSERT_FALSE(LayoutLimit::SheetFits(sheet(kIcons + 1)));
    LinkIcons(dir.Write("a.ico", SolidIco(16, 4, {255, 0, 0})), dir / "icons", kIcons);
    SetLayout("16", "1024", "1");
    view.checks[RunField::ReportAdded] = 0;
    // The bytes go where nothing keeps them: the point is that all of them go.
    view.texts[RunField::BitmapFile] = "/dev/null";
    EXPECT_EQ(Run(), RunOutcome::Written) << view.summary;
    EXPECT_EQ(view.summary.substr(0, view.summary.find("\nTime")),
              "bitmap x:            icon count =1   , width =1040 (pixels)\n"
              "bitmap y:            icon count =1985, height=2064400 (pixels)\n"
              "icon files           found=1985, checked=1985, added=1985, failed=0");
}

// A full-colour BMP sheet is held to the same 1 GiB, at its own bytes per
// pixel: one cell of 16 + 1024 pixels is 4,326,400 bytes at 32 bits. A PNG
// sheet's size is known only once written, so only its cell row is bounded:
// any number of rows, but not a row of 249 such cells.
TEST_F(LayoutBounds, AFullColourBmpSheetIsHeldToTheSameBound) {
    const struct {
        const char* format;
        int icons, perRow;
        bool fits;
    } cases[] = {
        {"bmp32", 248, 1, true}, {"bmp32", 249, 1, false},      {"bmp24", 330, 1, true},
        {"bmp24", 331, 1, false}, {"png", 1000000, 1, true},     {"png", 248, 248, true},
        {"png", 249, 249, false},  {"bmp4", 1985, 1, true},        {"bmp4", 1986, 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LayoutLimit::SheetFits(SheetGeometry::Of(c.icons, 16, 1024, c.perRow, *SheetFormat::Named(c.format))),
                  c.fits)
            << c.format << ", " << c.icons << " icons, " << c.perRow << " to a row";
    }
    LinkIcons(dir.Write("a.ico", SolidIco(16, 4, {255, 0, 0})), dir / "many", 249);
    const ProcessResult r = RunCli({"-s", "16", "-g", "1024", "-r", "1", "--format", "bmp32", dir / "many", OutputPath()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("Error: bitmap too large (icon count=249)\n"), std::string::npos) << r.out;
    EXPECT_FALSE(FileExists(OutputPath()));
}

// The sheets of a run of several sizes share one bound for what they hold
// at once: counted in the list's order, each size past what is left of it
// has no sheet ("bitmap too large" under its heading), however small it
// would be alone, and the run ends in error; the sizes before it are made.
// Eight icons in one row at every size from 300 to 1024 hold some 2.7 GB of
// cell rows; the files go nowhere (their folder is missing), so nothing is
// written while the bound is met.
TEST_F(LargestSheet, ManySizesAtOnceShareOneBound) {
    for (int i = 0; i < 8; ++i) {
        dir.Write("icons/i" + std::to_string(i) + ".ico", SolidIco(16, 4, {255, 0, 0}));
    }
    std::string sizes = "16";
    for (int size = 300; size <= 1024; size += 4) {
        sizes += "," + std::to_string(size);
    }
    const ProcessResult r =
        RunCli({"-q", "-r", "8", "--format", "bmp32", "--sizes", sizes, dir / "icons", dir / "out/missing/s.bmp"});
    EXPECT_EQ(r.exitCode, 1);
    const std::string tooLarge = "Error: bitmap too large (icon count=8)\n";
    const std::string notWritten = "Error: can not create bitmap file\n";
    const size_t firstRefused = r.out.find(tooLarge);
    ASSERT_NE(firstRefused, std::string::npos) << r.out.substr(0, 2000);
    EXPECT_EQ(r.out.find(notWritten, firstRefused), std::string::npos) << "every size after the first refused is refused";
    EXPECT_EQ(r.out.find("Size 16:\n"), 0U);
    EXPECT_LT(r.out.find(notWritten), r.out.find("Size 300:\n")) << "the first size has its sheet";
    EXPECT_NE(r.out.rfind("Size 1024:\n" + tooLarge), std::string::npos);
}
