#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sheet/source/icon/IconImageChoice.h"
#include "sheet/IconReason.h"
#include "sheet/ImageModes.h"

namespace tilora {

// The image choice of the modes, in this order:
//  1. the default path's image (ChooseIconImage), when it is whole;
//  2. with anyDepth: among the square images as wide as the icon size (BMP at
//     1, 4, 8, 24 or 32 bits without compression, and PNG images) the one
//     with the most bits per pixel, the first in directory order among equals;
//  3. with scaleDown: the smallest square image wider than the icon size
//     whose depth is allowed (4- or 8-bit BMP; with anyDepth any of step 2's
//     kinds), most bits first, then directory order.
// In a format that keeps colour (modes.KeepsColour()) step 1 is left out and
// anyDepth is implied: the output keeps colour, so a poorer image gains
// nothing, and the rule is never Exact.
// A candidate that is not whole is passed over for the next, as long as the
// pixels tried stay within a budget of eight 1024 x 1024 images. The directory
// and every image header are checked first, as the survey checks them.
// Unless the rule is Exact, rgba holds the chosen image's straight RGBA
// pixels, top row first, side x side. When nothing is taken, the reason is
// the first candidate's failure, or NoImageOfSize. Reads nothing outside file.
IconReason ChooseModeImage(std::span<const uint8_t> file, int iconSize, const ImageModes& modes,
                           ChosenIconImage& chosen, std::vector<uint8_t>& rgba);

}  // namespace tilora
