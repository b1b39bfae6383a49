/*
 * Supplies the 32-bit layout to CBmpRowsEncoder: its headers, its row sizes and the reordering of
 * RGBA pixels into a stored row.
 */
#include "sheet/encode/Bmp32Encoder.h"

#include "sheet/layout/Bmp32Format.h"
#include "sheet/encode/BmpRowsEncoder.h"

namespace tilora {

namespace {

class CBmp32Encoder final : public CBmpRowsEncoder {
    uint32_t HeaderBytes() const override { return bmp32::kHeaderBytes; }
    uint64_t RowLength(uint64_t width) const override { return bmp32::RowLength(width); }
    uint64_t PixelRowBytes(uint64_t width) const override { return width * 4; }
    void WriteHeaders(uint8_t* headers) const override { bmp32::WriteHeaders(headers, Grid().width, Grid().height); }
    // Writes exactly width * 4 bytes and no padding, so the row is filled only if RowLength gives
    // that same number. Here x counts bytes, not pixels: pixel 1 starts at 4.
    void StoreRow(const uint8_t* rgba, uint32_t width, uint8_t* stored) const override {
        // Stored blue, green, red, alpha.
        for (size_t x = 0; x < static_cast<size_t>(width) * 4; x += 4) {
            stored[x] = rgba[x + 2];
            stored[x + 1] = rgba[x + 1];
            stored[x + 2] = rgba[x];
            stored[x + 3] = rgba[x + 3];
        }
    }
};

}  // namespace

std::unique_ptr<CSheetEncoder> MakeBmp32Encoder() { return std::make_unique<CBmp32Encoder>(); }

}  // namespace tilora
