/*
 * Writes the headers of a 24-bit BMP and blends single RGBA pixels onto a plain background, giving
 * the blue, green, red order the format stores.
 */
#include "sheet/Bmp24Format.h"

#include <cstring>

#include "sheet/BmpFormat.h"
#include "sheet/LittleEndian.h"

namespace tilora::bmp24 {

void WriteHeaders(uint8_t* file, uint32_t width, uint32_t height) {
    bmp::WriteFileAndInfo(file, kHeaderBytes, bmp::InfoHeader::kBytes, width, height, 24, RowLength(width) * height);
}

void Composite(const uint8_t* rgba, uint32_t background, uint8_t* bgr) {
    const uint32_t a = rgba[3];
    for (int c = 0; c < 3; ++c) {
        const uint32_t k = (background >> (16 - 8 * c)) & 0xFF;  // red, green, blue
        // Adding 127 rounds to the nearest value: 255 at alpha 128 over 0 gives (32640 + 127) /
        // 255 = 128. The result never exceeds 255. Index 2 - c turns red first into blue first.
        bgr[2 - c] = static_cast<uint8_t>((rgba[c] * a + k * (255 - a) + 127) / 255);
    }
}

}  // namespace tilora::bmp24
