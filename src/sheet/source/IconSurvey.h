#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "catalogue/IconFileInfo.h"
#include "sheet/IconReason.h"
#include "sheet/ImageModes.h"

namespace tilora {

// What an icon file's bytes hold and whether the sheet can take it: the
// directory must lie within the file, every image's header too, and one
// image must be iconSize wide at 4 or 8 bits. Each image whose header was
// reached is recorded as that header describes it (DescribeImage), in
// directory order, also when a later one fails. Sets record.m_usable and
// record.m_chosenImage; reads nothing outside file.
IconReason SurveyIcon(std::span<const uint8_t> file, int iconSize, CIconFileInfo& record);

// What a survey with the image modes can hand on to the sheet pass: the
// images that cost most to make a tile of (PNG streams, and images scaled
// down) are decoded here anyway to check that they are whole, so their
// finished tile need not be made again.
struct SurveyTile {
    std::vector<uint8_t> rgba;  // the decoded pixels; reused from file to file
    std::vector<uint8_t> tile;  // such an image's tile in the sheet's colours, or empty
};

// The same with the image modes: after the same checks the file is usable
// when ChooseModeImage takes an image, which it has checked to be whole.
// With keep, its tile is left there when it is such an image. With no mode
// on, exactly SurveyIcon.
IconReason SurveyIcon(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, CIconFileInfo& record,
                      SurveyTile* keep = nullptr);

// Whether an image of that header width and bit count is the kind the sheet takes.
inline bool IsSheetImage(int32_t width, uint16_t bitCount, int iconSize) {
    return width == iconSize && (bitCount == 4 || bitCount == 8);
}

}  // namespace tilora
