#include "run/SheetNames.h"

#include "common/Platform.h"

namespace tilora {

std::string SheetFileFor(const std::string& bitmapFile, int iconSize, size_t sizeCount) {
    static const std::string kPlaceholder = kSizePlaceholder;
    const std::string size = std::to_string(iconSize);
    if (bitmapFile.find(kPlaceholder) != std::string::npos) {
        std::string name = bitmapFile;
        for (size_t at = name.find(kPlaceholder); at != std::string::npos;
             at = name.find(kPlaceholder, at + size.size())) {
            name.replace(at, kPlaceholder.size(), size);
        }
        return name;
    }
    if (sizeCount < 2) {
        return bitmapFile;
    }
    // The extension is the last dot's of the file's own name, not of a folder,
    // and a leading dot ("/tmp/.sheet") starts a name, not an extension.
    size_t nameStart = 0;
    for (size_t i = 0; i < bitmapFile.size(); ++i) {
        if (IsPathSeparator(bitmapFile[i])) {
            nameStart = i + 1;
        }
    }
    const size_t dot = bitmapFile.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    const size_t at = hasExtension ? dot : bitmapFile.size();
    return bitmapFile.substr(0, at) + "-" + size + bitmapFile.substr(at);
}

}  // namespace tilora
