#pragma once

#include <cstdint>
#include <vector>

#include "sheet/encode/SheetEncoder.h"

namespace tilora {

// What the BMP sheets share: the file is its headers, then the pixel
// rows bottom row first, each padded to whole 32-bit words. Its size is
// known at the start, so each cell row is written where it belongs as soon
// as it is finished, its rows turned upside down, a piece at a time: the
// picture is never held whole. A format gives its headers and how one row of tile pixels becomes
// a row of the file.
class CBmpRowsEncoder : public CSheetEncoder {
protected:
    // The bytes before the pixel rows.
    virtual uint32_t HeaderBytes() const = 0;
    // The bytes of one stored row of a picture that wide, padding included.
    virtual uint64_t RowLength(uint64_t width) const = 0;
    // Fills HeaderBytes() bytes for the grid's picture.
    virtual void WriteHeaders(uint8_t* headers) const = 0;
    // One row: width tile pixels to a stored row of RowLength bytes.
    virtual void StoreRow(const uint8_t* pixels, uint32_t width, uint8_t* stored) const = 0;
    // The bytes of one row of tile pixels.
    virtual uint64_t PixelRowBytes(uint64_t width) const = 0;

private:
    bool Begin() override;
    bool Put(const uint8_t* pixels, uint32_t cellRow) override;
    bool End() override;

    std::vector<uint8_t> m_stored;  // rows as the file stores them, a piece at a time
    uint32_t m_rowsPerPiece = 1;
};

}  // namespace tilora
