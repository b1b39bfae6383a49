#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sheet/IconReason.h"
#include "sheet/ImageModes.h"
#include "sheet/SheetCanvas.h"

namespace tilora {

// The add steps: takes the image the survey found in an icon file's bytes,
// reduces its colours to the sheet's, turns its transparent pixels white,
// and pastes it into the canvas's next cell. The bytes are the caller's own
// copy and are changed (palette and pixels). Usable when pasted; otherwise
// why not, and the canvas is as it was.
IconReason PasteIcon(std::span<uint8_t> file, int iconSize, CSheetCanvas& canvas);

// What a paste did, for reports.
struct PasteDetail {
    bool png = false;     // the image taken was a PNG image (with a mode on)
    bool scaled = false;  // it was scaled down to the icon size
    uint32_t image = 0;   // its place in the directory
};

// The same with the image modes: the image ChooseModeImage takes. One on the
// default path is pasted exactly as above; any other is turned into RGBA
// pixels, scaled down when larger, and mapped onto the sheet's colours
// (MapRgbaToTile); in a full-colour format every image becomes the
// format's pixels (MakeColourTile). With no mode on, the call above. scratch holds
// the pixels between the steps and may be reused from file to file.
IconReason PasteIcon(std::span<uint8_t> file, int iconSize, const ImageModes& modes, CSheetCanvas& canvas,
                     std::vector<uint8_t>& scratch, PasteDetail* detail = nullptr);

// The tile PasteIcon would paste, made into tile (TileBytesOf(iconSize,
// modes.format) bytes: sheet indices for a sheet of that palette, or the
// format's pixels) without a canvas: so tiles of several sizes can be made
// away from their sheets.
IconReason MakeIconTile(std::span<uint8_t> file, int iconSize, const ImageModes& modes, const uint8_t* sheetPalette,
                        std::vector<uint8_t>& scratch, uint8_t* tile, PasteDetail* detail = nullptr);

// Pastes a tile made earlier (canvas.TileBytes() long: sheet indices as
// MakeModeTile makes them, or the format's pixels as MakeColourTile makes
// them) into the canvas's next cell.
IconReason PasteTile(const uint8_t* tile, int iconSize, CSheetCanvas& canvas);

}  // namespace tilora
