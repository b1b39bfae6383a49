#pragma once

#include <string>
#include <vector>

#include "catalogue/IconFileInfo.h"
#include "common/PtrArray.h"

namespace tilora {

// The catalogue: every icon file of a run, kept sorted by lower-cased name as
// files are inserted. Records with equal names keep the order the bisection
// gives them, which decides where same-named files from several folders land.
class CIconFileList : public CPtrArray<CIconFileInfo> {
public:
    CIconFileList() = default;
    ~CIconFileList() override;

    // source: the record's m_source.
    void InsertFile(const std::string& path, const std::string& name, uint8_t source = 0);
    int FindInsertIndex(int low, int high, const char* name) const;
    void DeleteAll();
};

// A sub-folder the scan could not search, and why (the C library's error
// number: no right to list it, a path too long to name, ...).
struct SkippedFolder {
    std::string path;
    int error;
};

// A kind of file the scan takes: its extension (".ico", matched in any
// letter case) and the source its records go to (CIconFileInfo::m_source).
struct ScanPattern {
    std::string extension;
    uint8_t source;
};

// Fills the catalogue with every file whose name ends in one of the
// patterns' extensions (any letter case; by default "*.ico" alone) in the
// folder and, when asked, in all its sub-folders, depth first, all in the one
// sorted order. Each real folder is searched once per scan, so folder links
// cannot send it round in circles. Gives the sub-folders it could not search,
// in the order it met them; the folder itself is never among them.
std::vector<SkippedFolder> ScanIconFolder(const std::string& folder, CIconFileList& catalogue, int includeSubFolders,
                                          const std::vector<ScanPattern>& patterns = {{".ico", 0}});

}  // namespace tilora
