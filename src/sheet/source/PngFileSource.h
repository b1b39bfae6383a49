#pragma once

#include <cstdint>
#include <span>

#include "catalogue/IconFileInfo.h"
#include "sheet/source/IconPaste.h"
#include "sheet/IconReason.h"
#include "sheet/source/IconSurvey.h"
#include "sheet/ImageModes.h"
#include "sheet/source/SourceWork.h"

namespace tilora {

// A PNG file as a source: one picture, listed as its IHDR describes it (one
// (width, bits) pair), taken when it is square and of the icon size, or with
// scaleDown larger. Decoded by DecodePng with the icon images' limits, once
// per file for all sizes (work). In a full-colour format its pixels stay
// RGBA; in the sixteen-colour one they go through the colour reduction of a
// 32-bit icon image in the modes.
IconReason SurveyPngFile(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, CIconFileInfo& record,
                         SurveyTile* keep, SourceWork& work);
IconReason MakePngFileTile(std::span<uint8_t> file, int iconSize, const ImageModes& modes,
                           const uint8_t* sheetPalette, SourceWork& work, uint8_t* tile, PasteDetail* detail);

}  // namespace tilora
