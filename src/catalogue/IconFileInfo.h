#pragma once

#include <cstdint>

#include "common/PtrArray.h"
#include "common/TextBuffer.h"

namespace tilora {

// One image of an icon file as its own bitmap header describes it.
struct IconEntryInfo {
    uint16_t width;     // low 16 bits of the header's width
    uint16_t bitCount;  // bits per pixel
};

// One catalogued icon file: where it is, the name it sorts and shows by, and
// what the survey found in it. The array holds its images in directory order.
class CIconFileInfo : public CPtrArray<IconEntryInfo> {
public:
    CIconFileInfo() = default;
    ~CIconFileInfo() override;

    void AddEntry(uint16_t width, uint16_t bitCount);
    void DeleteEntries();

    CTextBuffer m_filePath;  // the folder searched, '/', the name as found
    CTextBuffer m_fileName;  // the name alone, lower-cased
    uint8_t m_usable = 0;    // 1 when an image of the icon size at 4 or 8 bits was found
};

}  // namespace tilora
