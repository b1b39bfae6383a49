#pragma once

#include <cstddef>
#include <string>

namespace tilora {

// What a bitmap file's name holds where each sheet's size goes.
inline constexpr char kSizePlaceholder[] = "{size}";

// The sheet file of one size. "{size}" in the bitmap file is replaced by the
// size wherever it stands; else a run of two or more sizes puts "-<size>"
// before the extension ("strip.bmp" gives "strip-16.bmp"), or at the end of
// a name without one. A run of one size writes the bitmap file as typed.
std::string SheetFileFor(const std::string& bitmapFile, int iconSize, size_t sizeCount);

}  // namespace tilora
