#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "catalogue/IconFileInfo.h"
#include "sheet/IconReason.h"
#include "sheet/ImageModes.h"
#include "sheet/SheetCanvas.h"

namespace tilora {

// What a survey with the image modes can hand on to the sheet pass: the
// images that cost most to make a tile of (PNG streams, images scaled down,
// drawings) are decoded there anyway to check that they are whole, so their
// finished tile need not be made again.
struct SurveyTile {
    std::vector<uint8_t> rgba;  // the decoded pixels; reused from file to file
    std::vector<uint8_t> tile;  // such an image's tile in the sheet's colours, or empty
};

// What making a tile did, for reports.
struct PasteDetail {
    bool png = false;     // the image taken was a PNG image (with a mode on)
    bool scaled = false;  // it was scaled down to the icon size
    uint32_t image = 0;   // its place in the directory
};

// One kind of file read: surveys a file at each of the run's sizes and makes
// its tiles, keeping what it decoded or parsed of the file (and the memory
// for it) between the sizes and from file to file. One per source and
// thread: a reader is not shared.
class CSourceReader {
public:
    virtual ~CSourceReader() = default;

    // Before each file: what was kept of the file before is stale.
    virtual void NewFile() {}
    // The survey of a file's bytes at one size: lists what the file holds in
    // the record (at the run's first size), sets m_usable and m_chosenImage,
    // and leaves in keep->tile the tile when it cost a decoding or drawing.
    virtual IconReason Survey(std::span<const uint8_t> file, int iconSize, const ImageModes& modes,
                              CIconFileInfo& record, SurveyTile* keep) = 0;
    // The tile of a file the survey passed at that size, made again from its
    // bytes (which it may change) into tile (TileBytesOf(iconSize,
    // modes.format) bytes, sheet indices for a sheet of that palette or the
    // format's pixels); the same checks, the same reasons.
    virtual IconReason MakeTile(std::span<uint8_t> file, int iconSize, const ImageModes& modes,
                                const uint8_t* sheetPalette, uint8_t* tile, PasteDetail* detail) = 0;
};

// Where a reader's survey of a file at one size starts: nothing taken yet,
// no reason's detail, no tile kept.
inline void StartSurvey(CIconFileInfo& record, SurveyTile* keep) {
    record.m_usable = 0;
    record.m_chosenImage = -1;
    record.m_reasonDetail = nullptr;
    if (keep != nullptr) {
        keep->tile.clear();
    }
}

// Pastes a tile made earlier (canvas.TileBytes() long: sheet indices as
// MakeModeTile makes them, or the format's pixels as MakeColourTile makes
// them) into the canvas's next cell.
IconReason PasteTile(const uint8_t* tile, int iconSize, CSheetCanvas& canvas);

}  // namespace tilora
