#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tilora {

// The names of the cells of a map, one per cell in the order given, by the
// rule the index header and the stylesheet share: a cell keeps its plain name
// (after its file's name) when no other cell's plain name is the same and the
// name is not reserved; the others, in cell order, take their qualified name
// (after the folders below the icon folder as well), then that name, the
// separator and a number from 2 up, until it is neither taken nor reserved.
// A cell's path below the icon folder (or a map's own path) as the names
// are made of it: the file's name without its extension, and the folders
// before it ('/' or the platform's separator between them).
void SplitCellPath(const std::string& path, std::string& folders, std::string& stem);

std::vector<std::string> UniqueNames(const std::vector<std::string>& plain, const std::vector<std::string>& qualified,
                                     const std::function<bool(const std::string&)>& reserved,
                                     const std::string& separator);

}  // namespace tilora
