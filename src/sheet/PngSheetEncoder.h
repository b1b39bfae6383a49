#pragma once

#include <memory>

#include "sheet/SheetEncoder.h"

namespace tilora {

// The PNG sheet's file (sheet/PngSheetFormat.h) from cell rows of straight
// RGBA pixels, by libspng's encoder a pixel row at a time: the picture is
// never held whole.
std::unique_ptr<CSheetEncoder> MakePngSheetEncoder();

}  // namespace tilora
