#include "catalogue/FolderListing.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace tilora {

std::vector<FolderEntry> ListFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return entries;
    }
    // Read the whole listing and close the folder before anyone recurses, so a
    // deep tree never holds one open folder per level.
    while (const dirent* ent = ::readdir(dir)) {
        const std::string name = ent->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        FolderEntry entry {name, JoinPath(folder, name), false};
        // The entry's own type spares a stat per file; links and file
        // systems that give no type are looked up.
        if (ent->d_type == DT_DIR) {
            entry.isFolder = true;
        } else if (ent->d_type == DT_LNK || ent->d_type == DT_UNKNOWN) {
            struct stat st {};
            entry.isFolder = ::stat(entry.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

int FolderListingError(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return errno != 0 ? errno : EIO;
    }
    errno = 0;
    // A folder that opens may still refuse its listing.
    const int error = ::readdir(dir) == nullptr ? errno : 0;
    ::closedir(dir);
    return error;
}

std::optional<FolderIdentity> IdentifyFolder(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return FolderIdentity {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace tilora
