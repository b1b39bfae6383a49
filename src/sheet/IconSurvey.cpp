#include "sheet/IconSurvey.h"

#include "sheet/IcoFormat.h"

namespace tilora {

IconReason SurveyIcon(std::span<const uint8_t> file, int iconSize, CIconFileInfo& record) {
    record.m_usable = 0;
    const IconReason directory = ico::CheckDirectory(file);
    if (directory != IconReason::Usable) {
        return directory;
    }
    const uint32_t count = ico::ImageCount(file);
    const uint32_t reached = ico::FirstImageHeaderPastEnd(file);
    bool found = false;
    for (uint32_t j = 0; j < reached; ++j) {
        const int32_t width = ico::ImageWidth(file, j);
        const uint16_t bitCount = ico::ImageBitCount(file, j);
        record.AddEntry(static_cast<uint16_t>(width), bitCount);
        found = found || IsSheetImage(width, bitCount, iconSize);
    }
    if (reached < count) {
        return IconReason::ImageHeaderPastEnd;
    }
    if (!found) {
        return IconReason::NoImageOfSize;
    }
    record.m_usable = 1;
    return IconReason::Usable;
}

}  // namespace tilora
