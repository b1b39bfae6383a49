#include "catalogue/FolderListing.h"

#include "common/Platform.h"

namespace tilora {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && IsPathSeparator(folder.back())) {
        return folder + name;
    }
    return folder + PathSeparator() + name;
}

bool MatchesIconPattern(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    const char* tail = name.c_str() + name.size() - 4;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return tail[0] == '.' && lower(tail[1]) == 'i' && lower(tail[2]) == 'c' && lower(tail[3]) == 'o';
}

}  // namespace tilora
