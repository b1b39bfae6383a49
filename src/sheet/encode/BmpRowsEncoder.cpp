#include "sheet/encode/BmpRowsEncoder.h"

#include <algorithm>

namespace tilora {

namespace {

// The rows turned for the file go out in pieces of about this much, so the
// encoder holds no second copy of a large cell row.
constexpr uint64_t kPieceBytes = uint64_t {1} << 20;

}  // namespace

bool CBmpRowsEncoder::Begin() {
    std::vector<uint8_t> headers(HeaderBytes());
    WriteHeaders(headers.data());
    const uint64_t rowLength = RowLength(Grid().width);
    m_rowsPerPiece = static_cast<uint32_t>(std::clamp<uint64_t>(kPieceBytes / rowLength, 1, Grid().cellHeight));
    m_stored.resize(static_cast<size_t>(rowLength * m_rowsPerPiece));
    return WriteAt(0, headers.data(), headers.size());
}

bool CBmpRowsEncoder::Put(const uint8_t* pixels, uint32_t cellRow) {
    const SheetGrid& grid = Grid();
    const uint64_t rowLength = RowLength(grid.width);
    const uint64_t pixelRow = PixelRowBytes(grid.width);
    // The file stores the rows bottom up: the cell row's last row comes
    // first, and each piece is rows that follow each other in the file.
    const uint64_t rowsBelow = static_cast<uint64_t>(grid.cellRows - 1 - cellRow) * grid.cellHeight;
    for (uint32_t done = 0; done < grid.cellHeight; done += m_rowsPerPiece) {
        const uint32_t rows = std::min(m_rowsPerPiece, grid.cellHeight - done);
        for (uint32_t j = 0; j < rows; ++j) {
            StoreRow(pixels + (grid.cellHeight - 1 - done - j) * pixelRow, grid.width, m_stored.data() + j * rowLength);
        }
        if (!WriteAt(HeaderBytes() + (rowsBelow + done) * rowLength, m_stored.data(),
                     static_cast<size_t>(rows * rowLength))) {
            return false;
        }
    }
    return true;
}

bool CBmpRowsEncoder::End() {
    std::vector<uint8_t>().swap(m_stored);
    return true;
}

}  // namespace tilora
