/*
 * Fills the 54 header bytes through the shared BMP writer, counting padded rows: 5 pixels take 16
 * bytes, not 15.
 */
#include "sheet/layout/Bmp24Format.h"

#include <cstring>

#include "sheet/layout/BmpFormat.h"
#include "sheet/layout/LittleEndian.h"

namespace tilora::bmp24 {

void WriteHeaders(uint8_t* file, uint32_t width, uint32_t height) {
    bmp::WriteFileAndInfo(file, kHeaderBytes, bmp::InfoHeader::kBytes, width, height, 24, RowLength(width) * height);
}

}  // namespace tilora::bmp24
