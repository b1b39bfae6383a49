/*
 * Splits a cell's path into its folders and its file's stem, and turns the cells' plain names into
 * distinct ones. UniqueNames goes over the cells twice: first it settles the plain names that are
 * free of clashes, then it works out the rest around them. That order keeps an earlier cell's
 * qualified name from taking a plain name a later cell has a right to.
 */
#include "run/UniqueNames.h"

#include <map>
#include <set>

#include "common/Platform.h"

namespace tilora {

void SplitCellPath(const std::string& path, std::string& folders, std::string& stem) {
    size_t nameStart = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsPathSeparator(path[i])) {
            nameStart = i + 1;
        }
    }
    // The folders keep their closing separator: "a/b/save.png" gives "a/b/" and "save". A path
    // without a separator gives empty folders.
    folders = path.substr(0, nameStart);
    stem = path.substr(nameStart);
    // Only the last extension goes, so "a.b.png" gives "a.b"; a dot in first place is no
    // extension, so ".png" stays whole.
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        stem.resize(dot);
    }
}

std::vector<std::string> UniqueNames(const std::vector<std::string>& plain, const std::vector<std::string>& qualified,
                                     const std::function<bool(const std::string&)>& reserved,
                                     const std::string& separator) {
    std::vector<std::string> names = plain;
    std::map<std::string, int> uses;
    for (const std::string& name : names) {
        ++uses[name];
    }
    std::set<std::string> taken;
    std::vector<bool> settled(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        settled[i] = uses[names[i]] == 1 && !reserved(names[i]);
        if (settled[i]) {
            taken.insert(names[i]);
        }
    }
    // Each qualified name goes on from the number it last reached, as every
    // one below it is taken already, so names that collide by the thousand
    // cost no more than others.
    std::map<std::string, int> nextNumber;
    for (size_t i = 0; i < names.size(); ++i) {
        if (settled[i]) {
            continue;
        }
        std::string name = qualified[i];
        if (taken.count(name) != 0 || reserved(name)) {
            int& n = nextNumber.try_emplace(qualified[i], 2).first->second;
            for (name = qualified[i] + separator + std::to_string(n); taken.count(name) != 0 || reserved(name);
                 name = qualified[i] + separator + std::to_string(n)) {
                ++n;
            }
        }
        names[i] = name;
        taken.insert(name);
    }
    return names;
}

}  // namespace tilora
