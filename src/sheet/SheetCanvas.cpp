#include "sheet/SheetCanvas.h"

#include <cstring>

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

bool CSheetCanvas::Setup(int iconCount, int iconSize, int gap, int perRow) {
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
    const uint64_t fileBytes = bmp::SheetFileBytes(static_cast<uint64_t>(perRow * cell), static_cast<uint64_t>(rows * cell));
    if (fileBytes > kLargestFile || !m_file.SetSize(fileBytes) || m_file.Data() == nullptr) {
        Clear();
        return false;
    }
    m_columns = perRow;
    m_rows = static_cast<int>(rows);
    m_width = static_cast<int>(perRow * cell);
    m_height = static_cast<int>(rows * cell);
    m_iconSize = iconSize;
    m_gap = gap;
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

void CSheetCanvas::Clear() {
    m_columns = m_rows = m_width = m_height = m_iconSize = m_gap = m_rowFill = m_rowsDone = 0;
    m_background = 0;
    m_file.Free();
    m_tiles.Free();
}

const uint8_t* CSheetCanvas::Palette() const {
    return m_file.Data() == nullptr ? nullptr : m_file.Data() + bmp::kPaletteOffset;
}

size_t CSheetCanvas::TileBytes() const { return static_cast<size_t>(m_iconSize) * static_cast<size_t>(m_iconSize) / 2; }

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
    std::memset(tile, m_background * 0x11, TileBytes());
    CommitTile();
}

void CSheetCanvas::FinishRow() {
    if (m_rowFill > 0 && NextTile() != nullptr) {
        PasteRow();
    }
}

void CSheetCanvas::PasteRow() {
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

}  // namespace tilora
