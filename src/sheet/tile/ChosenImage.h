#pragma once

#include <cstdint>

#include "catalogue/IconFileInfo.h"

namespace tilora {

// Which rule took the image.
enum class ChoiceRule {
    Exact,      // the first image of the icon size at 4 or 8 bits: the default path
    AnyDepth,   // the square image of the icon size with the most bits per pixel
    ScaleDown,  // the smallest larger square image, to be scaled down
};

// The image the sheet takes from an icon file, and how it was chosen.
struct ChosenIconImage {
    ChoiceRule rule = ChoiceRule::Exact;
    uint32_t image = 0;  // its place in the directory
    ImageFormat format = ImageFormat::Bmp;
    uint32_t side = 0;   // its width and height in pixels
    // For ChoiceRule::Exact, where its blocks lie within the file's bytes.
    uint32_t palette = 0;  // entryCount entries of blue, green, red, reserved
    uint32_t pixels = 0;   // iconSize rows of ico::PixelRowBytes bytes, bottom row first
    uint32_t mask = 0;     // iconSize rows of ico::MaskRowBytes bytes
    int entryCount = 0;    // 16 at 4 bits, 256 at 8
    const char* detail = nullptr;  // when nothing is taken: the decoder's word on the first failure, or null
};

}  // namespace tilora
