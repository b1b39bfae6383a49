#pragma once

#include <string>
#include <vector>

namespace tilora {

// One entry of a folder as the scan needs it.
struct FolderEntry {
    std::string name;
    std::string path;   // the folder, '/', the name
    bool isFolder;      // a folder, or a link to one
};

// The entries of one folder except "." and "..", in byte order of their names
// so that a scan gives the same result on every file system. Empty when the
// folder cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& folder);

// The folder joined with a name, without doubling a trailing '/'.
std::string JoinPath(const std::string& folder, const std::string& name);

// True when the name ends in ".ico" in any letter case, as "*.ico" matches.
bool MatchesIconPattern(const std::string& name);

}  // namespace tilora
