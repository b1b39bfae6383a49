// What a killed write leaves beside a file (its temporary file,
// .<name>.tilora-tmp-<8 letters or digits>) and how a later write of that
// file takes it away.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

using namespace tilora;

namespace fs = std::filesystem;

namespace {

// Sets a file's (or a link's own) modification time so many hours back.
void MakeOlder(const std::string& path, int hours) {
    struct timespec times[2] = {};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= hours * 3600;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class StaleTemporaries : public ::testing::Test {
protected:
    StaleTemporaries() {
        dir.Write("icons/a.ico", SolidIco(32, 8, {255, 0, 0}));
        dir.MakeDir("out");
    }

    // A file named name in out, of the given age, left as a killed write would.
    std::string Leave(const std::string& name, int hours) {
        const std::string path = dir.Write("out/" + name, std::string("half a sheet"));
        MakeOlder(path, hours);
        return path;
    }

    TempDir dir;
};

}  // namespace

// Each file the CLI writes (the sheet whole or streamed, the report, the
// settings file, written under its own lock) takes away its own temporary
// files over an hour old, and leaves the fresh ones: they may be another
// run's at work.
TEST_F(StaleTemporaries, EachWriteOfAFileRemovesItsStaleTemporaryFiles) {
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> args;
    };
    const std::string sheet = dir / "out/sheet.bmp";
    const std::vector<Case> cases = {
        {"sheet", "sheet.bmp", {dir / "icons", sheet}},
        {"png sheet, streamed", "sheet.bmp", {"--format", "png", dir / "icons", sheet}},
        {"json report", "report.json", {"--json=" + (dir / "out/report.json"), dir / "icons", sheet}},
        {"settings file", "tilora.txt", {"--settings-file", dir / "out/tilora.txt", dir / "icons", sheet}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "out");
        dir.MakeDir("out");
        ASSERT_EQ(RunCli(c.args).exitCode, 0);  // the file is there: its lock can be had
        Leave("." + c.name + ".tilora-tmp-0stale00", 2);
        Leave("." + c.name + ".tilora-tmp-1fresh11", 0);
        std::set<std::string> expected = NamesIn(dir / "out");
        expected.erase("." + c.name + ".tilora-tmp-0stale00");

        // Another gap, so that the settings file has a value to change.
        std::vector<std::string> again = {"-g", "20"};
        again.insert(again.end(), c.args.begin(), c.args.end());
        const ProcessResult r = RunCli(again);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(NamesIn(dir / "out"), expected);
    }
}

// Only what matches the pattern for this very file goes, and only a regular
// file of the user's own: not another file's, not a look-alike, not a
// folder or a link of that name, not another user's.
TEST_F(StaleTemporaries, OnlyTheFilesOwnTemporaryFilesGo) {
    const std::string sheet = dir / "out/sheet.bmp";
    ASSERT_EQ(RunCli({dir / "icons", sheet}).exitCode, 0);
    const std::vector<std::string> kept = {
        ".other.bmp.tilora-tmp-abcd1234",      // another file's
        ".sheet.bmp.tilora-tmp-ABCD1234",      // capitals
        ".sheet.bmp.tilora-tmp-abcd123",       // too short
        ".sheet.bmp.tilora-tmp-abcd12345",     // too long
        ".sheet.bmp.tilora-tmp-abcd-234",      // not a letter or digit
        ".sheet.bmp.abcd1234",                 // another program's pattern
        "sheet.bmp.tilora-tmp-abcd1234",       // not hidden
        ".sheet.bm.tilora-tmp-abcd1234",       // another name's
    };
    for (const std::string& name : kept) {
        Leave(name, 2);
    }
    Leave(".sheet.bmp.tilora-tmp-abcd1234", 2);
    fs::create_directory(dir / "out/.sheet.bmp.tilora-tmp-folder00");
    MakeOlder(dir / "out/.sheet.bmp.tilora-tmp-folder00", 2);
    const std::string aside = Leave("aside.txt", 2);
    fs::create_symlink(aside, dir / "out/.sheet.bmp.tilora-tmp-link0000");
    MakeOlder(dir / "out/.sheet.bmp.tilora-tmp-link0000", 2);
    std::string why;
    const std::optional<TestUser> other = ::geteuid() == 0 ? UnprivilegedUser(why) : std::nullopt;
    if (other) {
        const std::string theirs = Leave(".sheet.bmp.tilora-tmp-theirs00", 2);
        ASSERT_EQ(::chown(theirs.c_str(), other->uid, other->gid), 0);
        MakeOlder(theirs, 2);
    }
    std::set<std::string> expected = NamesIn(dir / "out");
    expected.erase(".sheet.bmp.tilora-tmp-abcd1234");

    const ProcessResult r = RunCli({dir / "icons", sheet});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(NamesIn(dir / "out"), expected);
    EXPECT_EQ(ReadText(aside), "half a sheet");
}

// The stale files of a file reached through a link are beside the file
// itself, and go. Where there is no lock to hold, nothing goes: no file yet
// (a first write), or another holds its lock; the write itself is done all
// the same.
TEST_F(StaleTemporaries, TheFilesLockIsHeldWhileTheyGo) {
    const std::string real = dir / "out/sheet.bmp";
    const std::string stale = ".sheet.bmp.tilora-tmp-0stale00";
    ASSERT_EQ(RunCli({dir / "icons", real}).exitCode, 0);
    fs::create_symlink("out/sheet.bmp", dir / "link.bmp");
    Leave(stale, 2);
    ProcessResult r = RunCli({dir / "icons", dir / "link.bmp"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(NamesIn(dir / "out"), (std::set<std::string> {"sheet.bmp"}));

    Leave(stale, 2);
    {
        const int held = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        r = RunCli({"-g", "20", dir / "icons", real});
        ::close(held);
    }
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(NamesIn(dir / "out"), (std::set<std::string> {"sheet.bmp", stale}));

    fs::remove(real);
    r = RunCli({dir / "icons", real});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(NamesIn(dir / "out"), (std::set<std::string> {"sheet.bmp", stale}));
    r = RunCli({dir / "icons", real});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(NamesIn(dir / "out"), (std::set<std::string> {"sheet.bmp"}));
}
