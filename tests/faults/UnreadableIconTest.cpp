#include <regex>

#include "support/ChildProcess.h"
#include "run/RunFixture.h"
#include "support/OddFiles.h"

using namespace tilora;

namespace {

std::string WithoutTime(const std::string& text) {
    return std::regex_replace(text, std::regex("Time                 [0-9]+ \\(ms\\)"), "Time                 T (ms)");
}

// A folder of things named like icons that no read can get an icon from,
// beside two good icons; one of those lies in the folder named like an icon.
class UnreadableIcons : public RunFixture {
protected:
    UnreadableIcons() {
        AddIcon("a.ico", SolidIco(32, 8, {255, 0, 0}));
        AddIcon("b-folder.ico/inner.ico", SolidIco(32, 4, {0, 255, 0}));
        MakeSymlink("nowhere.ico", dir / "icons/c-dangling.ico");
        MakeFifo(dir / "icons/d-fifo.ico");  // no writer: a read would wait for ever
        MakeSymlink("/dev/zero", dir / "icons/e-device.ico");  // endless when read to its end
        MakeSymlink("f-loop.ico", dir / "icons/f-loop.ico");
        AddIcon("g-empty.ico", Bytes {});
        MakeSocketFile(dir / "icons/h-socket.ico");
    }

    // Listed by name alone: nothing could be read from them.
    const std::vector<std::string> m_failedNames = {"b-folder.ico", "c-dangling.ico", "d-fifo.ico", "e-device.ico",
                                                    "f-loop.ico",   "g-empty.ico",    "h-socket.ico"};
};

}  // namespace

TEST_F(UnreadableIcons, AreListedAsFailedAndTheRunGoesOn) {
    const auto before = SnapshotFiles(dir / "icons");
    EXPECT_EQ(Run(), RunOutcome::Written);
    EXPECT_TRUE(view.told.empty());
    EXPECT_EQ(view.added, (std::vector<std::string> {Padded("a.ico") + "(32, 8) ", Padded("inner.ico") + "(32, 4) "}));
    std::vector<std::string> failed;
    for (const std::string& name : m_failedNames) {
        failed.push_back(Padded(name));
    }
    failed.push_back("  ");
    EXPECT_EQ(view.failed, failed);
    EXPECT_EQ(WithoutTime(view.summary),
              "bitmap x:            icon count =2   , width =80   (pixels)\n"
              "bitmap y:            icon count =1   , height=40   (pixels)\n"
              "icon files           found=9, checked=2, added=2, failed=7\n"
              "Time                 T (ms)");
    EXPECT_EQ(SnapshotFiles(dir / "icons"), before) << "icon files are only read";
    EXPECT_TRUE(IsFifo(dir / "icons/d-fifo.ico"));
}

TEST_F(UnreadableIcons, TheCliListsThemAndSucceeds) {
    const ProcessResult r = RunCli({"--report-added", dir / "icons", OutputPath()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    std::string expected = "Successive icon                    (width,bits count)\n" + Padded("a.ico") + "(32, 8) \n" +
                           Padded("inner.ico") + "(32, 4) \n\n" +
                           "Failed     icon                    (width,bits count)\n";
    for (const std::string& name : m_failedNames) {
        expected += Padded(name) + "\n";
    }
    expected += "  \n\n"
                "bitmap x:            icon count =2   , width =80   (pixels)\n"
                "bitmap y:            icon count =1   , height=40   (pixels)\n"
                "icon files           found=9, checked=2, added=2, failed=7\n"
                "Time                 T (ms)\n";
    EXPECT_EQ(WithoutTime(r.out), expected);
    EXPECT_TRUE(FileExists(OutputPath()));
}
