#pragma once

#include <cstdint>

namespace tilora {

// The PNG file of a sheet. Chunks are big-endian, each length, type, data,
// CRC-32.
//
//   chunk  field
//   (8)    signature 89 50 4E 47 0D 0A 1A 0A
//   IHDR   width, height; bit depth 8; colour type 6 (RGBA); compression 0;
//          filter method 0; interlace 0 (none)
//   sRGB   rendering intent 0, perceptual
//   IDAT   the rows, top row first, four bytes a pixel (red, green, blue,
//          straight alpha), each after its filter byte, deflated at zlib level 1
//          and memory level 9 (filter Up on every row): speed before size
//   IEND
namespace pngsheet {

constexpr uint32_t kPixelBytes = 4;

}  // namespace pngsheet

}  // namespace tilora
