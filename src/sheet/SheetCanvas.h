#pragma once

#include <cstdint>

#include "common/ByteBuffer.h"

namespace tilora {

// The sheet being built: its grid, its BMP file held whole in memory, and
// one tile per column of the row being filled. Icons go into cells in the
// order they come, left to right, then top to bottom; a row is pasted into
// the picture when it is full or when the icons end.
//
// A cell is iconSize + gap pixels square. The icon stands gap / 2 pixels in
// from the cell's left and gap / 2 - 1 rows down from its top, so one
// background row more lies below it than above. With gap 0 the icon fills
// its cell exactly: the sheet is a strip of equal squares edge to edge.
class CSheetCanvas {
public:
    // Where the icon of cell index stands: its top-left pixel, counted from
    // the picture's top-left corner.
    struct Place {
        int column;
        int row;
        int x;
        int y;
    };
    static Place PlaceOf(int index, int columns, int iconSize, int gap);

    CSheetCanvas() = default;
    CSheetCanvas(const CSheetCanvas&) = delete;
    CSheetCanvas& operator=(const CSheetCanvas&) = delete;

    // Lays out the grid for iconCount icons and fills the picture with the
    // background. False when the layout is not one the grid arithmetic
    // allows, or the file or the tiles cannot be had; the canvas is then
    // empty.
    bool Setup(int iconCount, int iconSize, int gap, int perRow);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int IconSize() const { return m_iconSize; }
    // The BMP file: headers, palette, pixel rows.
    const CByteBuffer& File() const { return m_file; }
    // The palette as stored in the file.
    const uint8_t* Palette() const;
    // The palette index the picture is filled with: the stored white.
    uint8_t Background() const { return m_background; }

    // Progress of the grid: rows pasted so far (from the top), and tiles of
    // the row in progress that hold an icon.
    int RowsPasted() const { return m_rowsDone; }
    int RowFill() const { return m_rowFill; }

    // The tile of the next cell, IconSize() rows of IconSize() / 2 bytes, or
    // null when the grid has no cell left.
    uint8_t* NextTile();
    // The next tile holds its icon now: it takes its cell, and a full row is
    // pasted.
    void CommitTile();
    // The next cell stays background: its file has no icon for this sheet,
    // while the sheets of other sizes keep its place.
    void SkipTile();
    // Pastes the row in progress, if any: the icons have ended.
    void FinishRow();

private:
    void Clear();
    void PasteRow();
    size_t TileBytes() const;

    int m_columns = 0;
    int m_rows = 0;
    int m_width = 0;
    int m_height = 0;
    int m_iconSize = 0;
    int m_gap = 0;
    int m_rowFill = 0;   // tiles of the row in progress that hold an icon
    int m_rowsDone = 0;  // rows pasted, counted from the top
    uint8_t m_background = 0;
    CByteBuffer m_file;
    CByteBuffer m_tiles;  // m_columns tiles, one after the other
};

}  // namespace tilora
