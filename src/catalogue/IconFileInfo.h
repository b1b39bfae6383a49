#pragma once

#include <cstdint>
#include <optional>

#include "common/PtrArray.h"
#include "common/TextBuffer.h"

namespace tilora {

// How an image inside an icon file is stored.
enum class ImageFormat : uint8_t { Bmp, Png };

// One image of an icon file as its own bitmap header describes it.
struct IconEntryInfo {
    uint16_t width;        // low 16 bits of the header's width: what the lists show
    uint16_t bitCount;     // bits per pixel
    ImageFormat format = ImageFormat::Bmp;
    int64_t fullWidth = 0; // the header's width, all of it (a bitmap's is signed)
    int64_t height = 0;    // the image's own rows (a bitmap header counts the mask's too)
};

// One catalogued icon file: where it is, the name it sorts and shows by, and
// what the survey found in it. The array holds its images in directory order.
class CIconFileInfo : public CPtrArray<IconEntryInfo> {
public:
    CIconFileInfo() = default;
    ~CIconFileInfo() override;

    // fullWidth, when not given, is width.
    void AddEntry(uint16_t width, uint16_t bitCount, int64_t height = 0, ImageFormat format = ImageFormat::Bmp,
                  std::optional<int64_t> fullWidth = std::nullopt);
    void DeleteEntries();

    CTextBuffer m_filePath;  // the folder searched, '/', the name as found
    CTextBuffer m_fileName;  // the name alone, lower-cased
    uint8_t m_usable = 0;    // 1 when an image of the icon size at 4 or 8 bits was found
    int m_chosenImage = -1;  // the entry the sheet takes, when usable
    // A decoder's own word on why the file is not usable (libspng's, for a
    // PNG image it could not decode): static text, or null.
    const char* m_reasonDetail = nullptr;
};

}  // namespace tilora
