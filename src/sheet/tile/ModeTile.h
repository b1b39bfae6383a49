#pragma once

#include <cstdint>
#include <vector>

#include "sheet/tile/ColourMap.h"
#include "sheet/ImageModes.h"
#include "sheet/SheetGeometry.h"
#include "sheet/tile/ChosenImage.h"

namespace tilora {

// The sheet tile of an image the modes took off the default path: rgba holds
// its chosen.side x chosen.side straight RGBA pixels, top row first, as
// ChooseModeImage left them. A larger image is scaled down to iconSize, then
// every pixel is mapped onto the sheet's colours (MapRgbaToTile). tile takes
// iconSize rows of iconSize / 2 bytes, as a canvas tile does.
void MakeModeTile(const ChosenIconImage& chosen, const std::vector<uint8_t>& rgba, int iconSize, const CColourMap& map,
                  uint8_t background, uint8_t* tile);

// The same for a format that keeps colour: the pixels keep their colours
// and alpha and become tile pixels of the format's kind (TileKind), those
// composited over a background (0xRRGGBB) opaque.
void MakeColourTile(const ChosenIconImage& chosen, const std::vector<uint8_t>& rgba, int iconSize, TileKind kind,
                    uint32_t background, uint8_t* tile);

// An image the modes took as the run's tile: the format's own pixels where
// it keeps colour (MakeColourTile), else mapped onto the sheet's palette
// (MakeModeTile), whose first white is the background.
void MakeImageTile(const ChosenIconImage& chosen, const std::vector<uint8_t>& rgba, int iconSize,
                   const ImageModes& modes, const uint8_t* sheetPalette, uint8_t* tile);

}  // namespace tilora
