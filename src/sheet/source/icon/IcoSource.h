#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "catalogue/IconFileInfo.h"
#include "sheet/IconReason.h"
#include "sheet/ImageModes.h"
#include "sheet/SheetCanvas.h"
#include "sheet/source/SourceReader.h"

namespace tilora {

// An icon file as a source: its survey and the add steps that make its tile.

// What an icon file's bytes hold and whether the sheet can take it: the
// directory must lie within the file, every image's header too, and one
// image must be iconSize wide at 4 or 8 bits. Each image whose header was
// reached is recorded as that header describes it (DescribeImage), in
// directory order, also when a later one fails. Sets record.m_usable and
// record.m_chosenImage; reads nothing outside file.
IconReason SurveyIcon(std::span<const uint8_t> file, int iconSize, CIconFileInfo& record);

// The same with the image modes: after the same checks the file is usable
// when ChooseModeImage takes an image, which it has checked to be whole.
// With keep, its tile is left there when it is an image that costs most to
// make a tile of (a PNG stream, an image scaled down). With no mode on,
// exactly SurveyIcon.
IconReason SurveyIcon(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, CIconFileInfo& record,
                      SurveyTile* keep = nullptr);

// The add steps: takes the image the survey found in an icon file's bytes,
// reduces its colours to the sheet's, turns its transparent pixels white,
// and pastes it into the canvas's next cell. The bytes are the caller's own
// copy and are changed (palette and pixels). Usable when pasted; otherwise
// why not, and the canvas is as it was.
IconReason PasteIcon(std::span<uint8_t> file, int iconSize, CSheetCanvas& canvas);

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

// The reader of icon files: the calls above, with a mode image's pixels
// kept from file to file.
std::unique_ptr<CSourceReader> MakeIcoReader();

}  // namespace tilora
