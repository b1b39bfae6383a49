/*
 * Writes a sheet whose pixels are already packed two to a byte: the base class orders and places
 * the rows, and the overrides here supply the headers, the sizes and each row's padding.
 */
#include "sheet/encode/Bmp4Encoder.h"

#include <cstring>

#include "sheet/layout/BmpFormat.h"
#include "sheet/encode/BmpRowsEncoder.h"

namespace tilora {

namespace {

class CBmp4Encoder final : public CBmpRowsEncoder {
    uint32_t HeaderBytes() const override { return bmp::kHeaderBytes; }
    uint64_t RowLength(uint64_t width) const override { return bmp::RowLength(width); }
    // Half a byte a pixel, rounded up: 5 pixels take 3 bytes.
    uint64_t PixelRowBytes(uint64_t width) const override { return (width + 1) / 2; }
    void WriteHeaders(uint8_t* headers) const override { bmp::WriteSheetHeaders(headers, Grid().width, Grid().height); }
    void StoreRow(const uint8_t* pixels, uint32_t width, uint8_t* stored) const override {
        const size_t bytes = static_cast<size_t>(PixelRowBytes(width));
        std::memcpy(stored, pixels, bytes);
        // The padding is background too, like every cell no icon fills.
        std::memset(stored + bytes, m_white, static_cast<size_t>(RowLength(width)) - bytes);
    }

    // Times 0x11 puts a four-bit index in both halves of the byte: 15 becomes 0xFF.
    uint8_t m_white = static_cast<uint8_t>(bmp::FirstWhite(bmp::kSheetPalette[0]) * 0x11);
};

}  // namespace

std::unique_ptr<CSheetEncoder> MakeBmp4Encoder() { return std::make_unique<CBmp4Encoder>(); }

}  // namespace tilora
