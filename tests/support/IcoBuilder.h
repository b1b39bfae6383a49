#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tilora {

// Builds Windows icon files from readable tables, for fixtures and fuzz seeds.
//
//   IcoFile ico;
//   ico.images.push_back(SolidImage(32, 8, {255, 0, 0}));   // a red 32-px, 8-bit image
//   Bytes bytes = BuildIco(ico);
//
// Damaged variants start from good bytes and patch them (see the offsets below).

using Rgb = std::array<uint8_t, 3>;  // red, green, blue
using Rgba = std::array<uint8_t, 4>; // red, green, blue, alpha

struct IcoImage {
    int32_t width = 32;           // the bitmap header's width, all 32 bits
    uint16_t bitCount = 8;        // bits per pixel
    std::vector<Rgb> palette;     // first entries of the 2^bits palette; the rest black
    std::vector<uint8_t> pixels;  // one palette index per pixel, bottom row first; empty: all 0
    std::vector<uint8_t> mask;    // 1 = transparent, per pixel like pixels; empty: all opaque
    std::vector<Rgba> colours;    // 24 and 32 bits: one colour per pixel, bottom row first (alpha
                                  // stored at 32 bits only); empty: all 0
    std::optional<int32_t> height;  // the header's height when it should not be twice the width
    uint32_t compression = 0;     // the header's compression field
    std::optional<Bytes> raw;     // stored as is instead of a bitmap (e.g. a PNG stream)
    // Size of the pixel rows: width x width pixels for 4/8 bits (no padding
    // at multiples of 16), rows padded to 4 bytes for other depths.
};

struct IcoFile {
    uint16_t type = 1;                       // 1 icon, 2 cursor
    std::optional<uint16_t> countOverride;   // the header's image count, when it should lie
    std::vector<IcoImage> images;
};

// Offsets into a built file, for patching.
constexpr size_t IcoEntryOffset(size_t i) { return 6 + 16 * i; }
constexpr size_t kIcoEntrySizeField = 8;    // within an entry
constexpr size_t kIcoEntryOffsetField = 12; // within an entry

Bytes BuildIco(const IcoFile& ico);
// The image bytes of one entry as BuildIco lays them out.
Bytes BuildIcoImage(const IcoImage& image);

// An image of one colour, opaque, for a 4- or 8-bit depth.
IcoImage SolidImage(int32_t width, uint16_t bitCount, Rgb colour);
// A file of one solid image.
Bytes SolidIco(int32_t width, uint16_t bitCount, Rgb colour);

// The bytes that start every PNG stream, followed by an IHDR chunk of a 32 x 32 image.
Bytes PngStream();

// A real PNG stream (8-bit RGBA, made by libspng's encoder) of side x side
// pixels, top row first as PNG stores them.
Bytes PngBytes(int side, const std::vector<Rgba>& topRowFirst);
// The same for a width x height picture (a PNG file need not be square).
Bytes PngBytes(int width, int height, const std::vector<Rgba>& topRowFirst);
// An icon image holding that PNG stream; its directory entry says side and 32 bits.
IcoImage PngImage(int side, const std::vector<Rgba>& topRowFirst);
// A 24- or 32-bit image of one colour; mask as in IcoImage.
IcoImage TrueColourImage(int32_t width, uint16_t bitCount, Rgba colour);

void PatchU16(Bytes& bytes, size_t offset, uint16_t value);
void PatchU32(Bytes& bytes, size_t offset, uint32_t value);
uint32_t GetU32(const Bytes& bytes, size_t offset);

}  // namespace tilora
