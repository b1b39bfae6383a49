#pragma once

#include <cstdint>

#include "catalogue/IconFileInfo.h"
#include "common/ByteBuffer.h"
#include "sheet/BitmapImage.h"

namespace tilora {

// The sheet of one run: its grid geometry, its BMP image, one tile per column
// of the row being filled, and the operations that survey icon files, reduce
// their colours and paste them into the grid.
class CIconSheet : public CBitmapImage {
public:
    CIconSheet() = default;
    ~CIconSheet() override;

    // --- Survey: what an icon file holds and whether it is usable ---
    int SurveyIconFile(CIconFileInfo& record, int iconSize);
    // Reads the whole file; with survey set it checks the directory, otherwise
    // it runs the add steps into the next tile.
    int ReadIconFile(CIconFileInfo& record, int iconSize, int survey, int usableIndex, int usableCount);
    int CheckIconDirectory(const uint8_t* image, uint32_t length, int iconSize, CIconFileInfo& record);

    // --- Canvas ---
    // Lays out the grid and fills the image with the background; gives 0 when
    // the image or the tiles cannot be had.
    int SetupSheet(int usableCount, int iconSize, int gap, int perRow);
    void FillRemainingTiles(int column);
    void PasteTileRow(uint8_t* pixelRows, int cellRow, int iconSize);
    int CopyTileScanline(uint8_t* pixelRow, int tileRow, int iconSize);
    // Completes the row in progress and pastes it into the next cell row.
    void FlushRow(int iconSize);
    // Whether the layout's tiles are there and sized for icons of this size.
    bool TilesHold(int iconSize) const;

    // --- Colour reduction (on one icon palette entry: blue, green, red, reserved) ---
    static void ReducePalette(uint8_t* palette, int entryCount, uint8_t* pixels, int iconSize);
    static void ReduceColour(uint8_t* entry);
    static void QuantizeChannel(uint8_t* channel);
    static void AdjustColour(uint8_t* entry);

    // --- Tile extraction ---
    int AddIconFile(CIconFileInfo& record, int iconSize, int usableIndex, int usableCount);
    int PrepareIconImage(uint8_t* fileImage, uint32_t length, int iconSize);
    static void ApplyMask(const uint8_t* palette, uint8_t* pixels, const uint8_t* mask, int iconSize, int entryCount);
    int ExtractTile(const uint8_t* fileImage, uint32_t length, int iconSize, CByteBuffer& tile);
    void MapPixels(const uint8_t* palette, const uint8_t* pixels, int entryCount, int iconSize, CByteBuffer& tile);
    static void MapColour(uint8_t* tileByte, const uint8_t* sheetPalette, const uint8_t* entry, bool highHalf);

    int m_perRow = 0;
    int m_rows = 0;
    int m_width = 0;
    int m_height = 0;
    int m_gap = 0;
    int m_rowFill = 0;
    int m_rowsDone = 0;
    uint8_t m_background = 0;
    CByteBuffer* m_tiles = nullptr;  // m_perRow tiles, one per column

private:
    // The add steps on a file image read whole; the caller frees it.
    int AddFileImage(CIconFileInfo& record, uint8_t* image, uint32_t length, int iconSize, int usableIndex,
                     int usableCount);
};

}  // namespace tilora
