#include "sheet/Bmp32Format.h"

#include <cstring>

#include "sheet/BmpFormat.h"
#include "sheet/LittleEndian.h"

namespace tilora::bmp32 {

namespace {

// Fields of the V5 header past those it shares with the info header.
constexpr uint32_t kRedMask = 40;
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
    const uint64_t pixelBytes = RowLength(width) * height;
    std::memset(file, 0, kHeaderBytes);
    file[bmp::FileHeader::kMagic] = 'B';
    file[bmp::FileHeader::kMagic + 1] = 'M';
    WriteU32(file + bmp::FileHeader::kFileSize, static_cast<uint32_t>(kHeaderBytes + pixelBytes));
    WriteU32(file + bmp::FileHeader::kPixelOffset, kHeaderBytes);
    uint8_t* info = file + bmp::FileHeader::kBytes;
    WriteU32(info + bmp::InfoHeader::kSize, kV5HeaderBytes);
    WriteU32(info + bmp::InfoHeader::kWidth, width);
    WriteU32(info + bmp::InfoHeader::kHeight, height);
    WriteU16(info + bmp::InfoHeader::kPlanes, 1);
    WriteU16(info + bmp::InfoHeader::kBitCount, 32);
    WriteU32(info + bmp::InfoHeader::kCompression, kBitFields);
    WriteU32(info + bmp::InfoHeader::kImageSize, static_cast<uint32_t>(pixelBytes));
    WriteU32(info + kRedMask, 0x00FF0000);
    WriteU32(info + kGreenMask, 0x0000FF00);
    WriteU32(info + kBlueMask, 0x000000FF);
    WriteU32(info + kAlphaMask, 0xFF000000);
    WriteU32(info + kColourSpace, kSrgb);
    WriteU32(info + kIntent, kIntentImages);
}

}  // namespace tilora::bmp32
