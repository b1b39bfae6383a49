/*
 * Makes and removes a chain of nested folders by stepping from one open folder to the next, so no
 * call needs a path longer than the root's. Make walks down creating folders and icon files;
 * Remove walks down whatever is there and clears it on the way back up. Each step closes the
 * folder it leaves, so depth does not use up file descriptors. PathAt and FirstTooLong only build
 * strings.
 */
#include "support/DeepChain.h"

#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tilora {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

bool WriteAt(int folder, const std::string& name, const Bytes& bytes) {
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    return ok;
}

// Removes every file of the folder open at fd (its sub-folders stay).
void RemoveFiles(int fd) {
    // closedir closes the descriptor it was given, so it gets a duplicate and fd stays open for
    // the caller.
    DIR* listing = ::fdopendir(::dup(fd));
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        ::unlinkat(fd, entry->d_name, 0);  // folders, "." and ".." refuse
    }
    ::closedir(listing);
}

}  // namespace

bool DeepChain::Make(int depth, const std::map<int, std::pair<std::string, Bytes>>& icons) {
    int fd = ::open(m_root.c_str(), kFolderFlags);
    for (int level = 1; fd >= 0 && level <= depth; ++level) {
        // A folder that already exists counts as failure. Levels made before a failure stay until
        // Remove.
        const int next = ::mkdirat(fd, m_name.c_str(), 0755) == 0 ? ::openat(fd, m_name.c_str(), kFolderFlags) : -1;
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

std::string DeepChain::PathAt(int depth) const {
    std::string path = m_root;
    for (int level = 1; level <= depth; ++level) {
        path += "/" + m_name;
    }
    return path;
}

int DeepChain::FirstTooLong() const {
    int depth = 1;
    // A path and its ending NUL must fit in PATH_MAX bytes.
    while (PathAt(depth).size() < static_cast<size_t>(PATH_MAX)) {
        ++depth;
    }
    return depth;
}

// Down to the deepest folder, then back up through "..", emptying and
// removing one level at a time.
void DeepChain::Remove() {
    int fd = ::open(m_root.c_str(), kFolderFlags);
    int depth = 0;
    for (int next; fd >= 0 && (next = ::openat(fd, m_name.c_str(), kFolderFlags)) >= 0; ++depth) {
        ::close(fd);
        fd = next;
    }
    // Counting down the levels entered stops the climb at the root, whose own files are left
    // alone.
    for (; fd >= 0 && depth > 0; --depth) {
        RemoveFiles(fd);
        // The parent must be opened before fd is closed, as fd is the only way to reach it.
        const int parent = ::openat(fd, "..", kFolderFlags);
        ::close(fd);
        fd = parent;
        if (fd >= 0) {
            ::unlinkat(fd, m_name.c_str(), AT_REMOVEDIR);
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

}  // namespace tilora
