#include "sheet/Bmp24Format.h"

#include <cstring>

#include "sheet/BmpFormat.h"
#include "sheet/LittleEndian.h"

namespace tilora::bmp24 {

void WriteHeaders(uint8_t* file, uint32_t width, uint32_t height) {
    const uint64_t pixelBytes = RowLength(width) * height;
    std::memset(file, 0, kHeaderBytes);
    file[bmp::FileHeader::kMagic] = 'B';
    file[bmp::FileHeader::kMagic + 1] = 'M';
    WriteU32(file + bmp::FileHeader::kFileSize, static_cast<uint32_t>(kHeaderBytes + pixelBytes));
    WriteU32(file + bmp::FileHeader::kPixelOffset, kHeaderBytes);
    uint8_t* info = file + bmp::FileHeader::kBytes;
    WriteU32(info + bmp::InfoHeader::kSize, bmp::InfoHeader::kBytes);
    WriteU32(info + bmp::InfoHeader::kWidth, width);
    WriteU32(info + bmp::InfoHeader::kHeight, height);
    WriteU16(info + bmp::InfoHeader::kPlanes, 1);
    WriteU16(info + bmp::InfoHeader::kBitCount, 24);
    WriteU32(info + bmp::InfoHeader::kImageSize, static_cast<uint32_t>(pixelBytes));
}

void Composite(const uint8_t* rgba, uint32_t background, uint8_t* bgr) {
    const uint32_t a = rgba[3];
    for (int c = 0; c < 3; ++c) {
        const uint32_t k = (background >> (16 - 8 * c)) & 0xFF;  // red, green, blue
        bgr[2 - c] = static_cast<uint8_t>((rgba[c] * a + k * (255 - a) + 127) / 255);
    }
}

}  // namespace tilora::bmp24
