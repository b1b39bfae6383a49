#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/ByteBuffer.h"
#include "common/ByteSink.h"
#include "sheet/ImageModes.h"
#include "sheet/SheetGeometry.h"
#include "sheet/encode/SheetEncoder.h"

namespace tilora {

// The grid of a sheet being built and the one cell row of its picture being
// filled. Icons go into cells in the order they come, left to right, then top
// to bottom; a cell row goes to the format's encoder, and from there to the
// file, when it is full or when the icons end. The canvas asks the format's
// row what a pixel is; it knows nothing else of the file.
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

    // Lays out the grid for iconCount icons and starts the format's file in
    // sink (without one, in memory: Bytes()). False when the layout is not
    // one the grid arithmetic allows or the cell row cannot be had; the
    // canvas is then empty. A file that could not be started is told by
    // Failure() once the icons are in.
    // background (0xRRGGBB) is that of a format that composites over one.
    bool Setup(int iconCount, int iconSize, int gap, int perRow, SheetFormat format = SheetFormat(),
               uint32_t background = kDefaultBackground, CByteSink* sink = nullptr);

    // Every number of the laid-out grid fits an int.
    int Columns() const { return static_cast<int>(m_geometry.columns); }
    int Rows() const { return static_cast<int>(m_geometry.rows); }
    int Width() const { return static_cast<int>(m_geometry.width); }
    int Height() const { return static_cast<int>(m_geometry.height); }
    int IconSize() const { return static_cast<int>(m_geometry.iconSize); }

    // A tile's bytes: iconSize rows, top row first, of the format's tile
    // pixels (TileKind).
    size_t TileBytes() const { return static_cast<size_t>(m_geometry.TileBytes()); }

    // Progress of the grid: cell rows sent to the file so far (from the
    // top), and tiles of the row in progress that hold an icon.
    int RowsPasted() const { return m_rowsDone; }
    int RowFill() const { return m_rowFill; }

    // A tile made elsewhere (TileBytes() long) takes the next cell, and a
    // full row goes to the file. False when the grid has no cell left.
    bool Paste(const uint8_t* tile);
    // A tile of the canvas's own for the next cell, TileBytes() long, or
    // null when the grid has no cell left (or no memory for it).
    uint8_t* NextTile();
    // The tile NextTile gave holds its icon now: Paste.
    void CommitTile();
    // The next cell stays background: its file has no icon for this sheet,
    // while the sheets of other sizes keep its place.
    void SkipTile();
    // The icons have ended: the row in progress and the rows no icon
    // reached go to the file, and the file is ended.
    void FinishSheet();

    // Why the file could not be made; nothing failed when !Failed().
    const WriteFailure& Failure() const;
    // The file, when Setup was given no sink, once FinishSheet has ended it.
    const std::vector<uint8_t>& Bytes() const { return m_memory.Bytes(); }

private:
    void Clear();
    void FillBand();
    void SendRow();

    SheetGeometry m_geometry;
    int m_rowFill = 0;   // tiles of the row in progress that hold an icon
    int m_rowsDone = 0;  // cell rows sent, counted from the top
    TileFill m_fill;
    CByteBuffer m_band;  // the cell row being filled, top row first
    CByteBuffer m_tile;  // NextTile's, made when first asked for
    std::unique_ptr<CSheetEncoder> m_encoder;
    CMemorySink m_memory;
    bool m_finished = false;
};

}  // namespace tilora
