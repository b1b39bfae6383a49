#include "common/Platform.h"

namespace tilora {

std::string FolderOfPath(const std::string& path) {
    for (size_t i = path.size(); i > 0; --i) {
        if (IsPathSeparator(path[i - 1])) {
            return path.substr(0, i - 1);
        }
    }
    return std::string();
}

}  // namespace tilora
