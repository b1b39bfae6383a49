/*
 * Decodes one uncompressed BMP image of an icon file into RGBA pixels. It works out where the
 * palette, pixels and mask lie, one after another behind the header, and checks them against the
 * file before reading any. One pass then converts the rows, turning them top row first; a second
 * pass takes the alpha from the mask for 32-bit images that carry none. On every failure rgba is
 * left as it was.
 */
#include "sheet/decode/BmpImageDecode.h"

#include "sheet/layout/BmpFormat.h"
#include "sheet/layout/IcoFormat.h"
#include "sheet/layout/PngFormat.h"

namespace tilora {

namespace {

constexpr uint8_t kOpaque = 255;

// The leftmost pixel sits in the highest bits: at 1 bit x = 10 is byte 1 shifted right by 5, and
// at 4 bits x = 3 is the low half of byte 1.
uint8_t PaletteIndex(const uint8_t* row, uint64_t x, uint32_t bits) {
    switch (bits) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
    default: return row[x];
    }
}

bool MaskBit(const uint8_t* row, uint64_t x) { return (row[x / 8] & (0x80 >> (x % 8))) != 0; }

}  // namespace

IconReason DecodeBmpImage(std::span<const uint8_t> file, uint32_t i, const IconEntryInfo& entry,
                          std::vector<uint8_t>& rgba) {
    const uint64_t side = static_cast<uint64_t>(entry.SquareSide());
    const uint32_t bits = entry.bitCount;
    if (side == 0 || !IsModeBmpDepth(bits) || entry.compression != 0) {
        return IconReason::NoImageOfSize;
    }
    // Its own bound, so that no product below can wrap whatever its caller checked.
    if (side > png::kLargestSide) {
        return IconReason::ImageTooLarge;
    }
    // Widened before the addition, so an offset near the top of 32 bits cannot wrap round to a
    // small sum that passes.
    if (uint64_t {ico::ImageOffset(file, i)} + bmp::InfoHeader::kBytes > file.size()) {
        return IconReason::ImageHeaderPastEnd;
    }
    // The palette is taken at its full size for the depth, 16 entries at 4 bits. At 24 and 32 bits
    // there is none, and the pixels follow the header directly.
    const uint64_t entries = bits <= 8 ? uint64_t {1} << bits : 0;
    const uint64_t palette = uint64_t {ico::ImageOffset(file, i)} + bmp::InfoHeader::kBytes;
    const uint64_t pixels = palette + bmp::PaletteEntry::kBytes * entries;
    const uint64_t stride = ico::PixelRowBytes(side, bits);
    const uint64_t mask = pixels + stride * side;
    const uint64_t maskStride = ico::MaskRowBytes(side);
    // The mask lies last, so its end bounds the palette and pixels too. A 32 x 32 image at 4 bits
    // needs 64 + 512 + 128 bytes after its header. The mask must be present even at 32 bits, where
    // it may go unused.
    if (mask + maskStride * side > file.size()) {
        return IconReason::ImageDataPastEnd;
    }
    rgba.resize(side * side * 4);
    const uint8_t* base = file.data();
    uint8_t alphaSeen = 0;  // every alpha byte's bits or'ed, 32-bit images only
    for (uint64_t y = 0; y < side; ++y) {
        // BMP rows are stored bottom row first.
        const uint8_t* row = base + pixels + stride * (side - 1 - y);
        const uint8_t* maskRow = base + mask + maskStride * (side - 1 - y);
        uint8_t* out = rgba.data() + y * side * 4;
        if (bits == 32) {
            // The commonest full-colour image gets a loop of its own: a plain reorder.
            for (uint64_t x = 0; x < side * 4; x += 4) {
                out[x] = row[x + bmp::PaletteEntry::kRed];
                out[x + 1] = row[x + bmp::PaletteEntry::kGreen];
                out[x + 2] = row[x + bmp::PaletteEntry::kBlue];
                out[x + 3] = row[x + 3];
                // A single alpha byte other than 0 anywhere keeps the mask out of use for the
                // whole image.
                alphaSeen |= row[x + 3];
            }
            continue;
        }
        for (uint64_t x = 0; x < side; ++x, out += 4) {
            const uint8_t* colour;  // blue, green, red
            if (bits <= 8) {
                // An index is always below 1 << bits, so the lookup stays within the palette whose
                // bounds were checked.
                colour = base + palette + bmp::PaletteEntry::kBytes * PaletteIndex(row, x, bits);
            } else {
                // Only 24-bit rows come here, at 3 bytes a pixel; 32-bit rows have already been
                // copied above.
                colour = row + x * (bits / 8);
            }
            out[0] = colour[bmp::PaletteEntry::kRed];
            out[1] = colour[bmp::PaletteEntry::kGreen];
            out[2] = colour[bmp::PaletteEntry::kBlue];
            out[3] = MaskBit(maskRow, x) ? 0 : kOpaque;
        }
    }
    // Older 32-bit images leave the alpha bytes 0 and mark transparency in
    // the mask alone.
    if (bits == 32 && alphaSeen == 0) {
        for (uint64_t y = 0; y < side; ++y) {
            const uint8_t* maskRow = base + mask + maskStride * (side - 1 - y);
            for (uint64_t x = 0; x < side; ++x) {
                // Only the alpha is rewritten; the colours from the first pass stay, even under
                // transparent pixels.
                rgba[(y * side + x) * 4 + 3] = MaskBit(maskRow, x) ? 0 : kOpaque;
            }
        }
    }
    return IconReason::Usable;
}

}  // namespace tilora
