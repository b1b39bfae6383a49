#pragma once

#include <cstdint>
#include <span>

#include "catalogue/IconFileInfo.h"

namespace tilora {

// What image i of an icon file says it is, read from its header alone: the
// bitmap info header, or a PNG stream's IHDR. Only once the image's first 40
// bytes are known to lie within the file (ico::FirstImageHeaderPastEnd).
IconEntryInfo DescribeImage(std::span<const uint8_t> file, uint32_t i);

}  // namespace tilora
