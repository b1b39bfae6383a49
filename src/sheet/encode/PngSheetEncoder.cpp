/*
 * Writes a sheet as a PNG, choosing between palette and RGBA pixels only when the colours are
 * known. Put collects cell rows in a CPngPalette while they fit; the first row it refuses makes
 * ToRgba write the headers and replay the earlier rows as RGBA, and later rows go straight to the
 * deflating bands. If no row is refused, End has WriteIndexed do the same with packed indices.
 * Between successful calls, a set m_palette means nothing has been written yet, and a cleared one
 * that m_bands exists.
 */
#include "sheet/encode/PngSheetEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "sheet/layout/PngFormat.h"
#include "sheet/encode/PngPalette.h"
#include "sheet/layout/PngSheetFormat.h"

namespace tilora {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

class CPngSheetEncoder final : public CSheetEncoder {
public:
    explicit CPngSheetEncoder(const PngSheetSetup& setup) : m_setup(setup) {}

private:
    // One chunk: length, type, data, CRC-32 of type and data.
    bool Chunk(const char* type, const uint8_t* data, size_t size) {
        // PNG caps a chunk's length at 2^31 - 1 bytes.
        if (size > 0x7FFFFFFFU) {
            return Fail(EFBIG);
        }
        std::vector<uint8_t> head;
        PutU32(head, static_cast<uint32_t>(size));
        head.insert(head.end(), type, type + 4);
        // The CRC starts after the four length bytes, which it leaves out.
        uLong crc = crc32(0, head.data() + 4, 4);
        if (size > 0) {
            crc = crc32_z(crc, data, size);  // null data would start a new CRC
        }
        std::vector<uint8_t> tail;
        PutU32(tail, static_cast<uint32_t>(crc));
        return Write(head.data(), head.size()) && (size == 0 || Write(data, size)) && Write(tail.data(), 4);
    }

    bool Head(uint8_t bitDepth, uint8_t colourType) {
        std::vector<uint8_t> ihdr;
        PutU32(ihdr, Grid().width);
        PutU32(ihdr, Grid().height);
        // Compression method, filter method and interlacing: 0 is deflate, the five row filters,
        // and none.
        ihdr.insert(ihdr.end(), {bitDepth, colourType, 0, 0, 0});
        const uint8_t srgb = pngsheet::kRenderingIntent;
        return Write(png::kSignature, sizeof png::kSignature) && Chunk("IHDR", ihdr.data(), ihdr.size()) &&
               Chunk("sRGB", &srgb, 1);
    }

    // Call it after every chunk that must precede the pixels, since each band that PutRows or
    // Finish delivers becomes an IDAT chunk at once.
    void StartBands(size_t rowBytes, uint32_t bpp, PngFilterChoice choice) {
        m_bands = std::make_unique<CDeflateBands>(m_setup.deflate, rowBytes, bpp, choice,
                                                  [this](const uint8_t* data, size_t size) {
                                                      return Chunk("IDAT", data, size);
                                                  });
    }

    bool BandsFailed() {
        const WriteFailure& failure = m_bands->Failure();
        if (failure.error != 0) {
            return Fail(failure.error);
        }
        return failure.text.empty() ? false : FailWith(failure.text);  // the sink's own error is already kept
    }

    // Writes nothing: IHDR holds the bit depth and colour type, which depend on pixels still to
    // come.
    bool Begin() override {
        m_palette = std::make_unique<CPngPalette>(m_setup.indexedLimit);
        m_rowPixels = static_cast<size_t>(Grid().width) * Grid().cellHeight;
        return m_palette->Healthy() || Fail(ENOMEM);
    }

    bool Put(const uint8_t* pixels, uint32_t) override {
        if (m_palette) {
            if (m_palette->Add(pixels, m_rowPixels)) {
                ++m_indexedRows;
                return true;
            }
            // The refused cell row is not among those ToRgba replays, so it still goes to PutRows
            // below.
            if (!ToRgba()) {
                return false;
            }
        }
        return m_bands->PutRows(pixels, Grid().cellHeight) || BandsFailed();
    }

    // A 257th colour: the rows so far go out as RGBA, from their indices.
    bool ToRgba() {
        // Add also refuses when zlib fails, and then the kept indices can't be relied on.
        if (!m_palette->Healthy()) {
            return Fail(ENOMEM);
        }
        if (!Head(8, png::kColourRgba)) {
            return false;
        }
        StartBands(static_cast<size_t>(Grid().width) * pngsheet::kPixelBytes, pngsheet::kPixelBytes,
                   PngFilterChoice::Adaptive);
        std::vector<uint8_t> indices(m_rowPixels);
        std::vector<uint8_t> rgba(m_rowPixels * pngsheet::kPixelBytes);
        const auto& colours = m_palette->Colours();
        // Counting accepted rows matters: a row refused for the limit may sit at the end of the
        // kept indices.
        for (uint32_t row = 0; row < m_indexedRows; ++row) {
            if (!m_palette->ReadIndices(indices.data(), indices.size())) {
                return Fail(ENOMEM);
            }
            for (size_t i = 0; i < indices.size(); ++i) {
                std::copy(colours[indices[i]].begin(), colours[indices[i]].end(), rgba.begin() + 4 * i);
            }
            if (!m_bands->PutRows(rgba.data(), Grid().cellHeight)) {
                return BandsFailed();
            }
        }
        // With the palette gone, later Puts skip it and End won't write an indexed file.
        m_palette.reset();
        return true;
    }

    bool End() override {
        if (m_palette && !WriteIndexed()) {
            return false;
        }
        // Finish delivers the bands still in flight, so the last IDAT precedes IEND.
        if (!m_bands->Finish()) {
            return BandsFailed();
        }
        return Chunk("IEND", nullptr, 0);
    }

    // At most 256 values: the palette, the entries with alpha first so that
    // tRNS ends at the last of them, and the rows at the fewest bits an index.
    bool WriteIndexed() {
        if (!m_palette->Healthy()) {
            return Fail(ENOMEM);
        }
        const auto& colours = m_palette->Colours();
        std::vector<uint8_t> order(colours.size());  // old index -> new
        std::vector<uint8_t> plte;
        std::vector<uint8_t> trns;
        // Pass 0 takes the colours that aren't opaque, pass 1 the rest, each in its old order.
        // Opaque red, half-clear blue and opaque green get order 1, 0, 2, and tRNS is one byte
        // long; entries past its end count as opaque.
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < colours.size(); ++i) {
                if ((colours[i][3] != 255) == (pass == 0)) {
                    order[i] = static_cast<uint8_t>(plte.size() / 3);
                    plte.insert(plte.end(), colours[i].begin(), colours[i].begin() + 3);
                    if (pass == 0) {
                        trns.push_back(colours[i][3]);
                    }
                }
            }
        }
        const uint8_t depth = pngsheet::IndexBits(colours.size());
        if (!Head(depth, png::kColourIndexed) || !Chunk("PLTE", plte.data(), plte.size()) ||
            (!trns.empty() && !Chunk("tRNS", trns.data(), trns.size()))) {
            return false;
        }
        const uint32_t width = Grid().width;
        // Rounded up to whole bytes: 5 pixels at 4 bits are 20 bits, so 3 bytes.
        const size_t rowBytes = (static_cast<size_t>(width) * depth + 7) / 8;
        // PNG counts a pixel smaller than a byte as one byte for filtering, hence 1.
        StartBands(rowBytes, 1, PngFilterChoice::None);
        std::vector<uint8_t> indices(m_rowPixels);
        std::vector<uint8_t> packed(rowBytes * Grid().cellHeight);
        const uint32_t perByte = 8 / depth;
        for (uint32_t row = 0; row < m_indexedRows; ++row) {
            if (!m_palette->ReadIndices(indices.data(), indices.size())) {
                return Fail(ENOMEM);
            }
            // The pixels are ORed in, so bits of the cell row before must be cleared first.
            std::fill(packed.begin(), packed.end(), 0);
            for (uint32_t y = 0; y < Grid().cellHeight; ++y) {
                const uint8_t* in = indices.data() + static_cast<size_t>(y) * width;
                uint8_t* out = packed.data() + y * rowBytes;
                for (uint32_t x = 0; x < width; ++x) {
                    // The leftmost pixel in the byte's highest bits.
                    const uint32_t shift = (perByte - 1 - x % perByte) * depth;
                    // At depth 2 a byte holds 4 pixels: x = 5 goes to byte 1 with shift (4 - 1 -
                    // 1) * 2 = 4.
                    out[x / perByte] |= static_cast<uint8_t>(order[in[x]] << shift);
                }
            }
            if (!m_bands->PutRows(packed.data(), Grid().cellHeight)) {
                return BandsFailed();
            }
        }
        m_palette.reset();
        return true;
    }

    PngSheetSetup m_setup;
    size_t m_rowPixels = 0;
    std::unique_ptr<CPngPalette> m_palette;  // while the sheet may be indexed
    uint32_t m_indexedRows = 0;              // cell rows the palette holds
    std::unique_ptr<CDeflateBands> m_bands;
};

}  // namespace

std::unique_ptr<CSheetEncoder> MakePngSheetEncoder() { return MakePngSheetEncoder(PngSheetSetup()); }

std::unique_ptr<CSheetEncoder> MakePngSheetEncoder(const PngSheetSetup& setup) {
    return std::make_unique<CPngSheetEncoder>(setup);
}

}  // namespace tilora
