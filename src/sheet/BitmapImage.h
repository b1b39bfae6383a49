#pragma once

#include <cstdint>

#include "common/ByteBuffer.h"

namespace tilora {

// The 16 colours every sheet uses, stored per entry as blue, green, red, 0.
extern const uint8_t SheetPalette[16][4];

// Bytes before the pixel rows of a sheet: file header, info header, palette.
constexpr uint32_t kBitmapHeaderBytes = 118;

// The bytes of one pixel row of a 4-bit image of the given width: half the
// width rounded up to a multiple of 4.
uint32_t BitmapRowLength(uint32_t width);

// A complete 4-bit BMP file held in memory.
class CBitmapImage {
public:
    CBitmapImage() = default;
    CBitmapImage(const CBitmapImage&) = delete;
    CBitmapImage& operator=(const CBitmapImage&) = delete;
    virtual ~CBitmapImage() = default;

    // Builds headers, palette and zeroed pixel rows for the size; gives 0 when
    // the memory cannot be had.
    int CreateImage(int width, int height);

    CByteBuffer m_image;
};

}  // namespace tilora
