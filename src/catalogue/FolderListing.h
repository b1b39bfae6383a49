#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tilora {

// One entry of a folder as the scan needs it.
struct FolderEntry {
    std::string name;
    std::string path;   // the folder, the separator, the name
    bool isFolder;      // a folder, or a link to one
};

// The entries of one folder except "." and "..", in byte order of their names
// so that a scan gives the same result on every file system and platform.
// Empty when the folder cannot be read; error, when given, then says why (the
// C library's error number; 0 when it was read). (Each platform has its own
// FolderListing_<platform>.cpp.)
std::vector<FolderEntry> ListFolder(const std::string& folder, int* error = nullptr);

// Why a folder cannot be listed, as the C library's error number; 0 when it
// can (it may still be empty).
int FolderListingError(const std::string& folder);

// What tells one folder from another however it is reached (links,
// junctions, other names): device and inode, or volume and file index.
struct FolderIdentity {
    uint64_t volume = 0;
    uint64_t index = 0;
    auto operator<=>(const FolderIdentity&) const = default;
};
// None when the folder cannot be looked up; error, when given, then says why.
std::optional<FolderIdentity> IdentifyFolder(const std::string& folder, int* error = nullptr);

// The folder joined with a name by the platform's separator, without
// doubling a separator the folder ends in.
std::string JoinPath(const std::string& folder, const std::string& name);

// True when the name ends in the extension (".png") in any ASCII letter
// case, as "*.png" matches.
bool MatchesExtension(const std::string& name, const std::string& extension);
// True when the name ends in ".ico" in any letter case, as "*.ico" matches.
inline bool MatchesIconPattern(const std::string& name) { return MatchesExtension(name, ".ico"); }

}  // namespace tilora
