/*
 * Supplies the 24-bit layout to CBmpRowsEncoder: its headers, its row sizes and the reordering of
 * RGB pixels into a stored row.
 */
#include "sheet/encode/Bmp24Encoder.h"

#include <cstring>

#include "sheet/layout/Bmp24Format.h"
#include "sheet/encode/BmpRowsEncoder.h"

namespace tilora {

namespace {

class CBmp24Encoder final : public CBmpRowsEncoder {
    uint32_t HeaderBytes() const override { return bmp24::kHeaderBytes; }
    uint64_t RowLength(uint64_t width) const override { return bmp24::RowLength(width); }
    uint64_t PixelRowBytes(uint64_t width) const override { return width * 3; }
    void WriteHeaders(uint8_t* headers) const override { bmp24::WriteHeaders(headers, Grid().width, Grid().height); }
    void StoreRow(const uint8_t* rgb, uint32_t width, uint8_t* stored) const override {
        // Stored blue, green, red; the padding is zeros.
        for (size_t x = 0; x < width; ++x) {
            stored[3 * x] = rgb[3 * x + 2];
            stored[3 * x + 1] = rgb[3 * x + 1];
            stored[3 * x + 2] = rgb[3 * x];
        }
        const size_t bytes = static_cast<size_t>(width) * 3;
        // RowLength(width) must be at least bytes, or the subtraction wraps to a huge count. For a
        // width of 5 the pixels take 15 bytes, so a row of 16 gets one zero.
        std::memset(stored + bytes, 0, static_cast<size_t>(RowLength(width)) - bytes);
    }
};

}  // namespace

std::unique_ptr<CSheetEncoder> MakeBmp24Encoder() { return std::make_unique<CBmp24Encoder>(); }

}  // namespace tilora
