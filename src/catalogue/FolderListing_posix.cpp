#include "catalogue/FolderListing.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace tilora {

namespace {

void SetError(int* error, int value) {
    if (error != nullptr) {
        *error = value;
    }
}

}  // namespace

std::vector<FolderEntry> ListFolder(const std::string& folder, int* error) {
    std::vector<FolderEntry> entries;
    SetError(error, 0);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        SetError(error, errno != 0 ? errno : EIO);
        return entries;
    }
    // Read the whole listing and close the folder before anyone recurses, so a
    // deep tree never holds one open folder per level.
    errno = 0;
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
        errno = 0;
    }
    // A listing that breaks off keeps what it gave, and says it was cut short.
    if (errno != 0) {
        SetError(error, errno);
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

std::optional<FolderIdentity> IdentifyFolder(const std::string& folder, int* error) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        SetError(error, errno);
        return std::nullopt;
    }
    SetError(error, 0);
    return FolderIdentity {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace tilora
