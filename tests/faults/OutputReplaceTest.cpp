#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/OddFiles.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

using namespace tilora;

namespace fs = std::filesystem;

namespace {

const std::string kCannotCreate = "Error: can not create bitmap file\n";

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string CannotWrite(const std::string& path, const std::string& cause) {
    return "tilora-cli: cannot write '" + path + "': " + cause + "\n";
}

struct stat StatusOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// Runs the CLI under a file size limit of so many 512-byte blocks, with the
// signal the limit raises ignored, so that the write itself meets it.
ProcessResult RunLimited(int blocks, const std::vector<std::string>& args,
                         const std::optional<TestUser>& user = std::nullopt) {
    std::vector<std::string> shellArgs = {
        "-c", "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + "; exec \"$0\" \"$@\"", TILORA_CLI_PATH};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return RunProgram("/bin/sh", shellArgs, std::string(), {}, user);
}

// A folder "icons" of red icons and the sheets it gives: "small" (the
// default gap, 1,198 bytes) and "large" (a gap of 1024, 558,838 bytes).
class OutputReplace : public ::testing::Test {
protected:
    OutputReplace() {
        dir.Write("icons/a.ico", SolidIco(32, 8, {255, 0, 0}));
        dir.MakeDir("out");
        dir.MakeDir("ref");
        EXPECT_EQ(RunCli({dir / "icons", dir / "ref/small.bmp"}).exitCode, 0);
        EXPECT_EQ(RunCli({"-g", "1024", dir / "icons", dir / "ref/large.bmp"}).exitCode, 0);
        small = ReadBytes(dir / "ref/small.bmp");
        large = ReadBytes(dir / "ref/large.bmp");
    }

    TempDir dir;
    Bytes small;
    Bytes large;
};

}  // namespace

// The sheet is a new file renamed over the old: a hard link to the old one
// keeps the old bytes. What the user set up around it stays: the mode of the
// file, and a link (or a chain of them) stays a link to the file that now
// holds the sheet. A dangling link gets its file made, with the mode any
// new sheet gets.
TEST_F(OutputReplace, AReplacedSheetIsANewFileThatKeepsModeAndLinks) {
    struct Case {
        const char* what;
        std::string named;                     // what the command line names
        std::vector<std::pair<std::string, std::string>> links;  // link, target
        std::string real;                      // the file the sheet goes to
        bool existing;
    };
    const std::vector<Case> cases = {
        {"plain file", dir / "out/sheet.bmp", {}, dir / "out/sheet.bmp", true},
        {"link", dir / "out/link.bmp", {{dir / "out/link.bmp", "sheet.bmp"}}, dir / "out/sheet.bmp", true},
        {"chain of links", dir / "out/two.bmp",
         {{dir / "out/two.bmp", dir / "out/one.bmp"}, {dir / "out/one.bmp", "../out/sub/sheet.bmp"}},
         dir / "out/sub/sheet.bmp", true},
        {"dangling link", dir / "out/dangling.bmp", {{dir / "out/dangling.bmp", "made.bmp"}},
         dir / "out/made.bmp", false},
    };
    // A new sheet gets what any new file gets, as it always did.
    const mode_t umask = ::umask(0);
    ::umask(umask);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "out");
        dir.MakeDir("out/sub");
        for (const auto& [link, target] : c.links) {
            MakeSymlink(target, link);
        }
        std::set<std::string> expected = {c.real, dir / "out/sub"};
        for (const auto& [link, target] : c.links) {
            expected.insert(link);
        }
        if (c.existing) {
            dir.Write(c.real.substr(dir.Path().size() + 1), small);
            ASSERT_EQ(::chmod(c.real.c_str(), 0640), 0);
            fs::create_hard_link(c.real, dir / "out/hard.bmp");
            expected.insert(dir / "out/hard.bmp");
        }

        const ProcessResult r = RunCli({"-g", "1024", dir / "icons", c.named});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(ReadBytes(c.real), large);
        EXPECT_EQ(StatusOf(c.real).st_mode & 07777, c.existing ? 0640u : 0666u & ~umask);
        for (const auto& [link, target] : c.links) {
            EXPECT_TRUE(fs::is_symlink(link)) << link;
            EXPECT_EQ(fs::read_symlink(link), target);
        }
        if (c.existing) {
            EXPECT_EQ(ReadBytes(dir / "out/hard.bmp"), small) << "the old file was written over";
        }
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir / "out")) {
            found.insert(entry.path());
        }
        EXPECT_EQ(found, expected) << "no temporary file is left";
    }
}

// A folder the user may not write takes no temporary file, but a sheet the
// user owns there is still written: in place, after its new size has been
// reserved, so that a limit met on the way leaves the old sheet whole.
TEST_F(OutputReplace, WhereTheFolderTakesNoNewFileTheSheetIsWrittenInPlace) {
    std::string why;
    const std::optional<TestUser> user = UnprivilegedUser(why);
    if (!user) {
        GTEST_SKIP() << why;
    }
    const std::string sheet = dir.Write("out/sheet.bmp", small);
    fs::create_hard_link(sheet, dir / "hard.bmp");
    HandOver(dir.Path(), *user);
    ASSERT_EQ(::chown((dir / "out").c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod((dir / "out").c_str(), 0755), 0);
    const ino_t inode = StatusOf(sheet).st_ino;

    // 101 blocks: room for the small sheet, not for the large one.
    ProcessResult r = RunLimited(101, {"-g", "1024", dir / "icons", sheet}, user);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, CannotWrite(sheet, "File too large"));
    EXPECT_TRUE(EndsWith(r.out, " (ms)" + kCannotCreate)) << r.out;
    EXPECT_EQ(ReadBytes(sheet), small);

    r = RunProgram(TILORA_CLI_PATH, {"-g", "1024", dir / "icons", sheet}, std::string(), {}, user);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadBytes(sheet), large);
    EXPECT_EQ(StatusOf(sheet).st_ino, inode);
    EXPECT_EQ(ReadBytes(dir / "hard.bmp"), large) << "written in place, the file is the same";

    // Back to the small sheet: the file is cut to its new size.
    r = RunProgram(TILORA_CLI_PATH, {dir / "icons", sheet}, std::string(), {}, user);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadBytes(sheet), small);

    // A PNG sheet, which otherwise goes to its temporary file as it is
    // encoded, is collected here and written in place the same way.
    r = RunProgram(TILORA_CLI_PATH, {"--format", "png", dir / "icons", sheet}, std::string(), {}, user);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(StatusOf(sheet).st_ino, inode);
    EXPECT_EQ(ReadBytes(sheet), ReadBytes(dir / "hard.bmp"));
    const Bytes png = ReadBytes(sheet);
    EXPECT_EQ(Bytes(png.begin(), png.begin() + std::min<size_t>(png.size(), 4)), (Bytes {0x89, 'P', 'N', 'G'}));

    // A new sheet there can be made no more than before.
    r = RunProgram(TILORA_CLI_PATH, {dir / "icons", dir / "out/new.bmp"}, std::string(), {}, user);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tilora-cli: the bitmap file's folder '" + (dir / "out") + "' cannot be written: Permission denied\n" +
                         CannotWrite(dir / "out/new.bmp", "Permission denied"));
    EXPECT_EQ(fs::directory_iterator(dir / "out")->path(), sheet);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 1);
}

// Two runs writing the same sheet at once, from two folders that give two
// different sheets of the same size: each result is one whole sheet, never a
// mix of both.
TEST_F(OutputReplace, TwoRunsAtOnceEachLeaveOneWholeSheet) {
    // Enough icons that writing a sheet takes a while: 2,000 of each colour.
    for (int i = 0; i < 2000; ++i) {
        const std::string name = "/" + std::to_string(10000 + i) + ".ico";
        dir.Write("red" + name, SolidIco(32, 4, {255, 0, 0}));
        dir.Write("blue" + name, SolidIco(32, 4, {0, 0, 255}));
    }
    ASSERT_EQ(RunCli({"-q", dir / "red", dir / "ref/red.bmp"}).exitCode, 0);
    ASSERT_EQ(RunCli({"-q", dir / "blue", dir / "ref/blue.bmp"}).exitCode, 0);
    const Bytes red = ReadBytes(dir / "ref/red.bmp");
    const Bytes blue = ReadBytes(dir / "ref/blue.bmp");
    ASSERT_EQ(red.size(), blue.size());
    ASSERT_NE(red, blue);

    const std::string sheet = dir / "out/sheet.bmp";
    const std::string quiet = "exec \"$0\" \"$@\" >/dev/null";
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ChildProcess first;
        ChildProcess second;
        ASSERT_TRUE(first.Start("/bin/sh", {"-c", quiet, TILORA_CLI_PATH, dir / "red", sheet}));
        ASSERT_TRUE(second.Start("/bin/sh", {"-c", quiet, TILORA_CLI_PATH, dir / "blue", sheet}));
        std::optional<int> firstEnd;
        std::optional<int> secondEnd;
        while (!(firstEnd = first.Poll()) || !(secondEnd = second.Poll())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(*firstEnd, 0);
        EXPECT_EQ(*secondEnd, 0);
        const Bytes result = ReadBytes(sheet);
        EXPECT_TRUE(result == red || result == blue) << "a mix of both sheets";
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 1);
    }
}

namespace {

// A small disk of its own: a 256 KiB tmpfs mounted for the test, unmounted
// after it. Mounting needs root (and a system that allows it).
class SmallDisk : public OutputReplace {
protected:
    void SetUp() override {
        disk = dir.MakeDir("disk");
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        }
        mounted = true;
    }
    void TearDown() override {
        if (mounted) {
            ::umount2(disk.c_str(), MNT_DETACH);
        }
    }

    // Fills what room is left with a file of zeros.
    void Fill() {
        std::FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::vector<char> block(4096, 0);
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
        struct statvfs room {};
        ASSERT_EQ(::statvfs(disk.c_str(), &room), 0);
        ASSERT_EQ(room.f_bavail, 0u);
    }

    std::string disk;
    bool mounted = false;
};

}  // namespace

// Tried as a new user would: a small disk, full, that holds a good sheet, its
// report and a 40 KiB settings file with the user's own lines after the
// section. A run whose outputs do not fit says so and leaves all three as
// they were.
TEST_F(SmallDisk, AFullDiskKeepsTheSheetReportAndSettingsItHeld) {
    const std::string sheet = disk + "/sheet.bmp";
    const std::string report = disk + "/report.json";
    const std::string settings = disk + "/tilora.txt";
    ProcessResult r = RunCli({"--settings-file", settings, "--json=" + report, dir / "icons", sheet});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    {
        std::FILE* notes = std::fopen(settings.c_str(), "ab");
        ASSERT_NE(notes, nullptr);
        for (int line = 0; line < 1500; ++line) {
            std::fprintf(notes, "my own note, line %08d\r\n", line);  // 28 bytes
        }
        std::fclose(notes);
    }
    ASSERT_GE(fs::file_size(settings), 40u * 1024);
    Fill();
    const std::map<std::string, Bytes> before = SnapshotFiles(disk);

    r = RunCli({"--settings-file", settings, "-g", "20", "--json=" + report, dir / "icons", sheet});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(CannotWrite(sheet, "No space left on device")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(CannotWrite(report, "No space left on device")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(CannotWrite(settings, "No space left on device")), std::string::npos) << r.err;
    EXPECT_TRUE(EndsWith(r.out, " (ms)" + kCannotCreate)) << r.out;
    EXPECT_EQ(SnapshotFiles(disk), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(disk), fs::directory_iterator()), 4);
}

// A PNG sheet goes to its temporary file as it is encoded, so a disk that
// fills up meets it half way: the run says so, the sheet the disk held stays
// as it was and the part written is removed.
TEST_F(SmallDisk, APngSheetThatFillsTheDiskHalfWayLeavesTheOldSheet) {
    // Noise does not deflate: 96 icons of 64 px make a sheet of about 1.5 MiB.
    std::mt19937 noise(11);
    for (int i = 0; i < 96; ++i) {
        IcoFile ico;
        ico.images.push_back(TrueColourImage(64, 32, {0, 0, 0, 255}));
        for (Rgba& p : ico.images.back().colours) {
            p = {static_cast<uint8_t>(noise()), static_cast<uint8_t>(noise()), static_cast<uint8_t>(noise()), 255};
        }
        char name[32];
        std::snprintf(name, sizeof name, "noise/%02d.ico", i);
        dir.Write(name, BuildIco(ico));
    }
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"a new sheet", {}},
        {"a sheet that was there", {"--format", "png", dir / "icons"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string sheet = disk + "/sheet.png";
        fs::remove(sheet);
        if (!c.args.empty()) {
            std::vector<std::string> args = c.args;
            args.push_back(sheet);
            ASSERT_EQ(RunCli(args).exitCode, 0);
        }
        const std::map<std::string, Bytes> before = SnapshotFiles(disk);

        const ProcessResult r = RunCli({"--format", "png", "-s", "64", dir / "noise", sheet});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, CannotWrite(sheet, "No space left on device"));
        EXPECT_TRUE(EndsWith(r.out, " (ms)" + kCannotCreate)) << r.out;
        EXPECT_EQ(SnapshotFiles(disk), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(disk), fs::directory_iterator()), c.args.empty() ? 0 : 1);
    }
}
