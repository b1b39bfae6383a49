#pragma once

#include <cstdint>
#include <span>

#include "catalogue/IconFileInfo.h"
#include "sheet/IconReason.h"
#include "sheet/ImageModes.h"

namespace tilora {

// What an icon file's bytes hold and whether the sheet can take it: the
// directory must lie within the file, every image's header too, and one
// image must be iconSize wide at 4 or 8 bits. Each image whose header was
// reached is recorded (width, bit count; for a PNG image its IHDR width and
// bit depth x channels), in directory order, also when a later one fails.
// Sets record.m_usable; reads nothing outside file.
IconReason SurveyIcon(std::span<const uint8_t> file, int iconSize, CIconFileInfo& record);

// The same with the image modes: after the same checks the file is usable
// when ChooseModeImage takes an image, which it has checked to be whole.
// With no mode on, exactly SurveyIcon.
IconReason SurveyIcon(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, CIconFileInfo& record);

// Whether an image of that header width and bit count is the kind the sheet takes.
inline bool IsSheetImage(int32_t width, uint16_t bitCount, int iconSize) {
    return width == iconSize && (bitCount == 4 || bitCount == 8);
}

}  // namespace tilora
