#pragma once

#include <cstdint>
#include <span>

#include "catalogue/IconFileInfo.h"
#include "sheet/IconReason.h"
#include "sheet/tile/ChosenImage.h"

namespace tilora {

// Picks the first image whose header width is exactly iconSize at 4 or 8 bits
// (never a PNG image), by ChoiceRule::Exact.
// The file is read again for the sheet and may have changed since its survey,
// so the directory is checked as the survey checks it, and the chosen image's
// palette, pixels and mask must lie within the file too. Only the first match
// counts: a damaged one is not passed over for a later image. Reads nothing
// outside file.
IconReason ChooseIconImage(std::span<const uint8_t> file, int iconSize, ChosenIconImage& chosen);

// Whether an image of that header width and bit count is the kind the sheet takes.
inline bool IsSheetImage(int32_t width, uint16_t bitCount, int iconSize) {
    return width == iconSize && (bitCount == 4 || bitCount == 8);
}

}  // namespace tilora
