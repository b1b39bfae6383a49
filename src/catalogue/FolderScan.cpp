#include <set>
#include <sys/stat.h>
#include <utility>

#include "catalogue/FolderListing.h"
#include "catalogue/IconFileList.h"

namespace tilora {

namespace {

using FolderId = std::pair<dev_t, ino_t>;

void ScanFolder(const std::string& folder, CIconFileList& catalogue, bool subFolders, std::set<FolderId>& seen) {
    const std::vector<FolderEntry> entries = ListFolder(folder);
    for (const FolderEntry& entry : entries) {
        if (MatchesIconPattern(entry.name)) {
            catalogue.InsertFile(entry.path, entry.name);
        }
    }
    if (!subFolders) {
        return;
    }
    for (const FolderEntry& entry : entries) {
        if (!entry.isFolder) {
            continue;
        }
        struct stat st {};
        if (::stat(entry.path.c_str(), &st) != 0 || !seen.insert({st.st_dev, st.st_ino}).second) {
            continue;  // gone, or already searched through another link
        }
        ScanFolder(entry.path, catalogue, subFolders, seen);
    }
}

}  // namespace

void ScanIconFolder(const std::string& folder, CIconFileList& catalogue, int includeSubFolders) {
    std::set<FolderId> seen;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        seen.insert({st.st_dev, st.st_ino});
    }
    ScanFolder(folder, catalogue, includeSubFolders != 0, seen);
}

}  // namespace tilora
