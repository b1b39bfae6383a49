#pragma once

#include <cstddef>
#include <cstdint>

#include "sheet/SheetFormat.h"
#include "sheet/encode/SheetEncoder.h"

namespace tilora {

// The numbers of a sheet's picture in one format: its grid of square cells,
// perRow to a cell row, and the bytes its pixels take. Everything is worked
// out in 64 bits, so that no product of the layout values wraps before the
// layout bounds (run/LayoutLimits.h) or the canvas compare it.
struct SheetGeometry {
    uint64_t iconSize = 0;
    uint64_t gap = 0;
    uint64_t columns = 0;  // cells of a cell row
    uint64_t rows = 0;     // cell rows
    uint64_t cell = 0;     // pixels of a cell's side: the icon size plus the gap
    uint64_t width = 0;    // pixels
    uint64_t height = 0;
    SheetFormat format;

    // A sheet of iconCount icons, perRow to a row. All arguments positive but the gap.
    static SheetGeometry Of(uint64_t iconCount, uint64_t iconSize, uint64_t gap, uint64_t perRow,
                            SheetFormat format) {
        SheetGeometry geometry;
        geometry.iconSize = iconSize;
        geometry.gap = gap;
        geometry.columns = perRow;
        geometry.rows = (iconCount + perRow - 1) / perRow;
        geometry.cell = iconSize + gap;
        geometry.width = perRow * geometry.cell;
        geometry.height = geometry.rows * geometry.cell;
        geometry.format = format;
        return geometry;
    }

    // The bytes of that many pixels of the format's tiles.
    uint64_t PixelBytes(uint64_t pixels) const { return format.Row().PixelBytes(pixels); }
    // One pixel row of the picture, and one cell row: all a canvas holds of it.
    uint64_t RowBytes() const { return PixelBytes(width); }
    uint64_t CellRowBytes() const { return PixelBytes(width * cell); }
    // A tile: iconSize rows, top row first, of the format's tile pixels.
    uint64_t TileRowBytes() const { return PixelBytes(iconSize); }
    uint64_t TileBytes() const { return PixelBytes(iconSize * iconSize); }

    // The file's bytes, where the format knows them beforehand; 0 otherwise.
    uint64_t FileBytes() const {
        const SheetFormatRow& row = format.Row();
        return row.fileBytes != nullptr ? row.fileBytes(width, height) : 0;
    }
    // Whether the format's own fields can describe the file.
    bool FitsFields() const { return FileBytes() <= format.Row().largestFile; }

    // The picture as the format's encoder takes it; for a geometry whose
    // sides fit 32 bits.
    SheetGrid Grid() const {
        return {static_cast<uint32_t>(width), static_cast<uint32_t>(height), static_cast<uint32_t>(cell),
                static_cast<uint32_t>(rows)};
    }
};

// A tile's bytes in that format: the sheet pass's and the survey's tiles,
// made apart from a canvas, are the canvas's.
inline size_t TileBytesOf(int iconSize, SheetFormat format) {
    return static_cast<size_t>(SheetGeometry::Of(1, static_cast<uint64_t>(iconSize), 0, 1, format).TileBytes());
}

}  // namespace tilora
