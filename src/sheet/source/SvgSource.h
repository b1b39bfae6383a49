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

// An SVG file as a source: parsed once per file (work), listed as one
// "(svg)" pair, and drawn at exactly each icon size, never scaled from
// another size (CSvgDocument: fitted, centred, currentColor taken from
// modes.svgColour). In a full-colour format the drawing's RGBA is kept; in
// the sixteen-colour one it goes through the colour reduction of a 32-bit
// icon image in the modes. The features NanoSVG leaves out go to the
// record's m_notDrawn.
IconReason SurveySvgFile(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, CIconFileInfo& record,
                         SurveyTile* keep, SourceWork& work);
IconReason MakeSvgTile(std::span<uint8_t> file, int iconSize, const ImageModes& modes, const uint8_t* sheetPalette,
                       SourceWork& work, uint8_t* tile, PasteDetail* detail);

}  // namespace tilora
