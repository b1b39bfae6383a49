#include "catalogue/FolderListing.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace tilora {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

bool MatchesIconPattern(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    const char* tail = name.c_str() + name.size() - 4;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return tail[0] == '.' && lower(tail[1]) == 'i' && lower(tail[2]) == 'c' && lower(tail[3]) == 'o';
}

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

}  // namespace tilora
