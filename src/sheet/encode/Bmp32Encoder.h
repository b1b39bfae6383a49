#pragma once

#include <memory>

#include "sheet/encode/SheetEncoder.h"

namespace tilora {

// The 32-bit sheet's file (sheet/layout/Bmp32Format.h) from cell rows of straight RGBA pixels.
std::unique_ptr<CSheetEncoder> MakeBmp32Encoder();

}  // namespace tilora
