#include <cstdint>
#include <cstring>
#include <new>

#include "sheet/IconSheet.h"

namespace tilora {

namespace {
constexpr int kPaletteOffset = 54;

// Layouts the grid arithmetic relies on: whole bytes for half an icon row and
// for a quarter of the gap, and at least one background row below each icon.
bool LayoutFits(int usableCount, int iconSize, int gap, int perRow) {
    return usableCount >= 1 && perRow >= 1 && iconSize > 0 && iconSize % 16 == 0 && gap > 0 && gap % 4 == 0 &&
           static_cast<int64_t>(iconSize) + gap <= INT32_MAX;
}
}  // namespace

CIconSheet::~CIconSheet() { delete[] m_tiles; }

int CIconSheet::SetupSheet(int usableCount, int iconSize, int gap, int perRow) {
    // Tiles of an earlier layout must not outlive a failed one.
    delete[] m_tiles;
    m_tiles = nullptr;
    if (!LayoutFits(usableCount, iconSize, gap, perRow)) {
        return 0;
    }
    const int64_t cell = static_cast<int64_t>(iconSize) + gap;
    const int64_t rows = usableCount / perRow + (usableCount % perRow != 0 ? 1 : 0);
    if (perRow * cell > INT32_MAX || rows * cell > INT32_MAX) {
        return 0;
    }
    m_gap = gap;
    m_perRow = perRow;
    m_rows = static_cast<int>(rows);
    m_width = static_cast<int>(perRow * cell);
    m_height = static_cast<int>(rows * cell);
    if (!CreateImage(m_width, m_height)) {
        return 0;
    }
    m_rowFill = 0;
    m_rowsDone = 0;

    m_tiles = new (std::nothrow) CByteBuffer[static_cast<size_t>(perRow)];
    if (m_tiles == nullptr) {
        return 0;
    }
    const size_t tileBytes = static_cast<size_t>(iconSize) * static_cast<size_t>(iconSize) / 2;
    for (int j = 0; j < perRow; ++j) {
        if (!m_tiles[j].SetSize(tileBytes) || m_tiles[j].Data() == nullptr) {
            delete[] m_tiles;
            m_tiles = nullptr;
            return 0;
        }
    }

    // The background is whatever the stored palette calls white, so the sheet
    // and the mask's transparent pixels agree by construction.
    const uint8_t* palette = m_image.Data() + kPaletteOffset;
    m_background = 0;
    for (int i = 0; i < 16; ++i) {
        const uint8_t* entry = palette + 4 * i;
        if (entry[0] == 255 && entry[1] == 255 && entry[2] == 255) {
            m_background = static_cast<uint8_t>(i);
            break;
        }
    }
    std::memset(m_image.Data() + kBitmapHeaderBytes, m_background * 17, m_image.Size() - kBitmapHeaderBytes);
    return 1;
}

void CIconSheet::FillRemainingTiles(int column) {
    for (int j = column < 0 ? 0 : column; j < m_perRow; ++j) {
        std::memset(m_tiles[j].Data(), m_background * 17, m_tiles[j].Size());
    }
}

void CIconSheet::PasteTileRow(uint8_t* pixelRows, int cellRow, int iconSize) {
    const size_t rowLength = BitmapRowLength(static_cast<uint32_t>(m_width));
    // One background row more below the icon than above it.
    const size_t firstRow = static_cast<size_t>(iconSize + m_gap) * static_cast<size_t>(cellRow) +
                            static_cast<size_t>(m_gap / 2) + 1;
    for (int i = 0; i < iconSize; ++i) {
        CopyTileScanline(pixelRows + (firstRow + static_cast<size_t>(i)) * rowLength, i, iconSize);
    }
}

int CIconSheet::CopyTileScanline(uint8_t* pixelRow, int tileRow, int iconSize) {
    const size_t tileRowBytes = static_cast<size_t>(iconSize) / 2;
    for (int j = 0; j < m_perRow; ++j) {
        const size_t at = static_cast<size_t>(j) * static_cast<size_t>(iconSize + m_gap) / 2 +
                          static_cast<size_t>(m_gap / 4);
        std::memcpy(pixelRow + at, m_tiles[j].Data() + static_cast<size_t>(tileRow) * tileRowBytes, tileRowBytes);
    }
    return static_cast<int>(tileRowBytes);
}

bool CIconSheet::TilesHold(int iconSize) const {
    return m_tiles != nullptr && iconSize > 0 && iconSize % 16 == 0 &&
           m_tiles[0].Size() == static_cast<size_t>(iconSize) * static_cast<size_t>(iconSize) / 2;
}

void CIconSheet::FlushRow(int iconSize) {
    const int cellRow = m_rows - m_rowsDone - 1;
    // More rows than the layout holds, or tiles of another size, would be
    // pasted outside the image.
    if (cellRow < 0 || !TilesHold(iconSize)) {
        return;
    }
    FillRemainingTiles(m_rowFill);
    PasteTileRow(m_image.Data() + kBitmapHeaderBytes, cellRow, iconSize);
    m_rowFill = 0;
    ++m_rowsDone;
}

}  // namespace tilora
