#pragma once

#include <string>

namespace tilora {

// How a map names the sheet it goes with: the sheet's path as seen from the
// map's own folder ("strip.png", "../img/strip.png"), folders joined with '/'
// (which browsers, game engines and resource compilers all read). Both paths
// are taken from the present folder when relative and compared by their
// spelling, "." and ".." worked out; a sheet on another root (another drive)
// is given whole.
std::string PathFromMapTo(const std::string& mapFile, const std::string& target);

// The path with the platform's separators turned into '/'.
std::string WithSlashes(const std::string& path);

}  // namespace tilora
