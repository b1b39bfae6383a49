#pragma once

#include <cstddef>
#include <cstdint>

namespace tilora {

// The PNG file of a sheet. Chunks are big-endian, each length, type, data,
// CRC-32 (zlib's).
//
//   chunk  field
//   (8)    signature 89 50 4E 47 0D 0A 1A 0A
//   IHDR   width, height; then either
//            bit depth 8, colour type 6 (RGBA), when the sheet has more than
//            256 distinct RGBA values, or
//            bit depth 1, 2, 4 or 8 (the fewest that hold the values), colour
//            type 3 (indexed);
//          compression 0; filter method 0; interlace 0 (none)
//   sRGB   rendering intent 0, perceptual
//   PLTE   (indexed) red, green, blue of each value: those with alpha first,
//          each group in the order the rows first show it
//   tRNS   (indexed, when any value has alpha) the alpha of those first entries
//   IDAT   one zlib stream over the rows, top row first, each its filter byte
//          and its pixels (RGBA: red, green, blue, straight alpha; indexed:
//          the leftmost pixel in the highest bits); RGBA rows take the filter
//          whose bytes sum to the least absolute value, indexed rows none.
//          Deflated by zlib in bands of whole cell rows of about 512 KiB, one
//          IDAT chunk a band (sheet/encode/DeflateBands.h): each band for runs alone
//          (Z_RLE), and again at level 6 when that shrank it under a quarter
//   IEND
namespace pngsheet {

constexpr uint32_t kPixelBytes = 4;
constexpr uint8_t kRenderingIntent = 0;

// The bits an index takes for that many palette entries.
constexpr uint8_t IndexBits(size_t colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

}  // namespace pngsheet

}  // namespace tilora
