#include "sheet/ModeTile.h"

#include "sheet/AreaScale.h"
#include "sheet/RgbaTile.h"

namespace tilora {

void MakeModeTile(const ModeChoice& chosen, const std::vector<uint8_t>& rgba, int iconSize, const CColourMap& map,
                  uint8_t background, uint8_t* tile) {
    const uint8_t* pixels = rgba.data();
    std::vector<uint8_t> scaled;
    if (chosen.side != static_cast<uint32_t>(iconSize)) {
        scaled.resize(static_cast<size_t>(iconSize) * static_cast<size_t>(iconSize) * 4);
        ScaleDownArea(rgba.data(), chosen.side, scaled.data(), static_cast<uint32_t>(iconSize));
        pixels = scaled.data();
    }
    MapRgbaToTile(pixels, iconSize, map, background, tile);
}

}  // namespace tilora
