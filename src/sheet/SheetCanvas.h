#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/ByteBuffer.h"
#include "sheet/ImageModes.h"
#include "sheet/PngSheetFormat.h"

namespace tilora {

// The sheet being built: its grid, its file, and one tile per column of the
// row being filled. A BMP sheet is held whole in memory; a PNG sheet holds
// one cell row of pixels, which goes to the encoder once pasted, and from
// there to its file (SendPngTo) or to memory. Icons go into cells in the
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
    // empty. background (0xRRGGBB) is that of a Bmp24 sheet; the other
    // full-colour formats are transparent where no icon is.
    bool Setup(int iconCount, int iconSize, int gap, int perRow, SheetFormat format = SheetFormat::Bmp4,
               uint32_t background = kDefaultBackground);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int IconSize() const { return m_iconSize; }
    SheetFormat Format() const { return m_format; }
    // A PNG sheet laid out from now on goes to file as it is encoded, and
    // the canvas never holds it; null (the default) collects it in File().
    void SendPngTo(CFileReplacement* file) { m_pngFile = file; }
    // The file: headers, palette, pixel rows. A PNG sheet's only once
    // FinishRow has passed its last row, and when it was not sent to a file;
    // empty when its encoder failed.
    const CByteBuffer& File() const { return m_file; }
    // Why a PNG sheet's encoder failed, in libspng's words; empty when it did not.
    const std::string& EncodeError() const { return m_encodeError; }
    // The palette as stored in the file (Bmp4 only).
    const uint8_t* Palette() const;
    // The palette index the picture is filled with: the stored white (Bmp4 only).
    uint8_t Background() const { return m_background; }
    // A tile's bytes: iconSize rows of iconSize / 2 bytes of sheet indices
    // (Bmp4, bottom row first), or of the format's pixels (top row first):
    // blue, green, red (Bmp24), blue, green, red, alpha (Bmp32), red, green,
    // blue, alpha (Png).
    size_t TileBytes() const;

    // Progress of the grid: rows pasted so far (from the top), and tiles of
    // the row in progress that hold an icon.
    int RowsPasted() const { return m_rowsDone; }
    int RowFill() const { return m_rowFill; }

    // The tile of the next cell, TileBytes() long, or null when the grid has
    // no cell left.
    uint8_t* NextTile();
    // The next tile holds its icon now: it takes its cell, and a full row is
    // pasted.
    void CommitTile();
    // The next cell stays background: its file has no icon for this sheet,
    // while the sheets of other sizes keep its place.
    void SkipTile();
    // Pastes the row in progress, if any: the icons have ended. A PNG
    // sheet's remaining rows go to the encoder then, and its file is made.
    void FinishRow();

private:
    void Clear();
    bool SetupFullColour(uint64_t fileBytes);
    void PasteRow();
    void PasteColourRow();
    void EncodeBand(bool withTiles);
    void FinishPng();

    int m_columns = 0;
    int m_rows = 0;
    int m_width = 0;
    int m_height = 0;
    int m_iconSize = 0;
    int m_gap = 0;
    int m_rowFill = 0;   // tiles of the row in progress that hold an icon
    int m_rowsDone = 0;  // rows pasted, counted from the top
    uint8_t m_background = 0;
    SheetFormat m_format = SheetFormat::Bmp4;
    uint8_t m_fill[4] = {};  // a background pixel as the full-colour format stores it
    CByteBuffer m_file;
    CByteBuffer m_tiles;  // m_columns tiles, one after the other
    // A PNG sheet's cell row of pixels and its encoder.
    CByteBuffer m_band;
    std::unique_ptr<pngsheet::CWriter> m_png;
    CFileReplacement* m_pngFile = nullptr;
    std::string m_encodeError;
};

}  // namespace tilora
