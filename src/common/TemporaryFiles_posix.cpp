/*
 * Clears leftovers out of the target's folder in two passes: matching names are collected first,
 * then each is examined and removed relative to the same open folder descriptor, so a folder
 * renamed meanwhile cannot shift the work elsewhere.
 */
#include "common/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace tilora {

void RemoveStaleTemporaries(const std::string& target) {
    const size_t slash = target.rfind('/');
    // A bare a.txt gives the folder ".", and /a.txt, with its slash at index 0, gives "/", where
    // cutting at the slash would leave an empty path.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        return;
    }
    // Listed whole first: removing entries while the listing is read may
    // skip others.
    std::vector<std::string> found;
    // closedir also closes the descriptor under the listing, so the listing gets a duplicate and
    // folderFd stays open for fstatat and unlinkat.
    const int listingFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    DIR* listing = listingFd >= 0 ? ::fdopendir(listingFd) : nullptr;
    if (listing == nullptr && listingFd >= 0) {
        ::close(listingFd);
    }
    while (listing != nullptr) {
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) {
            ::closedir(listing);
            break;
        }
        if (IsTemporaryFileOf(entry->d_name, name)) {
            found.emplace_back(entry->d_name);
        }
    }
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    for (const std::string& entry : found) {
        // The entry itself, never what a link of that name leads to.
        struct stat st {};
        if (::fstatat(folderFd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid() && now.tv_sec - st.st_mtim.tv_sec > kStaleSeconds) {
            (void)::unlinkat(folderFd, entry.c_str(), 0);
        }
    }
    ::close(folderFd);
}

}  // namespace tilora
