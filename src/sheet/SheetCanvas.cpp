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

bool CSheetCanvas::Setup(int iconCount, int iconSize, int gap, int perRow, SheetFormat format, uint32_t background,
                         CByteSink* sink) {
    // Nothing of an earlier layout may outlive a failed one.
    Clear();
    if (!LayoutFits(iconCount, iconSize, gap, perRow)) {
        return false;
    }
    const SheetGeometry geometry = SheetGeometry::Of(static_cast<uint64_t>(iconCount), static_cast<uint64_t>(iconSize),
                                                     static_cast<uint64_t>(gap), static_cast<uint64_t>(perRow), format);
    if (geometry.width > INT32_MAX || geometry.height > INT32_MAX) {
        return false;
    }
    if (!geometry.FitsFields()) {
        return false;  // more than the format's fields can describe
    }
    m_geometry = geometry;
    m_fill = BackgroundOf(format.Row().tile, background);
    const uint64_t band = geometry.CellRowBytes();
    if (band > SIZE_MAX || !m_band.SetSize(static_cast<size_t>(band)) || m_band.Data() == nullptr) {
        Clear();
        return false;
    }
    m_encoder = format.Row().makeEncoder();
    // A file that cannot be started fails the sheet, not the grid: the
    // icons are placed and reported all the same, and Failure() says why
    // the file was not written.
    m_encoder->Start(geometry.Grid(), sink != nullptr ? *sink : m_memory);
    FillBand();
    return true;
}

void CSheetCanvas::Clear() {
    m_geometry = SheetGeometry();
    m_rowFill = m_rowsDone = 0;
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

void CSheetCanvas::FillBand() {
    // One row of the pattern, then copies of it.
    const size_t rowBytes = static_cast<size_t>(m_geometry.RowBytes());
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
    if (m_band.Data() == nullptr || m_rowsDone >= Rows()) {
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
    if (m_band.Data() == nullptr || m_rowsDone >= Rows()) {
        return false;
    }
    // The tile's rows into the cell row, where its icon stands.
    const size_t rowBytes = static_cast<size_t>(m_geometry.RowBytes());
    const size_t tileRow = static_cast<size_t>(m_geometry.TileRowBytes());
    const int gap = static_cast<int>(m_geometry.gap);
    const uint64_t x = static_cast<uint64_t>(m_rowFill) * m_geometry.cell + static_cast<uint64_t>(gap / 2);
    uint8_t* at = m_band.Data() + TopInset(gap) * rowBytes + static_cast<size_t>(m_geometry.PixelBytes(x));
    for (size_t i = 0; i < static_cast<size_t>(m_geometry.iconSize); ++i) {
        std::memcpy(at + i * rowBytes, tile + i * tileRow, tileRow);
    }
    if (++m_rowFill == Columns()) {
        SendRow();
    }
    return true;
}

void CSheetCanvas::SkipTile() {
    if (m_band.Data() == nullptr || m_rowsDone >= Rows()) {
        return;
    }
    // The band is background where no tile was put.
    if (++m_rowFill == Columns()) {
        SendRow();
    }
}

void CSheetCanvas::SendRow() {
    m_encoder->PutCellRow(m_band.Data());
    m_rowFill = 0;
    ++m_rowsDone;
    if (m_rowsDone < Rows()) {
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
    while (m_rowsDone < Rows()) {
        SendRow();
    }
    m_encoder->Finish();
    m_band.Free();
    m_tile.Free();
}

}  // namespace tilora
