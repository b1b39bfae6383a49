// Outputs that name what the run reads: tilora-cli refuses them before
// anything is written, however the same file is spelled or reached.
#include <filesystem>
#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/OddFiles.h"
#include "support/TempDir.h"

using namespace tilora;

namespace fs = std::filesystem;

namespace {

// Icons in "icons" and "icons/sub", a sheet from an earlier run, a hard link
// and a symbolic link to two of the icons; runs start in the folder.
class OutputClash : public ::testing::Test {
protected:
    OutputClash() {
        dir.Write("icons/a.ico", SolidIco(32, 8, {255, 0, 0}));
        dir.Write("icons/sub/b.ico", SolidIco(32, 4, {0, 0, 255}));
        dir.Write("old.bmp", std::string("an earlier sheet"));
        fs::create_hard_link(dir / "icons/a.ico", dir / "linked.bmp");
        fs::create_symlink("icons/sub/b.ico", dir / "pointer.bmp");
    }
    ProcessResult Run(const std::vector<std::string>& args) { return RunCli(args, dir.Path()); }

    TempDir dir;
};

}  // namespace

TEST_F(OutputClash, AnOutputThatIsAnInputOrTheSheetIsRefusedAndNothingIsTouched) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string absoluteOld = dir / "old.bmp";
    const Case cases[] = {
        {{"icons", "icons/a.ico"}, "The bitmap file would overwrite the icon file 'icons/a.ico'"},
        {{"icons", "linked.bmp"}, "The bitmap file would overwrite the icon file 'icons/a.ico'"},
        {{"icons", "pointer.bmp"}, "The bitmap file would overwrite the icon file 'icons/sub/b.ico'"},
        {{"--json=./new.bmp", "icons", "new.bmp"}, "The JSON report would overwrite the bitmap file 'new.bmp'"},
        {{"--json=" + absoluteOld, "icons", "old.bmp"}, "The JSON report would overwrite the bitmap file 'old.bmp'"},
        {{"--json=pointer.bmp", "icons", "new.bmp"},
         "The JSON report would overwrite the icon file 'icons/sub/b.ico'"},
    };
    const auto before = SnapshotFiles(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ProcessResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message + "\n");
        EXPECT_EQ(SnapshotFiles(dir.Path()), before);
        EXPECT_FALSE(fs::exists(dir / "new.bmp"));
    }
}

// A sheet and a report in the icon folder under names of their own are
// outputs like any other, also once they are there from a run before.
TEST_F(OutputClash, OutputsBesideTheIconsUnderOtherNamesAreWritten) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const ProcessResult r = Run({"--json=icons/report.json", "icons", "icons/sheet.bmp"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadBytes(dir / "icons/sheet.bmp").size(), 118u + 40u * 40u);
        EXPECT_NE(ReadText(dir / "icons/report.json").find("\"added\": 2"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(dir / "icons/a.ico"), SolidIco(32, 8, {255, 0, 0}));
}
