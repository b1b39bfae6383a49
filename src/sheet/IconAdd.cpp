#include "sheet/IconSheet.h"

namespace tilora {

int CIconSheet::AddIconFile(CIconFileInfo& record, int iconSize, int usableIndex, int usableCount) {
    const int added = ReadIconFile(record, iconSize, 0, usableIndex, usableCount);
    // Icons already counted as added must reach the sheet even when the last
    // file fails (changed, cut short or gone since its survey).
    if (!added && usableIndex == usableCount - 1 && m_rowFill > 0) {
        FlushRow(iconSize);
    }
    return added;
}

int CIconSheet::AddFileImage(CIconFileInfo& record, uint8_t* image, uint32_t length, int iconSize, int usableIndex,
                             int usableCount) {
    if (!record.m_usable) {
        return 0;
    }
    // A tile for another size, or a row beyond the layout, would be written
    // outside the memory laid out for it.
    if (!TilesHold(iconSize) || m_rowsDone >= m_rows) {
        return 0;
    }
    if (!PrepareIconImage(image, length, iconSize)) {
        return 0;
    }
    if (!ExtractTile(image, length, iconSize, m_tiles[m_rowFill])) {
        return 0;
    }
    ++m_rowFill;
    if (m_rowFill == m_perRow || usableIndex == usableCount - 1) {
        FlushRow(iconSize);
    }
    return 1;
}

}  // namespace tilora
