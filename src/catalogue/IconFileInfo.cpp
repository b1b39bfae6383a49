#include "catalogue/IconFileInfo.h"

namespace tilora {

CIconFileInfo::~CIconFileInfo() { DeleteEntries(); }

void CIconFileInfo::AddEntry(uint16_t width, uint16_t bitCount, int64_t height, ImageFormat format,
                             std::optional<int64_t> fullWidth) {
    Add(new IconEntryInfo {width, bitCount, format, fullWidth.value_or(width), height});
}

void CIconFileInfo::DeleteEntries() {
    for (int i = 0; i < GetSize(); ++i) {
        delete GetAt(i);
    }
    SetSize(0);
}

}  // namespace tilora
