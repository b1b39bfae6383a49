/*
 * Decodes an uncompressed palette BMP into one index per pixel, top row first. DecodeBmp runs
 * three steps over the same picture: headers, palette, rows. Each step relies on what the earlier
 * ones checked, so their order is fixed, and the first failure ends the work with a reason. After
 * a failure the picture may hold the fields read so far.
 */
#include "support/BmpReader.h"

#include "support/ByteReading.h"

namespace tilora {

namespace {

using namespace byte_reading;

bool ReadHeaders(const Bytes& file, BmpPicture& p, std::string& error) {
    // The 14-byte file header and the smallest info header, 40 bytes, make 54. U16 and U32 check
    // no bounds, so this test is what covers the fixed fields, the last of which ends at byte 53.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') {
        return Fail(error, "no BMP signature or headers cut short");
    }
    p.fileSizeField = U32(file, 2);
    p.pixelOffset = U32(file, 10);
    p.infoSize = U32(file, 14);
    // The sum is taken in 64 bits because a huge infoSize would wrap in 32 bits and seem to fit.
    if (p.infoSize < 40 || 14 + static_cast<uint64_t>(p.infoSize) > file.size()) {
        return Fail(error, "info header too small or past the end");
    }
    p.width = static_cast<int32_t>(U32(file, 18));
    p.heightField = static_cast<int32_t>(U32(file, 22));
    p.planes = U16(file, 26);
    p.bitCount = U16(file, 28);
    p.compression = U32(file, 30);
    p.imageSizeField = U32(file, 34);
    p.xResolution = static_cast<int32_t>(U32(file, 38));
    p.yResolution = static_cast<int32_t>(U32(file, 42));
    p.coloursUsed = U32(file, 46);
    p.coloursImportant = U32(file, 50);
    if (p.bitCount != 1 && p.bitCount != 4 && p.bitCount != 8) {
        return Fail(error, "not a palette image");
    }
    if (p.compression != 0) {
        return Fail(error, "compressed");
    }
    // INT32_MIN is refused because Height() negates negative heights and this one has no positive
    // counterpart. Other negative heights mark top-down files.
    if (p.width <= 0 || p.heightField == 0 || p.heightField == INT32_MIN || p.planes != 1) {
        return Fail(error, "bad size or planes");
    }
    return true;
}

bool ReadPalette(const Bytes& file, BmpPicture& p, std::string& error) {
    // Zero colours used means a full palette, such as 16 entries at 4 bits.
    const uint32_t entries = p.coloursUsed != 0 ? p.coloursUsed : 1u << p.bitCount;
    if (entries > (1u << p.bitCount)) {
        return Fail(error, "more colours than the depth allows");
    }
    const uint64_t at = 14 + static_cast<uint64_t>(p.infoSize);
    // A gap between palette and pixels is accepted, an overlap is not. With a 40-byte header and
    // 16 entries the pixels may start at 54 + 64 = 118 or later.
    if (at + 4ull * entries > p.pixelOffset || p.pixelOffset > file.size()) {
        return Fail(error, "palette overlaps the pixels or runs past the end");
    }
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t e = static_cast<size_t>(at + 4ull * i);
        // Entries are stored as blue, green, red, spare.
        p.palette.push_back(Rgb {file[e + 2], file[e + 1], file[e]});
        p.paletteSpare.push_back(file[e + 3]);
    }
    return true;
}

bool ReadRows(const Bytes& file, BmpPicture& p, std::string& error) {
    const uint64_t rowBits = static_cast<uint64_t>(p.width) * p.bitCount;
    // Rows are padded to whole 4-byte units: 10 pixels at 4 bits are 40 bits, which round up to 2
    // units, or 8 bytes.
    p.stride = static_cast<uint32_t>((rowBits + 31) / 32 * 4);
    const int height = p.Height();
    if (p.pixelOffset + static_cast<uint64_t>(p.stride) * height > file.size()) {
        return Fail(error, "pixel rows run past the end");
    }
    p.m_indices.assign(static_cast<size_t>(p.width) * height, 0);
    const unsigned perByte = 8 / p.bitCount;
    const uint8_t valueMask = static_cast<uint8_t>((1u << p.bitCount) - 1);
    for (int stored = 0; stored < height; ++stored) {
        const size_t row = p.pixelOffset + static_cast<size_t>(stored) * p.stride;
        const int y = p.heightField < 0 ? stored : height - 1 - stored;
        for (int x = 0; x < p.width; ++x) {
            const uint8_t byte = file[row + static_cast<size_t>(x) / perByte];
            // The leftmost pixel sits in the most significant bits.
            const unsigned shift = (perByte - 1 - static_cast<unsigned>(x) % perByte) * p.bitCount;
            // At 4 bits, byte 0x3A gives index 3 for an even x (shift 4) and 10 for an odd x
            // (shift 0).
            const uint8_t index = static_cast<uint8_t>(byte >> shift) & valueMask;
            // A palette may be shorter than the depth allows: with 10 entries at 4 bits, index 12
            // has no colour.
            if (index >= p.palette.size()) {
                return Fail(error, "pixel index beyond the palette");
            }
            p.m_indices[static_cast<size_t>(y) * p.width + x] = index;
        }
    }
    return true;
}

}  // namespace

bool DecodeBmp(const Bytes& file, BmpPicture& picture, std::string& error) {
    // Starting afresh matters because ReadPalette appends to the palette vectors.
    picture = BmpPicture();
    error.clear();
    return ReadHeaders(file, picture, error) && ReadPalette(file, picture, error) && ReadRows(file, picture, error);
}

}  // namespace tilora
