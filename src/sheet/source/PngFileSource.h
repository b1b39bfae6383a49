#pragma once

#include <memory>

#include "sheet/source/SourceReader.h"

namespace tilora {

// The reader of PNG files as a source: one picture, listed as its IHDR
// describes it (one (width, bits) pair), taken when it is square and of the
// icon size, or with scaleDown larger. Decoded by DecodePng with the icon
// images' limits, once per file for all sizes. In a full-colour format its
// pixels stay RGBA; in the sixteen-colour one they go through the colour
// reduction of a 32-bit icon image in the modes.
std::unique_ptr<CSourceReader> MakePngFileReader();

}  // namespace tilora
