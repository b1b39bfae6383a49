#include <sys/stat.h>

#include "support/ChildProcess.h"
#include "run/LayoutLimits.h"
#include "SlowRun.h"

using namespace tilora;

namespace {

const std::string kSizeTooLarge = "Icon size must not be greater than 1024\n";
const std::string kGapTooLarge = "Icon gap must not be greater than 1024\n";
const std::string kPerRowTooLarge = "Icons/per row is too large for this icon size and gap\n";
const std::string kSize = "Icon size must be 16, 32, 48, 64 etc\n";

struct BoundCase {
    std::vector<std::string> layout;  // options before the folder and the bitmap
    const char* folder;               // "16" or "1024": the folder of that icon size
    std::string err;                  // the refusal; empty when the run goes on
    std::string firstLine;            // then the first summary line
};

std::string FirstLine(int width) {
    char text[96];
    std::snprintf(text, sizeof text, "bitmap x:            icon count =%-4d, width =%-4d (pixels)\n", 1, width);
    return text;
}

class LayoutBounds : public RunFixture {};
class LargestSheet : public SlowRun {};

}  // namespace

// Each bound as a user meets it at the terminal: at the bound a sheet is made,
// one step past it the run is refused with its message and makes nothing.
TEST_F(LayoutBounds, AtAndJustPastEachBound) {
    static_assert(LayoutLimit::kLargestIconSize == 1024 && LayoutLimit::kLargestGap == 1024);
    dir.Write("16/a.ico", SolidIco(16, 4, {255, 0, 0}));
    dir.Write("1024/a.ico", SolidIco(1024, 8, {255, 0, 0}));
    const std::vector<BoundCase> cases = {
        {{"-s", "1024", "-g", "8"}, "1024", "", FirstLine(1032)},
        {{"-s", "1040", "-g", "8"}, "1024", kSizeTooLarge, ""},
        {{"-s", "4294968320", "-g", "8"}, "1024", "", FirstLine(1032)},  // wraps to 1024, as atoi reads it
        {{"-s", "2147483648", "-g", "8"}, "1024", kSize, ""},             // wraps below zero
        {{"-s", "16", "-g", "1024"}, "16", "", FirstLine(1040)},
        {{"-s", "16", "-g", "1028"}, "16", kGapTooLarge, ""},
        // One row of cells of 2048 pixels takes 1024 x 2048 bytes a cell:
        // 511 of them stay within 1 GiB, 512 do not.
        {{"-s", "1024", "-g", "1024", "-r", "511"}, "1024", "", FirstLine(2048)},
        {{"-s", "1024", "-g", "1024", "-r", "512"}, "1024", kPerRowTooLarge, ""},
        {{"-s", "16", "-g", "4", "-r", "5368708"}, "16", "", FirstLine(20)},
        {{"-s", "16", "-g", "4", "-r", "5368709"}, "16", kPerRowTooLarge, ""},
        {{"-s", "16", "-g", "4", "-r", "2147483647"}, "16", kPerRowTooLarge, ""},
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

// The largest sheet the bound allows is built and written whole: 1985 cells
// of 16 + 1024 pixels, one to a row, 1073488118 bytes (one more cell is past
// the bound, see the run's own tests).
TEST_F(LargestSheet, IsBuiltAndWrittenWhole) {
    constexpr int kIcons = 1985;
    constexpr uint64_t kBytes = LayoutLimit::SheetFileBytes(kIcons, 16, 1024, 1);
    static_assert(kBytes == 1073488118 && kBytes <= LayoutLimit::kLargestSheetBytes &&
                  LayoutLimit::SheetFileBytes(kIcons + 1, 16, 1024, 1) > LayoutLimit::kLargestSheetBytes);
    const std::string icon = dir.Write("a.ico", SolidIco(16, 4, {255, 0, 0}));
    for (int i = 0; i < kIcons; ++i) {
        ASSERT_EQ(::link(icon.c_str(), (dir / "icons/i" + std::to_string(10000 + i) + ".ico").c_str()), 0);
    }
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
