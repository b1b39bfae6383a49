/*
 * Builds the 138-byte header in two steps: the shared writer zeroes it and fills the fields common
 * to BMP headers, then the V5 fields are set over it.
 */
#include "sheet/layout/Bmp32Format.h"

#include <cstring>

#include "sheet/layout/BmpFormat.h"
#include "sheet/layout/LittleEndian.h"

namespace tilora::bmp32 {

namespace {

// Fields of the V5 header past those it shares with the info header.
constexpr uint32_t kRedMask = 40;
// Counted from the info header's start, not the file's: the alpha mask lies at 14 + 52 = 66.
constexpr uint32_t kGreenMask = 44;
constexpr uint32_t kBlueMask = 48;
constexpr uint32_t kAlphaMask = 52;
constexpr uint32_t kColourSpace = 56;
constexpr uint32_t kIntent = 108;

constexpr uint32_t kBitFields = 3;
constexpr uint32_t kSrgb = 0x73524742;  // 'sRGB'
constexpr uint32_t kIntentImages = 4;

}  // namespace

void WriteHeaders(uint8_t* file, uint32_t width, uint32_t height) {
    bmp::WriteFileAndInfo(file, kHeaderBytes, kV5HeaderBytes, width, height, 32, RowLength(width) * height);
    uint8_t* info = file + bmp::FileHeader::kBytes;
    // Has to follow WriteFileAndInfo, which leaves compression at 0; the masks below apply with
    // this value.
    WriteU32(info + bmp::InfoHeader::kCompression, kBitFields);
    WriteU32(info + kRedMask, 0x00FF0000);
    WriteU32(info + kGreenMask, 0x0000FF00);
    WriteU32(info + kBlueMask, 0x000000FF);
    WriteU32(info + kAlphaMask, 0xFF000000);
    WriteU32(info + kColourSpace, kSrgb);
    WriteU32(info + kIntent, kIntentImages);
}

}  // namespace tilora::bmp32
