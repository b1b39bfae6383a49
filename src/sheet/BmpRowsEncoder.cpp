#include "sheet/BmpRowsEncoder.h"

namespace tilora {

bool CBmpRowsEncoder::Begin() {
    std::vector<uint8_t> headers(HeaderBytes());
    WriteHeaders(headers.data());
    m_stored.resize(static_cast<size_t>(RowLength(Grid().width) * Grid().cellHeight));
    return WriteAt(0, headers.data(), headers.size());
}

bool CBmpRowsEncoder::Put(const uint8_t* pixels, uint32_t cellRow) {
    const SheetGrid& grid = Grid();
    const uint64_t rowLength = RowLength(grid.width);
    const uint64_t pixelRow = PixelRowBytes(grid.width);
    // The cell row's top row is the last of its rows in the file.
    for (uint32_t i = 0; i < grid.cellHeight; ++i) {
        StoreRow(pixels + i * pixelRow, grid.width, m_stored.data() + (grid.cellHeight - 1 - i) * rowLength);
    }
    const uint64_t rowsBelow = static_cast<uint64_t>(grid.cellRows - 1 - cellRow) * grid.cellHeight;
    return WriteAt(HeaderBytes() + rowsBelow * rowLength, m_stored.data(), m_stored.size());
}

bool CBmpRowsEncoder::End() {
    std::vector<uint8_t>().swap(m_stored);
    return true;
}

}  // namespace tilora
