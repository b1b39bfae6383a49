/*
 * Walks an icon file's directory in order, recording each image it reaches and remembering the
 * first of the sheet's kind. The file counts as usable only once the directory check has passed,
 * all headers were reached and such an image was found; the other ways out leave m_usable at 0.
 */
#include "sheet/IconSurvey.h"

#include "sheet/IcoFormat.h"

namespace tilora {

IconReason SurveyIcon(std::span<const uint8_t> file, int iconSize, CIconFileInfo& record) {
    record.m_usable = 0;
    record.m_chosenImage = -1;
    const IconReason directory = ico::CheckDirectory(file);
    if (directory != IconReason::Usable) {
        return directory;
    }
    const uint32_t count = ico::ImageCount(file);
    const uint32_t reached = ico::FirstImageHeaderPastEnd(file);
    for (uint32_t j = 0; j < reached; ++j) {
        const int32_t width = ico::ImageWidth(file, j);
        const uint16_t bitCount = ico::ImageBitCount(file, j);
        const bool png = ico::IsPngImage(file, j);
        const int32_t height = png ? ico::PngImageHeight(file, j) : ico::ImageHeight(file, j);
        record.AddEntry(static_cast<uint16_t>(width), bitCount, height, png ? ImageFormat::Png : ImageFormat::Bmp);
        // The sheet takes the first match, as the add steps choose it.
        if (record.m_chosenImage < 0 && IsSheetImage(width, bitCount, iconSize)) {
            record.m_chosenImage = static_cast<int>(j);
        }
    }
    // A match found before the cut-off header is withdrawn: with count 3 and reached 2, both
    // entries stay recorded but m_chosenImage returns to -1.
    if (reached < count) {
        record.m_chosenImage = -1;
        return IconReason::ImageHeaderPastEnd;
    }
    if (record.m_chosenImage < 0) {
        return IconReason::NoImageOfSize;
    }
    record.m_usable = 1;
    return IconReason::Usable;
}

}  // namespace tilora
