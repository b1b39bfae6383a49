#include <set>
#include <utility>

#include "catalogue/FolderListing.h"
#include "catalogue/IconFileList.h"

namespace tilora {

namespace {

void ScanFolder(const std::string& folder, CIconFileList& catalogue, bool subFolders, std::set<FolderIdentity>& seen) {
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
        const std::optional<FolderIdentity> identity = IdentifyFolder(entry.path);
        if (!identity || !seen.insert(*identity).second) {
            continue;  // gone, or already searched through another link
        }
        ScanFolder(entry.path, catalogue, subFolders, seen);
    }
}

}  // namespace

void ScanIconFolder(const std::string& folder, CIconFileList& catalogue, int includeSubFolders) {
    std::set<FolderIdentity> seen;
    if (const std::optional<FolderIdentity> identity = IdentifyFolder(folder)) {
        seen.insert(*identity);
    }
    ScanFolder(folder, catalogue, includeSubFolders != 0, seen);
}

}  // namespace tilora
