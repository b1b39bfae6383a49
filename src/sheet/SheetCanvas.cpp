#include "sheet/SheetCanvas.h"

#include <cerrno>
#include <cstring>

namespace tilora {

namespace {

// Layouts the grid arithmetic relies on: whole bytes for half an icon row and
// for a quarter of the gap (sizes and gaps in steps of 4). A gap above 0
// leaves at least one background row below each icon; gap 0 none at all.
bool LayoutFits(int iconCount, int iconSize, int gap, int perRow) {
    return iconCount >= 1 && perRow >= 1 && iconSize >= 8 && iconSize % 4 == 0 && gap >= 0 && gap % 4 == 0 &&
           static_cast<int64_t>(iconSize) + gap <= INT32_MAX;
}

// How far an icon stands below its cell's top: one row above the middle of
// the gap, or none when the icons touch (a strip for an image list).
size_t TopInset(int gap) { return gap > 0 ? static_cast<size_t>(gap / 2) - 1 : 0; }

}  // namespace

CSheetCanvas::Place CSheetCanvas::PlaceOf(int index, int columns, int iconSize, int gap) {
    const int column = index % (columns > 0 ? columns : 1);
    const int row = index / (columns > 0 ? columns : 1);
    const int pitch = iconSize + gap;
    if (gap == 0) {
        return {column, row, column * pitch, row * pitch};
    }
    return {column, row, column * pitch + gap / 2, row * pitch + static_cast<int>(TopInset(gap))};
}

uint64_t CSheetCanvas::CellRowBytes(SheetFormat format, uint64_t width, uint64_t cell) {
    return format.Row().PixelBytes(width * cell);
}

bool CSheetCanvas::Setup(int iconCount, int iconSize, int gap, int perRow, SheetFormat format, uint32_t background,
                         CByteSink* sink) {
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
    const SheetFormatRow& row = format.Row();
    if (row.fileBytes != nullptr &&
        row.fileBytes(static_cast<uint64_t>(perRow * cell), static_cast<uint64_t>(rows * cell)) > row.largestFile) {
        return false;  // more than the format's fields can describe
    }
    m_columns = perRow;
    m_rows = static_cast<int>(rows);
    m_width = static_cast<int>(perRow * cell);
    m_height = static_cast<int>(rows * cell);
    m_iconSize = iconSize;
    m_gap = gap;
    m_bits = TileBits(row.tile);
    m_fill = BackgroundOf(row.tile, background);
    const uint64_t band = CellRowBytes(format, static_cast<uint64_t>(m_width), static_cast<uint64_t>(cell));
    if (band > SIZE_MAX || !m_band.SetSize(static_cast<size_t>(band)) || m_band.Data() == nullptr) {
        Clear();
        return false;
    }
    m_encoder = row.makeEncoder();
    const SheetGrid grid {static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height), static_cast<uint32_t>(cell),
                          static_cast<uint32_t>(m_rows)};
    // A file that cannot be started fails the sheet, not the grid: the
    // icons are placed and reported all the same, and Failure() says why
    // the file was not written.
    m_encoder->Start(grid, sink != nullptr ? *sink : m_memory);
    FillBand();
    return true;
}

void CSheetCanvas::Clear() {
    m_columns = m_rows = m_width = m_height = m_iconSize = m_gap = m_rowFill = m_rowsDone = 0;
    m_bits = 0;
    m_fill = TileFill();
    m_band.Free();
    m_tile.Free();
    m_encoder.reset();
    m_memory = CMemorySink();
    m_finished = false;
}

const WriteFailure& CSheetCanvas::Failure() const {
    static const WriteFailure kNone;
    return m_encoder ? m_encoder->Failure() : kNone;
}

size_t CSheetCanvas::TileBytes() const {
    return static_cast<size_t>(m_iconSize) * static_cast<size_t>(m_iconSize) * m_bits / 8;
}

void CSheetCanvas::FillBand() {
    // One row of the pattern, then copies of it.
    const size_t rowBytes = static_cast<size_t>(m_width) * m_bits / 8;
    uint8_t* band = m_band.Data();
    if (m_fill.count == 1 || (m_fill.bytes[0] == 0 && m_fill.bytes[1] == 0 && m_fill.bytes[2] == 0 &&
                              m_fill.bytes[3] == 0)) {
        std::memset(band, m_fill.bytes[0], m_band.Size());
        return;
    }
    for (size_t at = 0; at < rowBytes; at += m_fill.count) {
        std::memcpy(band + at, m_fill.bytes, m_fill.count);
    }
    for (size_t at = rowBytes; at < m_band.Size(); at += rowBytes) {
        std::memcpy(band + at, band, rowBytes);
    }
}

uint8_t* CSheetCanvas::NextTile() {
    if (m_band.Data() == nullptr || m_rowsDone >= m_rows) {
        return nullptr;
    }
    if (m_tile.Data() == nullptr && (!m_tile.SetSize(TileBytes()) || m_tile.Data() == nullptr)) {
        return nullptr;
    }
    return m_tile.Data();
}

void CSheetCanvas::CommitTile() {
    if (NextTile() != nullptr) {
        Paste(m_tile.Data());
    }
}

bool CSheetCanvas::Paste(const uint8_t* tile) {
    if (m_band.Data() == nullptr || m_rowsDone >= m_rows) {
        return false;
    }
    // The tile's rows into the cell row, where its icon stands.
    const size_t rowBytes = static_cast<size_t>(m_width) * m_bits / 8;
    const size_t tileRow = static_cast<size_t>(m_iconSize) * m_bits / 8;
    const size_t x = static_cast<size_t>(m_rowFill) * static_cast<size_t>(m_iconSize + m_gap) +
                     static_cast<size_t>(m_gap / 2);
    uint8_t* at = m_band.Data() + TopInset(m_gap) * rowBytes + x * m_bits / 8;
    for (size_t i = 0; i < static_cast<size_t>(m_iconSize); ++i) {
        std::memcpy(at + i * rowBytes, tile + i * tileRow, tileRow);
    }
    if (++m_rowFill == m_columns) {
        SendRow();
    }
    return true;
}

void CSheetCanvas::SkipTile() {
    if (m_band.Data() == nullptr || m_rowsDone >= m_rows) {
        return;
    }
    // The band is background where no tile was put.
    if (++m_rowFill == m_columns) {
        SendRow();
    }
}

void CSheetCanvas::SendRow() {
    m_encoder->PutCellRow(m_band.Data());
    m_rowFill = 0;
    ++m_rowsDone;
    if (m_rowsDone < m_rows) {
        FillBand();
    }
}

void CSheetCanvas::FinishSheet() {
    if (!m_encoder || m_finished) {
        return;
    }
    m_finished = true;
    // Cells the icons never reached (files that failed in the sheet pass)
    // stay background.
    while (m_rowsDone < m_rows) {
        SendRow();
    }
    m_encoder->Finish();
    m_band.Free();
    m_tile.Free();
}

}  // namespace tilora
