#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/IcoBuilder.h"

namespace tilora {

// A PNG file read on its own terms with zlib and an unfilter of its own, to
// check the sheet's encoder against the format rather than against itself:
// every chunk's CRC, the order of the chunks it uses (IHDR first, PLTE and
// tRNS before the first IDAT, IDAT chunks together, IEND last), the zlib
// stream whole (its checksum included) and nothing after it.
struct PngRead {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colourType = 0;
    std::vector<Rgba> palette;  // PLTE with tRNS's alpha (255 past it)
    bool hasTrns = false;
    std::vector<std::string> chunks;  // the chunk types in order
    std::vector<uint8_t> inflated;    // the rows as the stream holds them, each its filter byte first
    std::vector<Rgba> pixels;         // top row first, straight alpha
};

// Reads an 8-bit RGBA (colour type 6) or a 1-, 2-, 4- or 8-bit indexed
// (colour type 3) PNG, not interlaced. False with a reason otherwise.
bool ReadPng(const Bytes& file, PngRead& png, std::string& error);

}  // namespace tilora
