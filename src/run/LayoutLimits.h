#pragma once

#include <cstdint>

#include "sheet/Bmp24Format.h"
#include "sheet/Bmp32Format.h"
#include "sheet/BmpFormat.h"
#include "sheet/ImageModes.h"
#include "sheet/PngSheetFormat.h"

namespace tilora {

// Upper bounds on the layout values. The sheet is one BMP file held whole in
// memory, so its size must fit the format's 32-bit fields and stay within
// what a desktop can spare; every size here is worked out in 64 bits so that
// no product of typed values can wrap before it is compared.
namespace LayoutLimit {

constexpr int32_t kLargestIconSize = 1024;
constexpr int32_t kSmallestIconSize = 8;

// Icon sizes go in steps of 4 (the sizes of 125 % and 150 % screens are not
// multiples of 16); the upper bound is tested on its own, with its own text.
constexpr bool IsIconSizeStep(int32_t iconSize) { return iconSize >= kSmallestIconSize && iconSize % 4 == 0; }
constexpr int32_t kLargestGap = 1024;
// The whole BMP file: headers, palette and pixel rows. A PNG sheet holds
// one cell row of its pixels at a time: that is held to the same bound.
constexpr uint64_t kLargestSheetBytes = uint64_t {1} << 30;

// The size of the BMP file of a sheet of iconCount icons, perRow to a row;
// for Png, the bytes of one cell row of RGBA pixels. All arguments positive.
constexpr uint64_t SheetFileBytes(uint64_t iconCount, uint64_t iconSize, uint64_t gap, uint64_t perRow,
                                  SheetFormat format = SheetFormat::Bmp4) {
    const uint64_t cell = iconSize + gap;
    const uint64_t rows = (iconCount + perRow - 1) / perRow;
    switch (format) {
    case SheetFormat::Bmp4: break;
    case SheetFormat::Bmp24: return bmp24::FileBytes(perRow * cell, rows * cell);
    case SheetFormat::Bmp32: return bmp32::FileBytes(perRow * cell, rows * cell);
    case SheetFormat::Png: return perRow * cell * pngsheet::kPixelBytes * cell;
    }
    return bmp::SheetFileBytes(perRow * cell, rows * cell);
}

// True when a sheet of that many icons fits the bound.
constexpr bool SheetFits(uint64_t iconCount, uint64_t iconSize, uint64_t gap, uint64_t perRow,
                         SheetFormat format = SheetFormat::Bmp4) {
    return SheetFileBytes(iconCount, iconSize, gap, perRow, format) <= kLargestSheetBytes;
}

}  // namespace LayoutLimit

}  // namespace tilora
