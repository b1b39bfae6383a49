/*
 * Cuts paths at separators but never inside the root, whose length the platform's RootLength
 * gives.
 */
#include "AppPlatform.h"

#include "common/Platform.h"

namespace app_platform {

std::string FolderOfFile(const std::string& path) {
    const size_t root = RootLength(path);
    size_t cut = path.size();
    while (cut > root && !tilora::IsPathSeparator(path[cut - 1])) {
        --cut;
    }
    // No separator beyond the root: "/x.ico" stops at cut 1 and gives "/", "x.ico" gives "".
    if (cut <= root) {
        return path.substr(0, root);
    }
    return path.substr(0, cut - 1);
}

std::string TrimSeparators(const std::string& folder) {
    const size_t root = RootLength(folder);
    size_t end = folder.size();
    while (end > root && end > 1 && tilora::IsPathSeparator(folder[end - 1])) {
        --end;
    }
    return folder.substr(0, end);
}

}  // namespace app_platform
