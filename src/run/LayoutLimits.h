#pragma once

#include <cstdint>

#include "sheet/SheetGeometry.h"

namespace tilora {

// Upper bounds on the layout values and on the sheet. A sheet goes to its
// file a cell row at a time, so what a run holds of it is one cell row; the
// file itself must fit its format's fields and stay within what a desktop
// (and the preview, which reads it whole) can spare. Every size here is
// worked out in 64 bits so that no product of typed values can wrap before
// it is compared (SheetGeometry).
namespace LayoutLimit {

constexpr int32_t kLargestIconSize = 1024;
constexpr int32_t kSmallestIconSize = 8;

// Icon sizes go in steps of 4 (the sizes of 125 % and 150 % screens are not
// multiples of 16); the upper bound is tested on its own, with its own text.
constexpr bool IsIconSizeStep(int32_t iconSize) { return iconSize >= kSmallestIconSize && iconSize % 4 == 0; }
constexpr int32_t kLargestGap = 1024;
// A file whose size is known beforehand (a BMP) is held to this; so is the
// memory all the sheets of one run hold at once.
constexpr uint64_t kLargestSheetBytes = uint64_t {1} << 30;

// The sheets of a run of several sizes hold what they hold at once (below)
// within this together, so that with the tiles the run keeps for its passes
// it stays within 1 GiB. A run of one size is bound by its sheet alone.
constexpr uint64_t kLargestRunSheetsBytes = uint64_t {768} << 20;
// The buffers a sheet's file is written through (its encoder's, the
// replacement's) hold up to this, or a cell row when that is less.
constexpr uint64_t kWriteBufferBytes = uint64_t {1} << 20;

// What a sheet being made holds at once: its cell row, or its whole file
// where that is held to be written in place (a pipe, a device), and the
// buffers the file is written through.
inline uint64_t SheetMemory(const SheetGeometry& sheet, bool fileHeld) {
    const uint64_t row = sheet.CellRowBytes();
    const uint64_t file = fileHeld ? sheet.FileBytes() : 0;
    return (row > file ? row : file) + (row < kWriteBufferBytes ? row : kWriteBufferBytes);
}

// True when a sheet of that many icons fits the bounds: its cell row, and
// its file where the format knows its size beforehand.
inline bool SheetFits(const SheetGeometry& sheet) {
    return sheet.CellRowBytes() <= kLargestSheetBytes && sheet.FileBytes() <= kLargestSheetBytes && sheet.FitsFields();
}

}  // namespace LayoutLimit

}  // namespace tilora
