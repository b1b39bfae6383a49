#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SlowRun.h"

using namespace tilora;

namespace {

constexpr int kDepth = 5000;

// Removes every file of the folder open at fd (its sub-folders stay).
void RemoveFiles(int fd) {
    DIR* listing = ::fdopendir(::dup(fd));
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        ::unlinkat(fd, entry->d_name, 0);  // folders, "." and ".." refuse
    }
    ::closedir(listing);
}

// A chain of folders named "d", one inside the other, far deeper than a path
// can name: it is made and removed through open folders, never by path.
class DeepChain {
public:
    explicit DeepChain(const std::string& root) : m_root(root) {}
    ~DeepChain() { Remove(); }

    // Makes the chain, with an icon file at each given depth.
    bool Make(int depth, const std::map<int, std::pair<std::string, Bytes>>& icons) {
        int fd = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 1; fd >= 0 && level <= depth; ++level) {
            const int next = ::mkdirat(fd, "d", 0755) == 0 ? ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
            ::close(fd);
            fd = next;
            const auto icon = icons.find(level);
            if (fd >= 0 && icon != icons.end() && !WriteAt(fd, icon->second.first, icon->second.second)) {
                ::close(fd);
                return false;
            }
        }
        if (fd < 0) {
            return false;
        }
        ::close(fd);
        return true;
    }

private:
    static bool WriteAt(int folder, const std::string& name, const Bytes& bytes) {
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::close(fd);
        return ok;
    }

    // Down to the deepest folder, then back up through "..", emptying and
    // removing one level at a time.
    void Remove() {
        int fd = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int depth = 0;
        for (int next; fd >= 0 && (next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) >= 0; ++depth) {
            ::close(fd);
            fd = next;
        }
        for (; fd >= 0 && depth > 0; --depth) {
            RemoveFiles(fd);
            const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = parent;
            if (fd >= 0) {
                ::unlinkat(fd, "d", AT_REMOVEDIR);
            }
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }

    std::string m_root;
};

class DeepFolders : public SlowRun {};

}  // namespace

// Only what a path can name is reached: the scan goes down as far as paths
// fit, lists what it found there, and ends without harm.
TEST_F(DeepFolders, ChainDeeperThanAPathEndsAtWhatItCanReach) {
    const Bytes red = SolidIco(16, 4, {255, 0, 0});
    DeepChain chain(dir / "icons");
    ASSERT_TRUE(chain.Make(kDepth, {{1, {"d0001.ico", red}}, {1000, {"d1000.ico", red}}, {kDepth, {"d5000.ico", red}}}));
    // Each level adds "/d" to the path: level 1000 is well within reach, the
    // bottom far beyond it.
    ASSERT_LT((dir / "icons").size() + 2 * 1000 + 10, static_cast<size_t>(PATH_MAX));
    ASSERT_GT((dir / "icons").size() + 2 * kDepth, static_cast<size_t>(PATH_MAX));
    SetLayout("16", "4", "16");
    EXPECT_EQ(Run(), RunOutcome::Written);
    EXPECT_TRUE(view.told.empty());
    EXPECT_EQ(view.added, (std::vector<std::string> {Padded("d0001.ico") + "(16, 4) ", Padded("d1000.ico") + "(16, 4) "}));
    EXPECT_EQ(view.failed, std::vector<std::string> {"  "});
    EXPECT_NE(view.summary.find("found=2, checked=2, added=2, failed=0"), std::string::npos) << view.summary;
}
