#pragma once

#include <memory>

#include "sheet/encode/SheetEncoder.h"

namespace tilora {

// The sixteen-colour sheet's file (sheet/layout/BmpFormat.h) from cell rows of sheet indices.
std::unique_ptr<CSheetEncoder> MakeBmp4Encoder();

}  // namespace tilora
