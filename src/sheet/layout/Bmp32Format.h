#pragma once

#include <cstdint>

namespace tilora {

// The BMP file of a 32-bit sheet with straight (not premultiplied) alpha, in
// the form image editors, browsers and LoadImage read alpha from. All fields
// are little-endian.
//
//   offset  bytes  field
//   0       2      "BM"
//   2       4      file size
//   6       4      reserved, 0
//   10      4      offset of the pixel rows: 138
//   14      124    BITMAPV5HEADER
//                    +0   header size: 124
//                    +4   width in pixels
//                    +8   height in pixels (positive: bottom row first)
//                    +12  planes: 1
//                    +14  bits per pixel: 32
//                    +16  compression: 3, BI_BITFIELDS
//                    +20  bytes of pixel rows
//                    +24  horizontal and vertical resolution, colours used, colours important: 0
//                    +40  red mask 0x00FF0000, +44 green 0x0000FF00, +48 blue 0x000000FF,
//                    +52  alpha mask 0xFF000000
//                    +56  colour space: 'sRGB' (0x73524742)
//                    +60  endpoints (36 bytes) and gamma (12 bytes): 0
//                    +108 intent: 4, LCS_GM_IMAGES
//                    +112 profile data, profile size, reserved: 0
//   138            pixel rows, bottom row first, four bytes a pixel (blue, green, red, alpha)
namespace bmp32 {

constexpr uint32_t kV5HeaderBytes = 124;
constexpr uint32_t kHeaderBytes = 14 + kV5HeaderBytes;
constexpr uint32_t kPixelBytes = 4;

constexpr uint64_t RowLength(uint64_t width) { return width * kPixelBytes; }
constexpr uint64_t FileBytes(uint64_t width, uint64_t height) { return kHeaderBytes + RowLength(width) * height; }

// Fills the first kHeaderBytes of the file.
void WriteHeaders(uint8_t* file, uint32_t width, uint32_t height);

}  // namespace bmp32

}  // namespace tilora
