/*
 * Reads icon directories, picks an image for a size and turns it into a sheet tile. Surveying
 * lists the image headers and records a choice; pasting chooses again from the bytes it is given
 * and does not rely on the survey's record. With no mode on, both follow the default path of 4- or
 * 8-bit images; with modes, ChooseModeImage decides and, unless its rule is Exact, leaves RGBA
 * pixels for the tile maker. Tiles are written straight into the memory given, and CommitTile is
 * called on a canvas only after success.
 */
#include "sheet/source/icon/IcoSource.h"

#include <vector>

#include "sheet/decode/ImageHeader.h"
#include "sheet/layout/BmpFormat.h"
#include "sheet/layout/IcoFormat.h"
#include "sheet/source/icon/IconImageChoice.h"
#include "sheet/source/icon/ModeImageChoice.h"
#include "sheet/tile/ColourMap.h"
#include "sheet/tile/ColourReduction.h"
#include "sheet/tile/ModeTile.h"

namespace tilora {

namespace {

// The checks every mode shares: the directory, then each image's header,
// listed as it is reached. Gives Usable when every header lies within, and
// in found whether an image is the default path's kind.
IconReason ListImages(std::span<const uint8_t> file, int iconSize, CIconFileInfo& record, bool& found) {
    record.m_usable = 0;
    record.m_chosenImage = -1;
    record.m_reasonDetail = nullptr;
    found = false;
    const IconReason directory = ico::CheckDirectory(file);
    if (directory != IconReason::Usable) {
        return directory;
    }
    const uint32_t count = ico::ImageCount(file);
    // With five images and the third header beyond the end, reached is 2: images 0 and 1 are
    // listed and the rest are left unread.
    const uint32_t reached = ico::FirstImageHeaderPastEnd(file);
    for (uint32_t j = 0; j < reached; ++j) {
        const IconEntryInfo entry = DescribeImage(file, j);
        record.AddEntry(entry);
        // The default path takes the first match, as the add steps choose it.
        if (!found && entry.format == ImageFormat::Bmp &&
            IsSheetImage(static_cast<int32_t>(entry.fullWidth), entry.bitCount, iconSize)) {
            found = true;
            record.m_chosenImage = static_cast<int>(j);
        }
    }
    if (reached < count) {
        // A match found before the bad header is withdrawn, since one header outside the file
        // refuses the whole file.
        record.m_chosenImage = -1;
        return IconReason::ImageHeaderPastEnd;
    }
    return IconReason::Usable;
}

}  // namespace

IconReason SurveyIcon(std::span<const uint8_t> file, int iconSize, CIconFileInfo& record) {
    bool found = false;
    const IconReason listed = ListImages(file, iconSize, record, found);
    if (listed != IconReason::Usable) {
        return listed;
    }
    // Only headers have been checked here. The palette, pixels and mask are measured by
    // ChooseIconImage when pasting, so a file usable here can still end there in ImageDataPastEnd.
    if (record.m_chosenImage < 0) {
        return IconReason::NoImageOfSize;
    }
    record.m_usable = 1;
    return IconReason::Usable;
}

IconReason SurveyIcon(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, CIconFileInfo& record,
                      SurveyTile* keep) {
    if (keep != nullptr) {
        keep->tile.clear();
    }
    if (!modes.Any()) {
        return SurveyIcon(file, iconSize, record);
    }
    bool found = false;
    const IconReason listed = ListImages(file, iconSize, record, found);
    if (listed != IconReason::Usable) {
        return listed;
    }
    ChosenIconImage chosen;
    std::vector<uint8_t> ownPixels;
    std::vector<uint8_t>& rgba = keep != nullptr ? keep->rgba : ownPixels;
    const IconReason reason = ChooseModeImage(file, iconSize, modes, chosen, rgba);
    record.m_usable = reason == IconReason::Usable ? 1 : 0;
    // Replaces the default path's match that ListImages recorded, as the modes may take another
    // image or refuse the file.
    record.m_chosenImage = reason == IconReason::Usable ? static_cast<int>(chosen.image) : -1;
    record.m_reasonDetail = reason == IconReason::Usable ? nullptr : chosen.detail;
    // At icon size 32, a 48-pixel image or a PNG one is costly; a 32-pixel BMP is not, and its
    // keep->tile stays empty. After a failure side may still be 0, so the test counts only
    // together with reason.
    const bool costly = chosen.format == ImageFormat::Png || chosen.side != static_cast<uint32_t>(iconSize);
    if (keep != nullptr && reason == IconReason::Usable && chosen.rule != ChoiceRule::Exact && costly) {
        // Every sheet stores the same palette, so the tile is the one the
        // sheet pass would make.
        const uint8_t* palette = bmp::kSheetPalette[0];
        keep->tile.resize(TileBytesOf(iconSize, modes.format));
        MakeImageTile(chosen, rgba, iconSize, modes, palette, keep->tile.data());
    }
    return reason;
}

namespace {

void PasteChosen(std::span<uint8_t> file, const ChosenIconImage& chosen, int iconSize, const uint8_t* sheetPalette,
                 uint8_t* tile) {
    // The offsets must have been measured by the image choice against these same bytes. For a
    // 32-pixel image at 4 bits with its header at 22, the palette starts at 62, the pixels at 126
    // and the mask at 638, ending at 766.
    uint8_t* palette = file.data() + chosen.palette;
    uint8_t* pixels = file.data() + chosen.pixels;
    // The palette must hold sheet colours before MapPixels, which matches entries exactly and
    // gives index 0 to a colour it does not find. The steps work in the file's own bytes, so those
    // are altered afterwards.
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
    // MakeIconTile writes to the tile only once an image has been chosen, so a refusal leaves the
    // cell untouched.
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
    const IconReason reason = ChooseModeImage(file, iconSize, modes, chosen, scratch);
    if (reason != IconReason::Usable) {
        return reason;
    }
    // An Exact choice leaves scratch unfilled, perhaps with an earlier image's pixels, so its tile
    // comes from the file's bytes. A format that keeps colour never gets Exact, so its branch can
    // count on scratch.
    if (modes.KeepsColour()) {
        MakeColourTile(chosen, scratch, iconSize, modes.format.Row().tile, modes.background, tile);
    } else if (chosen.rule == ChoiceRule::Exact) {
        PasteChosen(file, chosen, iconSize, sheetPalette, tile);
    } else {
        MakeModeTile(chosen, scratch, iconSize, CColourMap(sheetPalette), bmp::FirstWhite(sheetPalette), tile);
    }
    told.png = chosen.format == ImageFormat::Png && chosen.rule != ChoiceRule::Exact;
    told.scaled = chosen.side != static_cast<uint32_t>(iconSize);
    told.image = chosen.image;
    return IconReason::Usable;
}

namespace {

// Holds no facts about a file between calls: each size chooses and decodes its image anew. Survey
// does not touch m_pixels.
class CIcoReader final : public CSourceReader {
public:
    IconReason Survey(std::span<const uint8_t> file, int iconSize, const ImageModes& modes, CIconFileInfo& record,
                      SurveyTile* keep) override {
        return SurveyIcon(file, iconSize, modes, record, keep);
    }
    IconReason MakeTile(std::span<uint8_t> file, int iconSize, const ImageModes& modes, const uint8_t* sheetPalette,
                        uint8_t* tile, PasteDetail* detail) override {
        return MakeIconTile(file, iconSize, modes, sheetPalette, m_pixels, tile, detail);
    }

private:
    std::vector<uint8_t> m_pixels;  // a mode image's RGBA; reused from file to file
};

}  // namespace

std::unique_ptr<CSourceReader> MakeIcoReader() { return std::make_unique<CIcoReader>(); }

}  // namespace tilora
