#pragma once

#include <cstdint>

#include "common/PtrArray.h"
#include "common/TextBuffer.h"

namespace tilora {

// How an image inside an icon file is stored.
enum class ImageFormat : uint8_t { Bmp, Png };

// One image of an icon file as its own bitmap header describes it.
struct IconEntryInfo {
    uint16_t width;     // low 16 bits of the header's width
    uint16_t bitCount;  // bits per pixel
    int32_t height = 0; // the image's own rows (a bitmap header counts the mask's too)
    ImageFormat format = ImageFormat::Bmp;
};

// One catalogued icon file: where it is, the name it sorts and shows by, and
// what the survey found in it. The array holds its images in directory order.
class CIconFileInfo : public CPtrArray<IconEntryInfo> {
public:
    CIconFileInfo() = default;
    ~CIconFileInfo() override;

    void AddEntry(uint16_t width, uint16_t bitCount, int32_t height = 0, ImageFormat format = ImageFormat::Bmp);
    void DeleteEntries();

    CTextBuffer m_filePath;  // the folder searched, '/', the name as found
    CTextBuffer m_fileName;  // the name alone, lower-cased
    uint8_t m_usable = 0;    // 1 when an image of the icon size at 4 or 8 bits was found
    int m_chosenImage = -1;  // the entry the sheet takes, when usable
};

}  // namespace tilora
