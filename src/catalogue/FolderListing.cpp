/*
 * Joins paths and compares name endings on the strings alone, without asking the file system.
 */
#include "catalogue/FolderListing.h"

#include "common/Platform.h"

namespace tilora {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && IsPathSeparator(folder.back())) {
        return folder + name;
    }
    return folder + PathSeparator() + name;
}

bool MatchesExtension(const std::string& name, const std::string& extension) {
    if (name.size() < extension.size()) {
        // Without this the tail pointer would start before the name.
        return false;
    }
    const char* tail = name.c_str() + name.size() - extension.size();
    // Folds only A to Z, whatever the locale; other bytes must match exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < extension.size(); ++i) {
        if (lower(tail[i]) != lower(extension[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace tilora
