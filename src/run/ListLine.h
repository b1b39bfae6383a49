#pragma once

#include <string>

#include "catalogue/IconFileInfo.h"

namespace tilora {

// The report line of one catalogued file: its lower-cased name as ShownName
// gives it, padded to 35 characters (never cut), then "(width,bits) " for each
// image it holds.
std::string BuildListLine(const CIconFileInfo& record);

}  // namespace tilora
