#pragma once

#include <map>
#include <string>
#include <utility>

#include "support/TempDir.h"

namespace tilora {

// A chain of folders of one name, each inside the one before, deeper than a
// path can name: it is made and removed through open folders, never by path.
// Remove it before the temporary folder it stands in.
class DeepChain {
public:
    explicit DeepChain(const std::string& root, std::string name = "d") : m_root(root), m_name(std::move(name)) {}
    ~DeepChain() { Remove(); }
    DeepChain(const DeepChain&) = delete;
    DeepChain& operator=(const DeepChain&) = delete;

    // Makes the chain, with an icon file (name, bytes) at each given depth.
    bool Make(int depth, const std::map<int, std::pair<std::string, Bytes>>& icons);
    // The path of the folder at depth (1: the root's own folder of the chain).
    std::string PathAt(int depth) const;
    // The first depth whose folder's path is too long for the system to open.
    int FirstTooLong() const;

private:
    void Remove();

    std::string m_root;
    std::string m_name;
};

}  // namespace tilora
