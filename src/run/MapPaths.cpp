/*
 * Works out how one file is named from the folder of another, going by the spelling of the paths
 * and the current folder. PathFromMapTo makes both paths absolute, has Split reduce each to a root
 * and a list of parts, and compares the lists from the front. What is left on the map's side
 * becomes "../", and what is left on the target's side is appended.
 */
#include "run/MapPaths.h"

#include <vector>

#include "common/Platform.h"

namespace tilora {

namespace {

// Folds A-Z alone; other bytes must match exactly. It serves the roots, so C: and c: are one
// drive, while folders are compared with their case.
bool SameAsciiBlind(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// A path split into its root ("/", "C:/", "//server/share/") and its folders
// and name, "." dropped and ".." taking back the one before it.
struct SplitPath {
    std::string root;
    std::vector<std::string> parts;
};

SplitPath Split(const std::string& absolute) {
    const std::string path = WithSlashes(absolute);
    SplitPath split;
    size_t at = 0;
    if (path.size() >= 2 && path[0] == '/' && path[1] == '/') {
        // A network path's server and share are its root.
        size_t end = path.find('/', 2);
        // The second search finds the end of the share: in "//server/share/a" the first stops at
        // 8, this one at 14. Without a share the whole path is the root.
        end = end == std::string::npos ? path.size() : path.find('/', end + 1);
        at = end == std::string::npos ? path.size() : end;
    } else if (path.size() >= 2 && path[1] == ':') {
        at = 2;
    }
    // at stays on the slash after the root; the loop reads an empty part there and drops it.
    split.root = path.substr(0, at) + "/";
    while (at < path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string part = path.substr(at, end - at);
        if (part == "..") {
            // A ".." with nothing before it is dropped, so a path cannot climb above its root.
            if (!split.parts.empty()) {
                split.parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            split.parts.push_back(part);
        }
        at = end + 1;
    }
    return split;
}

std::string Absolute(const std::string& path) {
    if (IsAbsolutePath(path)) {
        return path;
    }
    return CurrentFolder() + "/" + path;
}

}  // namespace

std::string WithSlashes(const std::string& path) {
    std::string out = path;
    for (char& c : out) {
        c = IsPathSeparator(c) ? '/' : c;
    }
    return out;
}

std::string PathFromMapTo(const std::string& mapFile, const std::string& target) {
    SplitPath from = Split(Absolute(mapFile));
    const SplitPath to = Split(Absolute(target));
    if (!SameAsciiBlind(from.root, to.root)) {
        return WithSlashes(target);
    }
    if (!from.parts.empty()) {
        from.parts.pop_back();  // the map's own name
    }
    size_t same = 0;
    // The target's last part is never counted as shared, so its file name stays in the result even
    // when a folder of the map has the same name. From /out/maps/a.css to /out/img/strip.png one
    // part is shared, which gives "../img/strip.png".
    while (same < from.parts.size() && same + 1 < to.parts.size() && from.parts[same] == to.parts[same]) {
        ++same;
    }
    std::string relative;
    for (size_t i = same; i < from.parts.size(); ++i) {
        relative += "../";
    }
    for (size_t i = same; i < to.parts.size(); ++i) {
        relative += to.parts[i] + (i + 1 < to.parts.size() ? "/" : "");
    }
    return relative;
}

}  // namespace tilora
