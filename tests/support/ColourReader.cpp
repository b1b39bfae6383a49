/*
 * Turns the bytes of a BMP or PNG file into a ColourPicture with 8-bit RGBA pixels, top row first.
 * The BMP path reads the headers by hand and checks sizes and offsets before it touches a pixel
 * row, while the PNG path leaves parsing to libspng. Both reset the picture first and report
 * failure through the error string, so after a false result the picture may be empty or only
 * partly filled.
 */
#include "support/ColourReader.h"

#include "support/ByteReading.h"

#include <spng.h>

namespace tilora {

namespace {

using namespace byte_reading;

// The channel a mask selects from a pixel's 32 bits, as 0..255.
uint8_t Channel(uint32_t value, uint32_t mask) {
    // No mask means no such channel, so alpha reads as opaque. It also keeps a zero mask out of
    // the loop below, which looks for a set bit.
    if (mask == 0) {
        return 255;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    // With mask 0x00FF0000 the shift is 16, so 0x11223344 gives 0x22.
    return static_cast<uint8_t>((value & mask) >> shift);
}

}  // namespace

bool DecodeColourBmp(const Bytes& file, ColourPicture& p, std::string& error) {
    p = ColourPicture();
    // 54 bytes are the 14-byte file header and the smallest info header of 40, which covers the
    // fixed fields read below.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') {
        return Fail(error, "no BMP signature or headers cut short");
    }
    if (U32(file, 2) != file.size()) {
        return Fail(error, "the file size field is not the file's size");
    }
    const uint32_t pixelOffset = U32(file, 10);
    p.infoSize = U32(file, 14);
    // Added in 64 bits so that a huge size field cannot wrap round and pass.
    if (p.infoSize < 40 || 14 + static_cast<uint64_t>(p.infoSize) > file.size()) {
        return Fail(error, "info header too small or past the end");
    }
    p.width = static_cast<int32_t>(U32(file, 18));
    const int32_t heightField = static_cast<int32_t>(U32(file, 22));
    p.bitCount = U16(file, 28);
    p.compression = U32(file, 30);
    // INT32_MIN is refused because its negation does not fit in 32 bits.
    if (p.width <= 0 || heightField == 0 || heightField == INT32_MIN || U16(file, 26) != 1) {
        return Fail(error, "bad size or planes");
    }
    p.height = heightField < 0 ? -heightField : heightField;
    uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};  // red, green, blue, alpha
    if (p.bitCount == 24 && p.compression == 0) {
    } else if (p.bitCount == 32 && p.compression == 3 && p.infoSize >= 56) {
        // The four masks sit at offsets 54, 58, 62 and 66 and end at 70, which is why the info
        // header must have at least 56 bytes.
        for (int i = 0; i < 4; ++i) {
            masks[i] = U32(file, 14 + 40 + 4 * static_cast<size_t>(i));
        }
        p.hasAlpha = masks[3] != 0;
    } else {
        return Fail(error, "neither 24-bit BI_RGB nor 32-bit BI_BITFIELDS");
    }
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, stored in 12 bytes.
    const uint64_t stride = (static_cast<uint64_t>(p.width) * p.bitCount + 31) / 32 * 4;
    // Checked before the resize, so the file's real size bounds the memory taken.
    if (pixelOffset < 14 + p.infoSize || pixelOffset + stride * p.height > file.size()) {
        return Fail(error, "pixel rows overlap the header or run past the end");
    }
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int stored = 0; stored < p.height; ++stored) {
        const size_t row = pixelOffset + static_cast<size_t>(stored) * stride;
        // A negative height stores the top row first; otherwise the bottom row comes first and is
        // flipped here.
        const int y = heightField < 0 ? stored : p.height - 1 - stored;
        for (int x = 0; x < p.width; ++x) {
            Rgba& out = p.pixels[static_cast<size_t>(y) * p.width + x];
            if (p.bitCount == 24) {
                const size_t at = row + static_cast<size_t>(x) * 3;
                out = {file[at + 2], file[at + 1], file[at], 255};
            } else {
                const uint32_t v = U32(file, row + static_cast<size_t>(x) * 4);
                out = {Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2]), Channel(v, masks[3])};
            }
        }
    }
    return true;
}

bool DecodePngPicture(const Bytes& file, ColourPicture& p, std::string& error) {
    p = ColourPicture();
    spng_ctx* ctx = spng_ctx_new(0);
    if (ctx == nullptr) {
        return Fail(error, "no context");
    }
    // Each later step runs only while e is 0, so the first error is the one reported.
    int e = spng_set_png_buffer(ctx, file.data(), file.size());
    spng_ihdr ihdr {};
    if (e == 0) {
        e = spng_get_ihdr(ctx, &ihdr);
    }
    size_t bytes = 0;
    if (e == 0) {
        e = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &bytes);
    }
    std::vector<uint8_t> rgba(bytes);
    if (e == 0) {
        e = spng_decode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);  // an indexed sheet's alpha
    }
    spng_ctx_free(ctx);
    if (e != 0) {
        return Fail(error, spng_strerror(e));
    }
    p.width = static_cast<int>(ihdr.width);
    p.height = static_cast<int>(ihdr.height);
    // Bits per sample, not per pixel: an 8-bit RGBA file gives 8.
    p.bitCount = ihdr.bit_depth;
    p.hasAlpha = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        p.pixels.push_back({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
    }
    return true;
}

}  // namespace tilora
