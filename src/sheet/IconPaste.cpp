#include "sheet/IconPaste.h"

#include "sheet/ColourMap.h"
#include "sheet/ColourReduction.h"
#include "sheet/IconImageChoice.h"

namespace tilora {

IconReason PasteIcon(std::span<uint8_t> file, int iconSize, CSheetCanvas& canvas) {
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
    uint8_t* palette = file.data() + chosen.palette;
    uint8_t* pixels = file.data() + chosen.pixels;
    ReducePalette(palette, chosen.entryCount, pixels, iconSize);
    ApplyMask(palette, pixels, file.data() + chosen.mask, iconSize, chosen.entryCount);
    CColourMap(canvas.Palette()).MapPixels(palette, pixels, chosen.entryCount, iconSize, tile);
    canvas.CommitTile();
    return IconReason::Usable;
}

}  // namespace tilora
