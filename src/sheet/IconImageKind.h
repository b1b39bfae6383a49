#pragma once

#include <cstdint>
#include <span>

#include "catalogue/IconFileInfo.h"

namespace tilora {

// What one image of an icon file says it is, read from its header alone: the
// bitmap info header, or a PNG stream's IHDR. Only once the image's first 40
// bytes are known to lie within the file (ico::FirstImageHeaderPastEnd).
struct IconImageKind {
    ImageFormat format = ImageFormat::Bmp;
    int64_t width = 0;           // BMP: the header's width (signed); PNG: IHDR width
    int64_t height = 0;          // BMP: the header's height, colour rows plus mask rows; PNG: IHDR height
    uint32_t bitsPerPixel = 0;   // BMP: the bit count; PNG: bit depth x channels
    uint32_t compression = 0;    // BMP only: 0 none

    // The pair the lists show: (width, bits).
    uint16_t ListedWidth() const { return static_cast<uint16_t>(width); }
    uint16_t ListedBits() const { return static_cast<uint16_t>(bitsPerPixel); }
    // The side of a square picture, as the header gives it; 0 when not square.
    int64_t SquareSide() const;
};

IconImageKind DescribeImage(std::span<const uint8_t> file, uint32_t i);

}  // namespace tilora
