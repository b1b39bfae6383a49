/*
 * Hands a ready tile to a canvas, whose Paste runs only when the sizes match.
 */
#include "sheet/source/SourceReader.h"

namespace tilora {

IconReason PasteTile(const uint8_t* tile, int iconSize, CSheetCanvas& canvas) {
    if (canvas.IconSize() != iconSize || !canvas.Paste(tile)) {
        return IconReason::NoCell;
    }
    return IconReason::Usable;
}

}  // namespace tilora
