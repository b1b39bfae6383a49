#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/IcoBuilder.h"

namespace tilora {

// A full-colour sheet decoded on its own terms, to check written sheets
// against the formats rather than against the code that wrote them.
struct ColourPicture {
    int width = 0;
    int height = 0;
    uint32_t infoSize = 0;     // BMP: the info header's size
    uint16_t bitCount = 0;     // BMP: bits per pixel
    uint32_t compression = 0;  // BMP: 0 BI_RGB, 3 BI_BITFIELDS
    bool hasAlpha = false;     // BMP: an alpha mask; PNG: colour type with alpha
    std::vector<Rgba> pixels;  // top row first, straight alpha (255 where the file has none)

    Rgba At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
};

// Decodes an uncompressed 24-bit BMP, or a 32-bit one with BI_BITFIELDS
// masks (read from the header, any placement of whole bytes). False with a
// reason when the bytes are not such a file.
bool DecodeColourBmp(const Bytes& file, ColourPicture& picture, std::string& error);

// Decodes a PNG stream with libspng into 8-bit RGBA (tRNS applied).
bool DecodePngPicture(const Bytes& file, ColourPicture& picture, std::string& error);

}  // namespace tilora
