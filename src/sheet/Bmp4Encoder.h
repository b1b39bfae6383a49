#pragma once

#include <memory>

#include "sheet/SheetEncoder.h"

namespace tilora {

// The sixteen-colour sheet's file (sheet/BmpFormat.h) from cell rows of sheet indices.
std::unique_ptr<CSheetEncoder> MakeBmp4Encoder();

}  // namespace tilora
