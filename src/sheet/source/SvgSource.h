#pragma once

#include <memory>

#include "sheet/source/SourceReader.h"

namespace tilora {

// The reader of SVG files as a source: parsed once per file, listed as one
// "(svg)" pair, and drawn at exactly each icon size, never scaled from
// another size (CSvgDocument: fitted, centred, currentColor taken from
// modes.svgColour). In a full-colour format the drawing's RGBA is kept; in
// the sixteen-colour one it goes through the colour reduction of a 32-bit
// icon image in the modes. The features NanoSVG leaves out go to the
// record's m_notDrawn.
std::unique_ptr<CSourceReader> MakeSvgReader();

}  // namespace tilora
