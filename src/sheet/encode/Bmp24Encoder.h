#pragma once

#include <memory>

#include "sheet/encode/SheetEncoder.h"

namespace tilora {

// The 24-bit sheet's file (sheet/layout/Bmp24Format.h) from cell rows of composited RGB pixels.
std::unique_ptr<CSheetEncoder> MakeBmp24Encoder();

}  // namespace tilora
