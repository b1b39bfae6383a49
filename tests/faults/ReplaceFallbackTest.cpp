// Where a sheet cannot be replaced by a rename but can be written where it
// is, it is written in place, its new size reserved first.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <vector>

#include "support/ChildProcess.h"
#include "support/IcoBuilder.h"
#include "support/TempDir.h"

using namespace tilora;

namespace fs = std::filesystem;

namespace {

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

// Bind mounts made for a test (root only), taken down in reverse order.
class Mounts {
public:
    ~Mounts() {
        for (auto at = m_points.rbegin(); at != m_points.rend(); ++at) {
            ::umount2(at->c_str(), MNT_DETACH);
        }
    }
    // Shows source at target; read-only when asked. The reason when it cannot.
    std::string Bind(const std::string& source, const std::string& target, bool readOnly) {
        if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            return std::strerror(errno);
        }
        m_points.push_back(target);
        if (readOnly &&
            ::mount(nullptr, target.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            return std::strerror(errno);
        }
        return std::string();
    }

private:
    std::vector<std::string> m_points;
};

}  // namespace

// A sheet that is a mount point of its own (a file bound over it) cannot be
// renamed over (EBUSY), and a read-only folder takes no temporary file
// (EROFS), but in both the sheet itself may be written: it is, whole, and
// stays the same file; no temporary file is left. The sheet, streamed to its
// temporary file (read back from it when the rename fails) or collected, and
// the JSON report, replaced at once, go this way.
TEST(ReplaceFallback, WhereTheRenameCannotReplaceTheSheetItIsWrittenInPlace) {
    TempDir dir;
    dir.Write("icons/a.ico", SolidIco(32, 8, {255, 0, 0}));
    dir.Write("icons/b.ico", SolidIco(32, 4, {0, 0, 255}));
    struct Case {
        const char* what;
        bool readOnlyFolder;
    };
    const std::vector<Case> cases = {
        {"a sheet that is a mount point of its own", false},
        {"a writable sheet in a read-only folder", true},
    };
    for (const char* format : {"bmp4", "png"}) {
        const std::string reference = dir / (std::string("ref.") + format);
        const std::string sheet = std::string("sheet.") + format;  // named for its kind, so stderr stays empty
        ASSERT_EQ(RunCli({"--format", format, dir / "icons", reference}).exitCode, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + format);
            fs::remove_all(dir / "real");
            fs::remove_all(dir / "store");
            fs::remove_all(dir / "out");
            dir.Write("real/" + sheet, std::string());
            const std::string kept = dir.Write("store/" + sheet, std::string("the sheet of an earlier run"));
            const std::string report = dir.Write("store/report.json", std::string("an earlier report"));
            dir.Write("real/report.json", std::string());
            dir.MakeDir("out");
            Mounts mounts;
            std::string why = mounts.Bind(dir / "real", dir / "out", c.readOnlyFolder);
            if (why.empty()) {
                why = mounts.Bind(kept, dir / ("out/" + sheet), false);
            }
            if (why.empty()) {
                why = mounts.Bind(report, dir / "out/report.json", false);
            }
            if (!why.empty()) {
                GTEST_SKIP() << "cannot bind mount here: " << why;
            }
            const ino_t inode = InodeOf(kept);
            const ino_t reportInode = InodeOf(report);

            const ProcessResult r = RunCli({"--format", format, "--json=" + (dir / "out/report.json"), dir / "icons",
                                            dir / ("out/" + sheet)});
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(ReadBytes(kept), ReadBytes(reference));
            EXPECT_EQ(InodeOf(kept), inode);
            EXPECT_EQ(ReadText(report).substr(0, 1), "{");
            EXPECT_EQ(InodeOf(report), reportInode);
            const std::set<std::string> both = {"report.json", sheet};
            EXPECT_EQ(NamesIn(dir / "real"), both) << "no temporary file is left";
            EXPECT_EQ(NamesIn(dir / "store"), both);
        }
    }
}
