#include <cerrno>
#include <set>
#include <utility>

#include "catalogue/FolderListing.h"
#include "catalogue/IconFileList.h"

namespace tilora {

namespace {

struct Scan {
    CIconFileList& catalogue;
    bool subFolders;
    const std::vector<ScanPattern>& patterns;
    std::set<FolderIdentity> seen;
    std::vector<SkippedFolder> skipped;
};

void ScanFolder(const std::string& folder, Scan& scan, bool top) {
    int error = 0;
    const std::vector<FolderEntry> entries = ListFolder(folder, &error);
    // The icon folder itself the run reports on its own ("No icon file"); a
    // sub-folder gone since it was listed is no loss.
    if (error != 0 && error != ENOENT && !top) {
        scan.skipped.push_back({folder, error});
    }
    for (const FolderEntry& entry : entries) {
        for (const ScanPattern& pattern : scan.patterns) {
            if (MatchesExtension(entry.name, pattern.extension)) {
                scan.catalogue.InsertFile(entry.path, entry.name, pattern.source);
                break;
            }
        }
    }
    if (!scan.subFolders) {
        return;
    }
    for (const FolderEntry& entry : entries) {
        if (!entry.isFolder) {
            continue;
        }
        const std::optional<FolderIdentity> identity = IdentifyFolder(entry.path, &error);
        if (!identity) {
            // Gone since it was listed is no loss; anything else (a path too
            // long to name, no right to look in) leaves it unsearched.
            if (error != ENOENT) {
                scan.skipped.push_back({entry.path, error});
            }
            continue;
        }
        if (!scan.seen.insert(*identity).second) {
            continue;  // already searched through another link
        }
        ScanFolder(entry.path, scan, false);
    }
}

}  // namespace

std::vector<SkippedFolder> ScanIconFolder(const std::string& folder, CIconFileList& catalogue, int includeSubFolders,
                                          const std::vector<ScanPattern>& patterns) {
    Scan scan {catalogue, includeSubFolders != 0, patterns, {}, {}};
    if (const std::optional<FolderIdentity> identity = IdentifyFolder(folder)) {
        scan.seen.insert(*identity);
    }
    ScanFolder(folder, scan, true);
    return std::move(scan.skipped);
}

}  // namespace tilora
