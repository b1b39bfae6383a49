/*
 * Lays out icon files byte by byte from plain tables, and makes PNG streams to put in them.
 * BuildIco turns each image into bytes with BuildIcoImage, then writes the header, the directory
 * and the image bytes in that order. The small makers fill in an IcoImage for common cases, and
 * the patch functions overwrite fields of finished bytes. Values are written as given even when
 * they contradict each other, so damaged files can be built on purpose.
 */
#include "support/IcoBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include <spng.h>

namespace tilora {

namespace {

// Low byte first, as icon files store numbers: 0x0128 becomes 28 01.
void PutU16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

// Rounds a row up to whole 32-bit words, in bytes: 32 bits take 4 bytes, 33 take 8.
size_t PaddedRow(size_t bits) { return ((bits + 31) / 32) * 4; }

}  // namespace

Bytes BuildIcoImage(const IcoImage& image) {
    // Raw bytes replace the whole bitmap; width and bitCount then matter only to the directory
    // entry.
    if (image.raw) {
        return *image.raw;
    }
    // A width outside 1 to 1024 still goes into the header but gets no rows, so a fixture can
    // claim a huge size without the memory for it.
    const size_t side = image.width > 0 && image.width <= 1024 ? static_cast<size_t>(image.width) : 0;
    Bytes out;
    PutU32(out, 40);
    PutU32(out, static_cast<uint32_t>(image.width));
    PutU32(out, static_cast<uint32_t>(image.height.value_or(image.width * 2)));  // colour rows plus mask rows
    PutU16(out, 1);
    PutU16(out, image.bitCount);
    PutU32(out, image.compression);
    // Five zero fields fill the header up to the 40 bytes stated at its start.
    for (int i = 0; i < 5; ++i) {
        PutU32(out, 0);
    }
    if (image.bitCount <= 8) {
        // The table is always full size, 16 entries at 4 bits, with black for colours not given.
        // Entries are stored blue, green, red and a zero byte.
        const size_t entries = size_t {1} << image.bitCount;
        for (size_t i = 0; i < entries; ++i) {
            const Rgb c = i < image.palette.size() ? image.palette[i] : Rgb {0, 0, 0};
            out.push_back(c[2]);
            out.push_back(c[1]);
            out.push_back(c[0]);
            out.push_back(0);
        }
    }
    // Reading past the end gives 0, so the table may be short or empty.
    auto pixel = [&](size_t i) -> uint8_t { return i < image.pixels.size() ? image.pixels[i] : 0; };
    const size_t rowBytes = PaddedRow(side * image.bitCount);
    for (size_t y = 0; y < side; ++y) {
        Bytes row(rowBytes, 0);
        for (size_t x = 0; x < side; ++x) {
            const uint8_t index = pixel(y * side + x);
            if (image.bitCount == 8) {
                row[x] = index;
            } else if (image.bitCount == 4) {
                // The left pixel takes the high half of the byte: indexes 1 and 2 make 0x12.
                row[x / 2] |= static_cast<uint8_t>((index & 0x0F) << (x % 2 == 0 ? 4 : 0));
            } else if (image.bitCount == 1) {
                // The leftmost of eight pixels takes the top bit.
                row[x / 8] |= static_cast<uint8_t>((index & 1) << (7 - x % 8));
            } else if (image.bitCount == 24 || image.bitCount == 32) {
                const size_t i = y * side + x;
                const Rgba c = i < image.colours.size() ? image.colours[i] : Rgba {0, 0, 0, 0};
                const size_t bytes = image.bitCount / 8;
                row[x * bytes] = c[2];
                row[x * bytes + 1] = c[1];
                row[x * bytes + 2] = c[0];
                if (bytes == 4) {
                    row[x * bytes + 3] = c[3];
                }
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // The mask has one bit per pixel at every colour depth, and its rows are padded too: 48 pixels
    // take 8 bytes, not 6.
    const size_t maskRow = PaddedRow(side);
    for (size_t y = 0; y < side; ++y) {
        Bytes row(maskRow, 0);
        for (size_t x = 0; x < side; ++x) {
            const size_t i = y * side + x;
            if (i < image.mask.size() && image.mask[i]) {
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes BuildIco(const IcoFile& ico) {
    Bytes out;
    PutU16(out, 0);
    PutU16(out, ico.type);
    // An override changes only this field; the directory still gets one entry per image.
    PutU16(out, ico.countOverride.value_or(static_cast<uint16_t>(ico.images.size())));
    // Built before the directory, because each entry states its image's size and offset.
    std::vector<Bytes> blobs;
    for (const IcoImage& image : ico.images) {
        blobs.push_back(BuildIcoImage(image));
    }
    // The first image follows the 6-byte header and the 16-byte entries, so with two images it
    // starts at 38. Each later one starts where the one before ends.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * ico.images.size());
    for (size_t i = 0; i < ico.images.size(); ++i) {
        const IcoImage& image = ico.images[i];
        // Only the low byte is kept, so 256 is written as 0, which is how the format spells it.
        // The height byte repeats the width even when the image sets its own height.
        out.push_back(static_cast<uint8_t>(image.width));
        out.push_back(static_cast<uint8_t>(image.width));
        out.push_back(image.bitCount == 4 ? 16 : 0);
        out.push_back(0);
        PutU16(out, 1);
        PutU16(out, image.bitCount);
        PutU32(out, static_cast<uint32_t>(blobs[i].size()));
        PutU32(out, offset);
        offset += static_cast<uint32_t>(blobs[i].size());
    }
    for (const Bytes& blob : blobs) {
        out.insert(out.end(), blob.begin(), blob.end());
    }
    return out;
}

IcoImage SolidImage(int32_t width, uint16_t bitCount, Rgb colour) {
    IcoImage image;
    image.width = width;
    image.bitCount = bitCount;
    // pixels stays empty, so each pixel reads as index 0, which is this colour.
    image.palette = {colour};
    return image;
}

Bytes SolidIco(int32_t width, uint16_t bitCount, Rgb colour) {
    IcoFile ico;
    ico.images.push_back(SolidImage(width, bitCount, colour));
    return BuildIco(ico);
}

Bytes PngBytes(int side, const std::vector<Rgba>& topRowFirst) { return PngBytes(side, side, topRowFirst); }

Bytes PngBytes(int width, int height, const std::vector<Rgba>& topRowFirst) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr {};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx, &ihdr);
    // Starts zeroed, so pixels not given are transparent black; surplus ones are ignored.
    Bytes pixels(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < topRowFirst.size() && i * 4 < pixels.size(); ++i) {
        std::copy(topRowFirst[i].begin(), topRowFirst[i].end(), pixels.begin() + static_cast<long>(i * 4));
    }
    int error = spng_encode_image(ctx, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t size = 0;
    // libspng hands this buffer over to the caller, so it outlives the context and must be
    // released with free.
    void* buffer = error == 0 ? spng_get_png_buffer(ctx, &size, &error) : nullptr;
    spng_ctx_free(ctx);
    if (buffer == nullptr) {
        throw std::runtime_error("libspng could not encode the fixture PNG");
    }
    Bytes out(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + size);
    std::free(buffer);
    return out;
}

IcoImage PngImage(int side, const std::vector<Rgba>& topRowFirst) {
    IcoImage image;
    // Only the directory entry uses width and bitCount here, as raw holds the image.
    image.width = side;
    image.bitCount = 32;
    image.raw = PngBytes(side, topRowFirst);
    return image;
}

IcoImage TrueColourImage(int32_t width, uint16_t bitCount, Rgba colour) {
    IcoImage image;
    image.width = width;
    image.bitCount = bitCount;
    // width must not be negative: the cast would turn it into an enormous count.
    image.colours.assign(static_cast<size_t>(width) * static_cast<size_t>(width), colour);
    return image;
}

Bytes PngStream() {
    Bytes out {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // PutU32 writes the low byte first, so this value comes out as 00 00 00 0D.
    PutU32(out, 0x0D000000);  // chunk length 13, stored big-endian
    for (char c : std::string("IHDR")) {
        out.push_back(static_cast<uint8_t>(c));
    }
    // Width 32 and height 32, high byte first, then 8 bits per sample and colour type 6, which is
    // RGBA.
    const uint8_t ihdr[13] = {0, 0, 0, 32, 0, 0, 0, 32, 8, 6, 0, 0, 0};
    out.insert(out.end(), ihdr, ihdr + 13);
    PutU32(out, 0);  // CRC, not checked by anyone here
    // Zero padding, not image data: the stream has a header but no pixels to decode.
    out.resize(out.size() + 64, 0);
    return out;
}

void PatchU16(Bytes& bytes, size_t offset, uint16_t value) {
    // Throws before writing, so a wrong offset in a test leaves the bytes unchanged.
    if (offset + 2 > bytes.size()) {
        throw std::out_of_range("PatchU16 past the end");
    }
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void PatchU32(Bytes& bytes, size_t offset, uint32_t value) {
    if (offset + 4 > bytes.size()) {
        throw std::out_of_range("PatchU32 past the end");
    }
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint32_t GetU32(const Bytes& bytes, size_t offset) {
    uint32_t v = 0;
    // Goes from the highest byte down, undoing PutU32: 28 00 00 00 gives 40. at() throws if the
    // field runs past the end.
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | bytes.at(offset + i);
    }
    return v;
}

}  // namespace tilora
