#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "catalogue/IconFileInfo.h"
#include "sheet/IconReason.h"

namespace tilora {

// Turns BMP image i of an icon file (an uncompressed 1-, 4-, 8-, 24- or
// 32-bit square image, as entry describes it) into straight RGBA pixels, top
// row first, side x side, in rgba. Transparency: the AND mask for 1 to 24
// bits; the alpha channel at 32 bits, or the mask when every alpha byte is 0.
// It checks its own bounds, whatever its caller checked: a side over
// png::kLargestSide is ImageTooLarge (so no size product can wrap), a header
// past the file ImageHeaderPastEnd, and palette, pixels or mask that do not
// lie within the file ImageDataPastEnd; nothing outside file is read.
IconReason DecodeBmpImage(std::span<const uint8_t> file, uint32_t i, const IconEntryInfo& entry,
                          std::vector<uint8_t>& rgba);

// Whether the modes can take a BMP image of that bit count.
inline bool IsModeBmpDepth(uint32_t bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
}

}  // namespace tilora
