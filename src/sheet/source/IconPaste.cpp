/*
 * Turns an icon file's bytes into one tile of a sheet, either straight in the canvas's memory or
 * in a caller's buffer. With no mode on, ChooseIconImage picks the image and PasteChosen maps its
 * palette pixels; with modes, ChooseModeImage picks it, and the format and the choice's rule
 * decide which tile maker runs. The PasteIcon calls get the next tile's memory first and commit it
 * only once filled, so a refused file uses no cell.
 */
#include "sheet/source/IconPaste.h"

#include <cstring>

#include "sheet/layout/BmpFormat.h"
#include "sheet/tile/ColourMap.h"
#include "sheet/tile/ColourReduction.h"
#include "sheet/source/IconImageChoice.h"
#include "sheet/source/ModeImageChoice.h"
#include "sheet/tile/ModeTile.h"

namespace tilora {

namespace {

// Works in place on file: the palette is reduced, then the mask applied, and only then are the
// pixels matched to the sheet's colours. The offsets in chosen must come from a choice that
// succeeded on these same bytes.
void PasteChosen(std::span<uint8_t> file, const ChosenIconImage& chosen, int iconSize, const uint8_t* sheetPalette,
                 uint8_t* tile) {
    uint8_t* palette = file.data() + chosen.palette;
    uint8_t* pixels = file.data() + chosen.pixels;
    ReducePalette(palette, chosen.entryCount, pixels, iconSize);
    ApplyMask(palette, pixels, file.data() + chosen.mask, iconSize, chosen.entryCount);
    CColourMap(sheetPalette).MapPixels(palette, pixels, chosen.entryCount, iconSize, tile);
}

// The default path's paste; detail.image says which image it took.
IconReason PasteExact(std::span<uint8_t> file, int iconSize, CSheetCanvas& canvas, PasteDetail& detail) {
    // A tile for another size, or a cell beyond the grid, would be written
    // outside the memory laid out for it.
    uint8_t* tile = canvas.NextTile();
    if (tile == nullptr || canvas.IconSize() != iconSize) {
        return IconReason::NoCell;
    }
    ChosenIconImage chosen;
    const IconReason reason = ChooseIconImage(file, iconSize, chosen);
    if (reason != IconReason::Usable) {
        return reason;
    }
    PasteChosen(file, chosen, iconSize, bmp::kSheetPalette[0], tile);
    detail.image = chosen.image;
    canvas.CommitTile();
    return IconReason::Usable;
}

}  // namespace

IconReason PasteIcon(std::span<uint8_t> file, int iconSize, CSheetCanvas& canvas) {
    PasteDetail unused;
    return PasteExact(file, iconSize, canvas, unused);
}

IconReason PasteIcon(std::span<uint8_t> file, int iconSize, const ImageModes& modes, CSheetCanvas& canvas,
                     std::vector<uint8_t>& scratch, PasteDetail* detail) {
    PasteDetail unused;
    PasteDetail& told = detail != nullptr ? *detail : unused;
    if (!modes.Any()) {
        return PasteExact(file, iconSize, canvas, told);
    }
    uint8_t* tile = canvas.NextTile();
    if (tile == nullptr || canvas.IconSize() != iconSize) {
        return IconReason::NoCell;
    }
    // The tile is made directly in the canvas's memory; a refusal comes back before tile is handed
    // to a tile maker.
    const IconReason reason = MakeIconTile(file, iconSize, modes, bmp::kSheetPalette[0], scratch, tile, &told);
    if (reason == IconReason::Usable) {
        canvas.CommitTile();
    }
    return reason;
}

IconReason MakeIconTile(std::span<uint8_t> file, int iconSize, const ImageModes& modes, const uint8_t* sheetPalette,
                        std::vector<uint8_t>& scratch, uint8_t* tile, PasteDetail* detail) {
    PasteDetail unused;
    PasteDetail& told = detail != nullptr ? *detail : unused;
    // PasteIcon comes here only with a mode on, so this branch serves direct callers. It leaves
    // told.png and told.scaled as they were passed.
    if (!modes.Any()) {
        ChosenIconImage exact;
        const IconReason reason = ChooseIconImage(file, iconSize, exact);
        if (reason == IconReason::Usable) {
            PasteChosen(file, exact, iconSize, sheetPalette, tile);
            told.image = exact.image;
        }
        return reason;
    }
    ChosenIconImage chosen;
    // The pixels this leaves in scratch are what the tile makers below read, so nothing may reuse
    // scratch in between.
    const IconReason reason = ChooseModeImage(file, iconSize, modes, chosen, scratch);
    if (reason != IconReason::Usable) {
        return reason;
    }
    // Asked before the rule: in a full-colour format even an Exact image must become the format's
    // pixels, while PasteChosen would write sheet indices.
    if (modes.KeepsColour()) {
        MakeColourTile(chosen, scratch, iconSize, modes.format.Row().tile, modes.background, tile);
    } else if (chosen.rule == ChoiceRule::Exact) {
        PasteChosen(file, chosen, iconSize, sheetPalette, tile);
    } else {
        MakeModeTile(chosen, scratch, iconSize, CColourMap(sheetPalette), bmp::FirstWhite(sheetPalette), tile);
    }
    // A PNG image 256 wide, taken for icon size 32, reports both png and scaled; at icon size 256
    // it reports png alone.
    told.png = chosen.format == ImageFormat::Png && chosen.rule != ChoiceRule::Exact;
    told.scaled = chosen.side != static_cast<uint32_t>(iconSize);
    told.image = chosen.image;
    return IconReason::Usable;
}

IconReason PasteTile(const uint8_t* tile, int iconSize, CSheetCanvas& canvas) {
    // The size is compared first, so Paste is not called with a tile laid out for another size.
    if (canvas.IconSize() != iconSize || !canvas.Paste(tile)) {
        return IconReason::NoCell;
    }
    return IconReason::Usable;
}

}  // namespace tilora
