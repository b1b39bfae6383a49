#pragma once

#include <cstdint>

#include "sheet/tile/ColourMap.h"

namespace tilora {

// Alpha below this is transparent: the pixel shows the sheet's background.
constexpr uint8_t kOpaqueFrom = 128;

// Writes side x side straight RGBA pixels (top row first) into a tile as
// sheet indices, two a byte, top row first. A
// transparent pixel takes background; every other pixel's colour goes
// through the colour reduction of palette entries (ReduceColour) and takes
// the index of that sheet colour.
void MapRgbaToTile(const uint8_t* rgba, int side, const CColourMap& map, uint8_t background, uint8_t* tile);

}  // namespace tilora
