#include "common/Platform.h"

#include <utility>

#include "common/FileReplace.h"

namespace tilora {

std::string FolderOfPath(const std::string& path) {
    for (size_t i = path.size(); i > 0; --i) {
        if (IsPathSeparator(path[i - 1])) {
            return path.substr(0, i - 1);
        }
    }
    return std::string();
}

std::optional<FileIdentity> IdentifyPath(const std::string& typed) {
    if (std::optional<FileIdentity> file = IdentifyFile(typed)) {
        return file;
    }
    // Nothing there: the name a write would make, which for a link that leads
    // nowhere is the name it leads to.
    std::string path;
    if (ReplacedPath(typed, path) != 0) {
        path = typed;
    }
    size_t cut = path.size();
    while (cut > 0 && !IsPathSeparator(path[cut - 1])) {
        --cut;
    }
    std::string name = path.substr(cut);
    if (name.empty() || name == "." || name == "..") {
        return std::nullopt;
    }
    // The folder keeps its last separator, so that "/q" looks at the root.
    std::optional<FileIdentity> folder = IdentifyFile(cut == 0 ? std::string(".") : path.substr(0, cut));
    if (!folder) {
        return std::nullopt;
    }
    folder->name = std::move(name);
    return folder;
}

}  // namespace tilora
