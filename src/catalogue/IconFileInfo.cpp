#include "catalogue/IconFileInfo.h"

namespace tilora {

CIconFileInfo::~CIconFileInfo() { DeleteEntries(); }

void CIconFileInfo::AddEntry(uint16_t width, uint16_t bitCount, int32_t height, ImageFormat format) {
    Add(new IconEntryInfo {width, bitCount, height, format});
}

void CIconFileInfo::DeleteEntries() {
    for (int i = 0; i < GetSize(); ++i) {
        delete GetAt(i);
    }
    SetSize(0);
}

}  // namespace tilora
