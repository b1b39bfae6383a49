/*
 * Owns a file's icon entries through raw pointers: AddEntry stores a heap copy, and DeleteEntries,
 * also run on destruction, frees them.
 */
#include "catalogue/IconFileInfo.h"

namespace tilora {

CIconFileInfo::~CIconFileInfo() { DeleteEntries(); }

int64_t IconEntryInfo::SquareSide() const {
    if (fullWidth <= 0) {
        return 0;
    }
    // A bitmap's height counts its mask rows too: width 32 needs height 64.
    const int64_t squareHeight = format == ImageFormat::Bmp ? 2 * fullWidth : fullWidth;
    return height == squareHeight ? fullWidth : 0;
}

void CIconFileInfo::AddEntry(uint16_t width, uint16_t bitCount) {
    AddEntry(IconEntryInfo {.width = width, .bitCount = bitCount, .fullWidth = width});
}

void CIconFileInfo::AddEntry(const IconEntryInfo& entry) { Add(new IconEntryInfo(entry)); }

void CIconFileInfo::DeleteEntries() {
    for (int i = 0; i < GetSize(); ++i) {
        delete GetAt(i);
    }
    SetSize(0);
}

}  // namespace tilora
