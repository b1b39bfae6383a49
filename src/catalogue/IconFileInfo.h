#pragma once

#include <cstdint>

#include "common/PtrArray.h"
#include "common/TextBuffer.h"

namespace tilora {

// How an image is stored: inside an icon file (BMP or PNG), or a file of its
// own (a PNG file, or an SVG document drawn at each size).
enum class ImageFormat : uint8_t { Bmp, Png, Svg };

// One image of an icon file as its own header describes it: the bitmap info
// header, or a PNG stream's IHDR.
struct IconEntryInfo {
    uint16_t width = 0;        // low 16 bits of the header's width: what the lists show
    uint16_t bitCount = 0;     // bits per pixel; a PNG image's bit depth x channels
    ImageFormat format = ImageFormat::Bmp;
    int64_t fullWidth = 0;     // the header's width, all of it (a bitmap's is signed)
    int64_t height = 0;        // the header's height: a bitmap's counts its mask rows too
    uint32_t compression = 0;  // a bitmap's; 0 none

    // The image's own rows.
    int64_t Rows() const { return format == ImageFormat::Png ? height : height / 2; }
    // The side of a square picture, as the header gives it; 0 when not square.
    int64_t SquareSide() const;
};

// One catalogued icon file: where it is, the name it sorts and shows by, and
// what the survey found in it. The array holds its images in directory order.
class CIconFileInfo : public CPtrArray<IconEntryInfo> {
public:
    CIconFileInfo() = default;
    ~CIconFileInfo() override;

    // A bitmap image known by its listed pair alone.
    void AddEntry(uint16_t width, uint16_t bitCount);
    void AddEntry(const IconEntryInfo& entry);
    void DeleteEntries();

    CTextBuffer m_filePath;  // the folder searched, '/', the name as found
    CTextBuffer m_fileName;  // the name alone, lower-cased
    uint8_t m_usable = 0;    // 1 when an image of the icon size at 4 or 8 bits was found
    int m_chosenImage = -1;  // the entry the sheet takes, when usable
    // A decoder's own word on why the file is not usable (libspng's, for a
    // PNG image it could not decode): static text, or null.
    const char* m_reasonDetail = nullptr;
    // The reader it goes to: its row in the table of sources (sheet/source/FileSource.h);
    // 0, the icon file's, unless the scan took it by another extension.
    uint8_t m_source = 0;
    // What its reader could not draw of it (an SVG document's features,
    // sheet/decode/SvgFeatures.h), one bit each; 0 when nothing was left out.
    uint32_t m_notDrawn = 0;
};

}  // namespace tilora
