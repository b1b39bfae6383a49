/*
 * Checks and decodes a PNG held in memory. ReadPng walks the chunks, gathering the header, the
 * palette and the joined IDAT data; Inflate unpacks that data into filtered rows; Unfilter and the
 * pixel loop turn the rows into RGBA. The walk has to finish before inflation, because one zlib
 * stream may be spread over several IDAT chunks. The first broken rule ends the read with false
 * and a reason, and the result keeps what was read up to then.
 */
#include "support/PngReader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace tilora {

namespace {

bool Fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

uint32_t BigEndian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

// PNG's filter method 0, undone in place on one row.
bool Unfilter(uint8_t type, uint8_t* row, const uint8_t* above, size_t bytes, size_t bpp) {
    for (size_t i = 0; i < bytes; ++i) {
        // Neighbours left of the first pixel or above the first row count as 0. The others must be
        // unfiltered already, so bytes go left to right and rows top to bottom.
        const int a = i >= bpp ? row[i - bpp] : 0;
        const int b = above != nullptr ? above[i] : 0;
        const int c = above != nullptr && i >= bpp ? above[i - bpp] : 0;
        int predictor = 0;
        switch (type) {
        case 0: predictor = 0; break;
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        // The sum is taken as int: 200 and 100 give 150, where a byte sum would wrap to 44 and
        // give 22.
        case 3: predictor = (a + b) / 2; break;
        case 4: {
            const int p = a + b - c;
            const int pa = std::abs(p - a);
            const int pb = std::abs(p - b);
            const int pc = std::abs(p - c);
            // Paeth takes the neighbour nearest to a + b - c, with ties going to a, then b. For a
            // = 10, b = 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b is the
            // predictor.
            predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            break;
        }
        default: return false;
        }
        // Filtering works modulo 256, so the cast drops the carry: 200 + 100 is stored as 44.
        row[i] = static_cast<uint8_t>(row[i] + predictor);
    }
    return true;
}

bool Inflate(const std::vector<uint8_t>& stream, std::vector<uint8_t>& out, size_t expected, std::string& error) {
    z_stream z {};
    if (inflateInit(&z) != Z_OK) {
        return Fail(error, "inflateInit");
    }
    out.assign(expected + 1, 0);  // one more: a stream that holds more than the rows shows
    z.next_in = const_cast<uint8_t*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // All input and output space is given at once, so one call must finish. A stream one byte too
    // long still ends and fails on the count below; a longer one runs out of room and fails as not
    // ending whole.
    const int result = inflate(&z, Z_FINISH);
    const size_t made = out.size() - z.avail_out;
    const size_t left = z.avail_in;
    inflateEnd(&z);
    if (result != Z_STREAM_END) {
        return Fail(error, "the zlib stream does not end whole (" + std::to_string(result) + ")");
    }
    if (left != 0) {
        return Fail(error, "bytes after the zlib stream");
    }
    if (made != expected) {
        return Fail(error, "the stream holds " + std::to_string(made) + " bytes, not " + std::to_string(expected));
    }
    out.resize(made);
    return true;
}

}  // namespace

bool ReadPng(const Bytes& file, PngRead& png, std::string& error) {
    png = PngRead();
    static const uint8_t signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    if (file.size() < 8 || std::memcmp(file.data(), signature, 8) != 0) {
        return Fail(error, "no PNG signature");
    }
    std::vector<uint8_t> stream;
    size_t at = 8;
    bool ended = false;
    while (!ended) {
        // The 12 bytes are a chunk's length, type and CRC fields. Checking them first keeps the
        // subtraction below from wrapping; with 57 bytes and at = 33, a length up to 12 fits.
        if (at + 12 > file.size()) {
            return Fail(error, "a chunk runs past the end");
        }
        const uint32_t length = BigEndian(file.data() + at);
        if (length > file.size() - at - 12) {
            return Fail(error, "a chunk runs past the end");
        }
        const std::string type(reinterpret_cast<const char*>(file.data() + at + 4), 4);
        const uint8_t* data = file.data() + at + 8;
        // The CRC covers the type and the data but not the length field, hence the start at at + 4
        // and the 4 extra bytes.
        if (crc32(0, file.data() + at + 4, length + 4) != BigEndian(data + length)) {
            return Fail(error, "bad CRC on " + type);
        }
        const std::string previous = png.chunks.empty() ? "" : png.chunks.back();
        png.chunks.push_back(type);
        // One comparison refuses both a first chunk that is not IHDR and a second IHDR later on.
        if ((png.chunks.size() == 1) != (type == "IHDR")) {
            return Fail(error, "IHDR is not the first chunk");
        }
        // An empty IDAT adds nothing to the stream, so the type of the chunk before is looked at
        // as well.
        const bool haveIdat = !stream.empty() || previous == "IDAT";
        if (type == "IHDR") {
            if (length != 13) {
                return Fail(error, "IHDR of a wrong length");
            }
            png.width = BigEndian(data);
            png.height = BigEndian(data + 4);
            png.bitDepth = data[8];
            png.colourType = data[9];
            if (data[10] != 0 || data[11] != 0 || data[12] != 0) {
                return Fail(error, "compression, filter or interlace not 0");
            }
        } else if (type == "PLTE") {
            // 768 is 256 entries of 3 bytes.
            if (haveIdat || length % 3 != 0 || length == 0 || length > 768) {
                return Fail(error, "PLTE after IDAT or of a wrong length");
            }
            for (uint32_t i = 0; i < length; i += 3) {
                png.palette.push_back({data[i], data[i + 1], data[i + 2], 255});
            }
        } else if (type == "tRNS") {
            // An entry's alpha can only be set once PLTE has made it, so tRNS without a palette is
            // refused, for RGBA files too.
            if (haveIdat || png.palette.empty() || length > png.palette.size()) {
                return Fail(error, "tRNS misplaced or longer than the palette");
            }
            png.hasTrns = true;
            for (uint32_t i = 0; i < length; ++i) {
                png.palette[i][3] = data[i];
            }
        } else if (type == "IDAT") {
            if (haveIdat && previous != "IDAT") {
                return Fail(error, "IDAT chunks apart");
            }
            stream.insert(stream.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        // A chunk of a type not handled above has had its CRC checked and its type recorded, and
        // is then passed over.
        at += 12 + length;
    }
    if (at != file.size()) {
        return Fail(error, "bytes after IEND");
    }
    const bool indexed = png.colourType == 3;
    if (!(png.colourType == 6 && png.bitDepth == 8) &&
        !(indexed && (png.bitDepth == 1 || png.bitDepth == 2 || png.bitDepth == 4 || png.bitDepth == 8))) {
        return Fail(error, "neither 8-bit RGBA nor indexed");
    }
    if (indexed && png.palette.empty()) {
        return Fail(error, "indexed without PLTE");
    }
    const size_t bits = static_cast<size_t>(png.width) * png.bitDepth * (indexed ? 1 : 4);
    // Rows are padded to whole bytes: 5 pixels of 2 bits are 10 bits, so 2 bytes. The filter byte
    // comes on top of that, which is the + 1 below.
    const size_t rowBytes = (bits + 7) / 8;
    if (!Inflate(stream, png.inflated, (rowBytes + 1) * png.height, error)) {
        return false;
    }
    // Unfiltering works on a copy, so that inflated keeps the rows with their filters still
    // applied.
    std::vector<uint8_t> rows(png.inflated);
    // Filters work on whole bytes, so indexed rows use a distance of 1 even where several pixels
    // share a byte.
    const size_t bpp = indexed ? 1 : 4;
    png.pixels.reserve(static_cast<size_t>(png.width) * png.height);
    for (uint32_t y = 0; y < png.height; ++y) {
        uint8_t* row = rows.data() + y * (rowBytes + 1);
        // Rows lie rowBytes + 1 apart and row points at its filter byte, so going back rowBytes
        // lands just past the filter byte of the row before.
        const uint8_t* above = y == 0 ? nullptr : row - rowBytes;
        if (!Unfilter(row[0], row + 1, above, rowBytes, bpp)) {
            return Fail(error, "unknown filter type " + std::to_string(row[0]));
        }
        for (uint32_t x = 0; x < png.width; ++x) {
            if (!indexed) {
                const uint8_t* p = row + 1 + 4 * x;
                png.pixels.push_back({p[0], p[1], p[2], p[3]});
                continue;
            }
            const uint32_t bit = x * png.bitDepth;
            // The leftmost pixel sits in the highest bits. At 2 bits, x = 5 starts at bit 10: byte
            // 1 of the row, shifted right by 8 - 2 - 2 = 4 and masked with 3.
            const uint32_t index =
                (row[1 + bit / 8] >> (8 - png.bitDepth - bit % 8)) & ((1U << png.bitDepth) - 1);
            if (index >= png.palette.size()) {
                return Fail(error, "an index past the palette");
            }
            png.pixels.push_back(png.palette[index]);
        }
    }
    return true;
}

}  // namespace tilora
