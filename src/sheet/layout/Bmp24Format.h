#pragma once

#include <cstdint>

namespace tilora {

// The BMP file of a 24-bit sheet: opaque, each pixel already composited over
// the background colour. All fields are little-endian.
//
//   offset  bytes  field
//   0       2      "BM"
//   2       4      file size
//   6       4      reserved, 0
//   10      4      offset of the pixel rows: 54
//   14      40     BITMAPINFOHEADER
//                    +0  header size: 40
//                    +4  width in pixels
//                    +8  height in pixels (positive: bottom row first)
//                    +12 planes: 1
//                    +14 bits per pixel: 24
//                    +16 compression: 0, BI_RGB
//                    +20 bytes of pixel rows
//                    +24 horizontal and vertical resolution, colours used, colours important: 0
//   54             pixel rows, bottom row first, three bytes a pixel (blue, green, red),
//                  each row padded to a whole number of 32-bit words
namespace bmp24 {

constexpr uint32_t kHeaderBytes = 54;
constexpr uint32_t kPixelBytes = 3;

constexpr uint64_t RowLength(uint64_t width) { return (width * kPixelBytes + 3) / 4 * 4; }
constexpr uint64_t FileBytes(uint64_t width, uint64_t height) { return kHeaderBytes + RowLength(width) * height; }

// Fills the first kHeaderBytes of the file.
void WriteHeaders(uint8_t* file, uint32_t width, uint32_t height);

}  // namespace bmp24

}  // namespace tilora
