#pragma once

#include <cstdint>
#include <span>

#include "sheet/layout/BmpFormat.h"
#include "sheet/IconReason.h"

namespace tilora {

// An icon file (.ico). All fields are little-endian.
//
//   offset       bytes  field
//   0            2      reserved, 0
//   2            2      type: 1 for icons
//   4            2      image count n
//   6 + 16 * i   16     directory entry of image i:
//                         +0 width, +1 height, +2 colour count, +3 reserved (1 byte each)
//                         +4 planes, +6 bit count (2 bytes each)
//                         +8  bytes of the image (4)
//                         +12 offset of the image in the file (4)
//   at the offset       a BMP image: the 40-byte bitmap info header (bmp::InfoHeader; its height
//                       counts the pixel rows and the mask rows, twice the width), then the palette
//                       (4 bytes an entry, 2^bits entries up to 8 bits), the pixel rows bottom row
//                       first, then the AND mask: one bit a pixel, set where the icon is transparent,
//                       rows padded to 32-bit words
//                       or a PNG stream (sheet/layout/PngFormat.h), told apart by its signature
//
// By default only the info header's width (its low 16 bits are what the lists
// show) and bit count decide which image is taken; the image modes
// (sheet/ImageModes.h) also read the height, the compression and the image's
// own bytes.
namespace ico {

namespace Header {
constexpr uint32_t kType = 2;   // 2 bytes
constexpr uint32_t kCount = 4;  // 2 bytes
constexpr uint32_t kBytes = 6;
}  // namespace Header

namespace Entry {
constexpr uint32_t kWidth = 0;        // 1 byte, 0 for 256 or more
constexpr uint32_t kHeight = 1;       // 1 byte, 0 for 256 or more
constexpr uint32_t kImageBytes = 8;   // 4 bytes
constexpr uint32_t kImageOffset = 12; // 4 bytes
constexpr uint32_t kBytes = 16;
}  // namespace Entry

constexpr uint16_t kIconType = 1;

// Bytes of one AND-mask row of an image of that width: one bit a pixel, rows
// kept to 32-bit words.
constexpr uint32_t MaskRowLength(uint32_t width) { return (width / 8 + 3) / 4 * 4; }
// The same for any width, also one that is not a multiple of 8 (images the
// modes scale down may be 20 or 24 pixels wide).
constexpr uint64_t MaskRowBytes(uint64_t width) { return (width + 31) / 32 * 4; }
// Bytes of one pixel row of a BMP image: rows kept to 32-bit words.
constexpr uint64_t PixelRowBytes(uint64_t width, uint64_t bitCount) { return (width * bitCount + 31) / 32 * 4; }

// The header says "icon" with at least one image (else NotAnIcon), every
// directory entry lies within the file (else DirectoryPastEnd), and so does
// every image's range as its entry gives it (else ImagePastEnd), tested entry
// by entry. Sums are taken in 64 bits, so no offset can wrap round to look small.
IconReason CheckDirectory(std::span<const uint8_t> file);
// The same on a file's first bytes, before the rest is read: head holds the
// header and as much of the directory as the file of fileSize bytes holds
// (DirectoryEnd), and the answer is the one the whole file would give.
IconReason CheckDirectory(std::span<const uint8_t> head, uint64_t fileSize);
// The header's part of the checks: the icon type and at least one image.
// Only with the header's bytes.
bool IsIconHeader(std::span<const uint8_t> header);
// Where the directory ends as the header's image count gives it; only with
// the header's bytes.
uint64_t DirectoryEnd(std::span<const uint8_t> header);
// The first image whose bitmap info header runs past the end; the image
// count when every header lies within. Only after CheckDirectory.
uint32_t FirstImageHeaderPastEnd(std::span<const uint8_t> file);

uint32_t ImageCount(std::span<const uint8_t> file);
// The offset of image i's bitmap info header; only once the entries are within.
uint32_t ImageOffset(std::span<const uint8_t> file, uint32_t i);
// Image i's header width and bit count; only once its header is within.
int32_t ImageWidth(std::span<const uint8_t> file, uint32_t i);
uint16_t ImageBitCount(std::span<const uint8_t> file, uint32_t i);
// Image i's header height: its colour rows and its mask rows.
int32_t ImageHeight(std::span<const uint8_t> file, uint32_t i);
uint32_t ImageCompression(std::span<const uint8_t> file, uint32_t i);
// Image i's bytes as its directory entry gives them; only once CheckDirectory passed.
std::span<const uint8_t> ImageBytes(std::span<const uint8_t> file, uint32_t i);
// The width and height its directory entry promises (0 there stands for 256 or more).
uint32_t EntryWidth(std::span<const uint8_t> file, uint32_t i);
uint32_t EntryHeight(std::span<const uint8_t> file, uint32_t i);

}  // namespace ico

}  // namespace tilora
