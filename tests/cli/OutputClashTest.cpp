// Outputs that name what the run reads or another output (each size's
// sheet, the header, the JSON report, the settings file): tilora-cli refuses
// them before anything is written, however the same file is spelled or
// reached.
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
// and a symbolic link to two of the icons, a file of the user's notes, the
// 16-pixel sheet of a size set linked to the 32-pixel one, and the same
// link with nothing at its end; runs start in the folder.
class OutputClash : public ::testing::Test {
protected:
    OutputClash() {
        dir.Write("icons/a.ico", SolidIco(32, 8, {255, 0, 0}));
        dir.Write("icons/sub/b.ico", SolidIco(32, 4, {0, 0, 255}));
        dir.Write("old.bmp", std::string("an earlier sheet"));
        fs::create_hard_link(dir / "icons/a.ico", dir / "linked.bmp");
        fs::create_symlink("icons/sub/b.ico", dir / "pointer.bmp");
        dir.Write("notes.txt", std::string("my notes\r\n"));
        dir.Write("strip-32.bmp", std::string("an earlier 32-pixel sheet"));
        fs::create_symlink("strip-32.bmp", dir / "strip-16.bmp");
        fs::create_symlink("loose-32.bmp", dir / "loose-16.bmp");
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
    // The settings file is named as its place holds it, made absolute.
    const std::string notes = dir / "notes.txt";
    const std::string fresh = dir / "fresh.txt";
    const Case cases[] = {
        {{"icons", "icons/a.ico"}, "The bitmap file would overwrite the icon file 'icons/a.ico'"},
        {{"icons", "linked.bmp"}, "The bitmap file would overwrite the icon file 'icons/a.ico'"},
        {{"icons", "pointer.bmp"}, "The bitmap file would overwrite the icon file 'icons/sub/b.ico'"},
        {{"--json=./new.bmp", "icons", "new.bmp"}, "The JSON report would overwrite the bitmap file 'new.bmp'"},
        {{"--json=" + absoluteOld, "icons", "old.bmp"}, "The JSON report would overwrite the bitmap file 'old.bmp'"},
        {{"--json=pointer.bmp", "icons", "new.bmp"},
         "The JSON report would overwrite the icon file 'icons/sub/b.ico'"},
        {{"--header", "new.bmp", "icons", "new.bmp"}, "The header file would overwrite the bitmap file 'new.bmp'"},
        {{"--header", "pointer.bmp", "icons", "new.bmp"},
         "The header file would overwrite the icon file 'icons/sub/b.ico'"},
        // The header is written before the report.
        {{"--json=F", "--header", "F", "icons", "new.bmp"}, "The JSON report would overwrite the header file 'F'"},
        {{"--json=old.bmp", "--header", absoluteOld, "icons", "new.bmp"},
         "The JSON report would overwrite the header file '" + absoluteOld + "'"},
        // The settings file is written first, once the run has passed its checks.
        {{"--settings-file", "notes.txt", "--json=notes.txt", "icons", "new.bmp"},
         "The JSON report would overwrite the settings file '" + notes + "'"},
        {{"--settings-file", "notes.txt", "--header", "./notes.txt", "icons", "new.bmp"},
         "The header file would overwrite the settings file '" + notes + "'"},
        {{"--settings-file", "notes.txt", "icons", "notes.txt"},
         "The bitmap file would overwrite the settings file '" + notes + "'"},
        {{"--settings-file", "fresh.txt", "--json=fresh.txt", "icons", "new.bmp"},
         "The JSON report would overwrite the settings file '" + fresh + "'"},
        {{"--settings-file", "icons/a.ico", "icons", "new.bmp"},
         "The settings file would overwrite the icon file 'icons/a.ico'"},
        {{"--settings-file", "linked.bmp", "icons", "new.bmp"},
         "The settings file would overwrite the icon file 'icons/a.ico'"},
        // Each size's sheet against the others, through a link or a link to nothing yet.
        {{"--sizes", "16,32", "icons", "strip.bmp"},
         "The 32-pixel bitmap file would overwrite the 16-pixel bitmap file 'strip-16.bmp'"},
        {{"--sizes", "16,32", "icons", "loose.bmp"},
         "The 32-pixel bitmap file would overwrite the 16-pixel bitmap file 'loose-16.bmp'"},
        {{"--sizes", "16,32", "--json=new-32.bmp", "icons", "new.bmp"},
         "The JSON report would overwrite the bitmap file 'new-32.bmp'"},
    };
    const auto before = SnapshotFiles(dir.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ProcessResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message + "\n");
        EXPECT_EQ(SnapshotFiles(dir.Path()), before);
        for (const char* unmade : {"new.bmp", "new-16.bmp", "F", "fresh.txt", "loose-32.bmp"}) {
            EXPECT_FALSE(fs::exists(dir / unmade)) << unmade;
        }
    }
}

// A sheet, a report, a header and a settings file in the icon folder under
// names of their own are outputs like any other, also once they are there
// from a run before.
TEST_F(OutputClash, OutputsBesideTheIconsUnderOtherNamesAreWritten) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const ProcessResult r = Run({"--json=icons/report.json", "--header", "icons/icons.h", "--settings-file",
                                     "icons/tilora.txt", "icons", "icons/sheet.bmp"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadBytes(dir / "icons/sheet.bmp").size(), 118u + 40u * 40u);
        EXPECT_NE(ReadText(dir / "icons/report.json").find("\"added\": 2"), std::string::npos);
        EXPECT_NE(ReadText(dir / "icons/icons.h").find("TILORA_ICON_COUNT = 2"), std::string::npos);
        EXPECT_NE(ReadText(dir / "icons/tilora.txt").find("[KEY_BITMAPFILE]icons/sheet.bmp\r\n"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(dir / "icons/a.ico"), SolidIco(32, 8, {255, 0, 0}));
}
