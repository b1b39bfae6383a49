#include "common/TemporaryFiles.h"

#include <algorithm>

namespace tilora {

namespace {

constexpr char kMarker[] = ".tilora-tmp-";
// What is left of 255 bytes for the leading dot, the marker and the random part.
constexpr size_t kNameRoom = 255 - 1 - (sizeof kMarker - 1) - kRandomLength;

// "." + the target's name, cut to room without splitting a UTF-8 character,
// + the marker.
std::string Start(const std::string& targetName) {
    size_t keep = std::min(targetName.size(), kNameRoom);
    while (keep > 0 && keep < targetName.size() && (static_cast<unsigned char>(targetName[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    return "." + targetName.substr(0, keep) + kMarker;
}

}  // namespace

std::string TemporaryFileName(const std::string& targetName, const std::string& random) {
    return Start(targetName) + random;
}

bool IsTemporaryFileOf(const std::string& entry, const std::string& targetName) {
    const std::string start = Start(targetName);
    if (entry.size() != start.size() + kRandomLength || entry.compare(0, start.size(), start) != 0) {
        return false;
    }
    for (size_t i = start.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

}  // namespace tilora
