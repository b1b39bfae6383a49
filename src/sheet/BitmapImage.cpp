#include "sheet/BitmapImage.h"

#include <cstring>

#include "sheet/LittleEndian.h"

namespace tilora {

const uint8_t SheetPalette[16][4] = {
    {0, 0, 0, 0},         // black
    {192, 192, 192, 0},   // light grey
    {128, 0, 0, 0},       // dark blue
    {0, 128, 0, 0},       // dark green
    {0, 0, 128, 0},       // dark red
    {0, 128, 128, 0},     // olive
    {128, 0, 128, 0},     // purple
    {128, 128, 0, 0},     // teal
    {128, 128, 128, 0},   // grey
    {255, 0, 0, 0},       // blue
    {0, 255, 0, 0},       // green
    {0, 0, 255, 0},       // red
    {0, 255, 255, 0},     // yellow
    {255, 0, 255, 0},     // magenta
    {255, 255, 0, 0},     // cyan
    {255, 255, 255, 0},   // white
};

namespace {
constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kPaletteOffset = kFileHeaderBytes + kInfoHeaderBytes;
constexpr uint64_t kLargestFile = 0xFFFFFFFFULL;
}  // namespace

uint32_t BitmapRowLength(uint32_t width) {
    // Two pixels a byte, rows kept to whole 32-bit words as the format requires.
    return static_cast<uint32_t>((static_cast<uint64_t>(width) + 7) / 8 * 4);
}

int CBitmapImage::CreateImage(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    const uint64_t imageSize = static_cast<uint64_t>(BitmapRowLength(static_cast<uint32_t>(width))) * height;
    // The file size field has 32 bits: a larger picture cannot be stored.
    if (kBitmapHeaderBytes + imageSize > kLargestFile) {
        return 0;
    }
    const size_t total = kBitmapHeaderBytes + imageSize;
    if (!m_image.SetSize(total) || m_image.Data() == nullptr) {
        return 0;
    }
    uint8_t* p = m_image.Data();
    std::memset(p, 0, total);
    p[0] = 'B';
    p[1] = 'M';
    WriteU32(p + 2, static_cast<uint32_t>(total));
    WriteU32(p + 10, kBitmapHeaderBytes);
    WriteU32(p + 14, kInfoHeaderBytes);
    WriteU32(p + 18, static_cast<uint32_t>(width));
    WriteU32(p + 22, static_cast<uint32_t>(height));
    WriteU16(p + 26, 1);
    WriteU16(p + 28, 4);
    WriteU32(p + 34, static_cast<uint32_t>(imageSize));
    std::memcpy(p + kPaletteOffset, SheetPalette, sizeof SheetPalette);
    return 1;
}

}  // namespace tilora
