#include "sheet/SheetCanvas.h"

#include <cstring>

#include "sheet/Bmp24Format.h"
#include "sheet/Bmp32Format.h"
#include "sheet/BmpFormat.h"

namespace tilora {

namespace {

// Layouts the grid arithmetic relies on: whole bytes for half an icon row and
// for a quarter of the gap (sizes and gaps in steps of 4). A gap above 0
// leaves at least one background row below each icon; gap 0 none at all.
bool LayoutFits(int iconCount, int iconSize, int gap, int perRow) {
    return iconCount >= 1 && perRow >= 1 && iconSize >= 8 && iconSize % 4 == 0 && gap >= 0 && gap % 4 == 0 &&
           static_cast<int64_t>(iconSize) + gap <= INT32_MAX;
}

// The file size field has 32 bits: a larger picture cannot be stored.
constexpr uint64_t kLargestFile = 0xFFFFFFFFULL;

uint32_t PixelBytes(SheetFormat format) {
    return format == SheetFormat::Bmp24 ? bmp24::kPixelBytes
           : format == SheetFormat::Bmp32 ? bmp32::kPixelBytes
                                          : pngsheet::kPixelBytes;
}

// The bytes of the file as laid out; for a PNG sheet, those of one cell row
// of its pixels, which is all it holds at once.
uint64_t LaidOutBytes(SheetFormat format, uint64_t width, uint64_t height, uint64_t cell) {
    switch (format) {
    case SheetFormat::Bmp4: return bmp::SheetFileBytes(width, height);
    case SheetFormat::Bmp24: return bmp24::FileBytes(width, height);
    case SheetFormat::Bmp32: return bmp32::FileBytes(width, height);
    case SheetFormat::Png: break;
    }
    return width * pngsheet::kPixelBytes * cell;
}

// How far an icon stands below its cell's top: one row above the middle of
// the gap, or none when the icons touch (a strip for an image list).
size_t TopInset(int gap) {
    return gap > 0 ? static_cast<size_t>(gap / 2) - 1 : 0;
}

}  // namespace

CSheetCanvas::Place CSheetCanvas::PlaceOf(int index, int columns, int iconSize, int gap) {
    const int column = index % (columns > 0 ? columns : 1);
    const int row = index / (columns > 0 ? columns : 1);
    const int pitch = iconSize + gap;
    if (gap == 0) {
        return {column, row, column * pitch, row * pitch};
    }
    return {column, row, column * pitch + gap / 2, row * pitch + gap / 2 - 1};
}

bool CSheetCanvas::Setup(int iconCount, int iconSize, int gap, int perRow, SheetFormat format, uint32_t background) {
    // Nothing of an earlier layout may outlive a failed one.
    Clear();
    if (!LayoutFits(iconCount, iconSize, gap, perRow)) {
        return false;
    }
    const int64_t cell = static_cast<int64_t>(iconSize) + gap;
    const int64_t rows = iconCount / perRow + (iconCount % perRow != 0 ? 1 : 0);
    if (perRow * cell > INT32_MAX || rows * cell > INT32_MAX) {
        return false;
    }
    const uint64_t fileBytes =
        LaidOutBytes(format, static_cast<uint64_t>(perRow * cell), static_cast<uint64_t>(rows * cell),
                     static_cast<uint64_t>(cell));
    m_columns = perRow;
    m_rows = static_cast<int>(rows);
    m_width = static_cast<int>(perRow * cell);
    m_height = static_cast<int>(rows * cell);
    m_iconSize = iconSize;
    m_gap = gap;
    m_format = format;
    if (format != SheetFormat::Bmp4) {
        // Bmp24 stores the background's blue, green, red; the others a clear pixel.
        for (int c = 0; c < 3 && format == SheetFormat::Bmp24; ++c) {
            m_fill[c] = static_cast<uint8_t>(background >> (8 * c));
        }
        return SetupFullColour(fileBytes);
    }
    if (fileBytes > kLargestFile || !m_file.SetSize(fileBytes) || m_file.Data() == nullptr) {
        Clear();
        return false;
    }
    bmp::WriteSheetHeaders(m_file.Data(), static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height));
    if (!m_tiles.SetSize(TileBytes() * static_cast<size_t>(perRow)) || m_tiles.Data() == nullptr) {
        Clear();
        return false;
    }
    // The background is whatever the stored palette calls white, so the sheet
    // and the mask's transparent pixels agree by construction.
    m_background = bmp::FirstWhite(Palette());
    std::memset(m_file.Data() + bmp::kHeaderBytes, m_background * 0x11, m_file.Size() - bmp::kHeaderBytes);
    return true;
}

bool CSheetCanvas::SetupFullColour(uint64_t fileBytes) {
    const bool png = m_format == SheetFormat::Png;
    CByteBuffer& held = png ? m_band : m_file;
    // A 32-bit sheet's background is clear, all zeros: cleared by the
    // allocation, its pages are touched first as cell rows are pasted.
    const bool cleared = m_format == SheetFormat::Bmp32;
    if (fileBytes > kLargestFile || !(cleared ? held.SetSizeCleared(fileBytes) : held.SetSize(fileBytes)) ||
        held.Data() == nullptr ||
        !m_tiles.SetSize(TileBytes() * static_cast<size_t>(m_columns)) || m_tiles.Data() == nullptr) {
        Clear();
        return false;
    }
    if (png) {
        m_png = std::make_unique<pngsheet::CWriter>();
        if (!m_png->Start(static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height), m_pngFile)) {
            Clear();
            return false;
        }
        return true;
    }
    if (m_format == SheetFormat::Bmp24) {
        bmp24::WriteHeaders(m_file.Data(), static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height));
        const size_t rowLength = bmp24::RowLength(static_cast<uint64_t>(m_width));
        uint8_t* row = m_file.Data() + bmp24::kHeaderBytes;
        std::memset(row, 0, rowLength);  // the padding
        for (size_t x = 0; x < static_cast<size_t>(m_width); ++x) {
            std::memcpy(row + x * bmp24::kPixelBytes, m_fill, bmp24::kPixelBytes);
        }
        for (size_t y = 1; y < static_cast<size_t>(m_height); ++y) {
            std::memcpy(row + y * rowLength, row, rowLength);
        }
    } else {
        bmp32::WriteHeaders(m_file.Data(), static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height));
    }
    return true;
}

void CSheetCanvas::Clear() {
    m_columns = m_rows = m_width = m_height = m_iconSize = m_gap = m_rowFill = m_rowsDone = 0;
    m_background = 0;
    m_format = SheetFormat::Bmp4;
    std::memset(m_fill, 0, sizeof m_fill);
    m_file.Free();
    m_tiles.Free();
    m_band.Free();
    m_png.reset();
    m_encodeError.clear();
}

const uint8_t* CSheetCanvas::Palette() const {
    return m_file.Data() == nullptr || m_format != SheetFormat::Bmp4 ? nullptr : m_file.Data() + bmp::kPaletteOffset;
}

size_t CSheetCanvas::TileBytes() const {
    const size_t pixels = static_cast<size_t>(m_iconSize) * static_cast<size_t>(m_iconSize);
    return m_format == SheetFormat::Bmp4 ? pixels / 2 : pixels * PixelBytes(m_format);
}

uint8_t* CSheetCanvas::NextTile() {
    if (m_tiles.Data() == nullptr || m_rowsDone >= m_rows) {
        return nullptr;
    }
    return m_tiles.Data() + TileBytes() * static_cast<size_t>(m_rowFill);
}

void CSheetCanvas::CommitTile() {
    if (NextTile() == nullptr) {
        return;
    }
    if (++m_rowFill == m_columns) {
        PasteRow();
    }
}

void CSheetCanvas::SkipTile() {
    uint8_t* tile = NextTile();
    if (tile == nullptr) {
        return;
    }
    if (m_format == SheetFormat::Bmp24) {
        for (size_t at = 0; at < TileBytes(); at += bmp24::kPixelBytes) {
            std::memcpy(tile + at, m_fill, bmp24::kPixelBytes);
        }
    } else {
        // Bmp4's white in both nibbles; clear pixels in the formats with alpha.
        std::memset(tile, m_format == SheetFormat::Bmp4 ? m_background * 0x11 : 0, TileBytes());
    }
    CommitTile();
}

void CSheetCanvas::FinishRow() {
    if (m_rowFill > 0 && NextTile() != nullptr) {
        PasteRow();
    }
    if (m_format == SheetFormat::Png && m_png) {
        FinishPng();
    }
}

void CSheetCanvas::PasteRow() {
    if (m_format != SheetFormat::Bmp4) {
        PasteColourRow();
        return;
    }
    // The columns left empty show the background.
    const size_t tileBytes = TileBytes();
    std::memset(m_tiles.Data() + tileBytes * static_cast<size_t>(m_rowFill), m_background * 0x11,
                tileBytes * static_cast<size_t>(m_columns - m_rowFill));
    // Rows are stored bottom row first: the first cell row is the last in the file.
    const size_t cellRow = static_cast<size_t>(m_rows - m_rowsDone - 1);
    const size_t rowLength = bmp::RowLength(static_cast<uint64_t>(m_width));
    // With a gap the icon stands one row above the cell's middle; with none
    // it fills the cell, as a strip for an image list must.
    const size_t below = m_gap > 0 ? static_cast<size_t>(m_gap / 2) + 1 : 0;
    const size_t firstRow = static_cast<size_t>(m_iconSize + m_gap) * cellRow + below;
    const size_t tileRowBytes = static_cast<size_t>(m_iconSize) / 2;
    uint8_t* pixelRows = m_file.Data() + bmp::kHeaderBytes;
    for (size_t i = 0; i < static_cast<size_t>(m_iconSize); ++i) {
        uint8_t* row = pixelRows + (firstRow + i) * rowLength;
        for (size_t j = 0; j < static_cast<size_t>(m_columns); ++j) {
            const size_t at = j * static_cast<size_t>(m_iconSize + m_gap) / 2 + static_cast<size_t>(m_gap / 4);
            std::memcpy(row + at, m_tiles.Data() + j * tileBytes + i * tileRowBytes, tileRowBytes);
        }
    }
    m_rowFill = 0;
    ++m_rowsDone;
}

void CSheetCanvas::PasteColourRow() {
    if (m_format == SheetFormat::Png) {
        EncodeBand(true);
        m_rowFill = 0;
        ++m_rowsDone;
        return;
    }
    // The file is filled with the background already: only the cells that
    // hold an icon are written. Rows are stored bottom row first.
    const size_t pixelBytes = PixelBytes(m_format);
    const size_t rowLength = m_format == SheetFormat::Bmp24 ? bmp24::RowLength(static_cast<uint64_t>(m_width))
                                                            : bmp32::RowLength(static_cast<uint64_t>(m_width));
    uint8_t* pixelRows =
        m_file.Data() + (m_format == SheetFormat::Bmp24 ? bmp24::kHeaderBytes : bmp32::kHeaderBytes);
    const size_t cell = static_cast<size_t>(m_iconSize + m_gap);
    const size_t top = cell * static_cast<size_t>(m_rowsDone) + TopInset(m_gap);
    const size_t tileRowBytes = static_cast<size_t>(m_iconSize) * pixelBytes;
    for (size_t i = 0; i < static_cast<size_t>(m_iconSize); ++i) {
        uint8_t* row = pixelRows + (static_cast<size_t>(m_height) - 1 - (top + i)) * rowLength;
        for (size_t j = 0; j < static_cast<size_t>(m_rowFill); ++j) {
            const size_t at = (j * cell + static_cast<size_t>(m_gap / 2)) * pixelBytes;
            std::memcpy(row + at, m_tiles.Data() + j * TileBytes() + i * tileRowBytes, tileRowBytes);
        }
    }
    m_rowFill = 0;
    ++m_rowsDone;
}

void CSheetCanvas::EncodeBand(bool withTiles) {
    // The band is one cell row of the picture, top row first; the encoder
    // takes it a pixel row at a time.
    const size_t cell = static_cast<size_t>(m_iconSize + m_gap);
    const size_t rowBytes = static_cast<size_t>(m_width) * pngsheet::kPixelBytes;
    std::memset(m_band.Data(), 0, m_band.Size());
    if (withTiles) {
        const size_t tileRowBytes = static_cast<size_t>(m_iconSize) * pngsheet::kPixelBytes;
        const size_t top = TopInset(m_gap);
        for (size_t i = 0; i < static_cast<size_t>(m_iconSize); ++i) {
            uint8_t* row = m_band.Data() + (top + i) * rowBytes;
            for (size_t j = 0; j < static_cast<size_t>(m_rowFill); ++j) {
                const size_t at = (j * cell + static_cast<size_t>(m_gap / 2)) * pngsheet::kPixelBytes;
                std::memcpy(row + at, m_tiles.Data() + j * TileBytes() + i * tileRowBytes, tileRowBytes);
            }
        }
    }
    for (size_t y = 0; y < cell && m_png; ++y) {
        if (!m_png->PutRow(m_band.Data() + y * rowBytes)) {
            m_encodeError = m_png->Error();
            m_png.reset();
        }
    }
}

void CSheetCanvas::FinishPng() {
    // Cells the icons never reached (files that failed in the sheet pass)
    // stay clear.
    while (m_rowsDone < m_rows && m_png) {
        EncodeBand(false);
        ++m_rowsDone;
    }
    m_band.Free();
    if (!m_png) {
        return;
    }
    const std::vector<uint8_t> bytes = m_png->Finish();
    m_encodeError = m_png->Error();
    m_png.reset();
    if (!bytes.empty() && m_file.SetSize(bytes.size()) && m_file.Data() != nullptr) {
        std::memcpy(m_file.Data(), bytes.data(), bytes.size());
    }
}

}  // namespace tilora
