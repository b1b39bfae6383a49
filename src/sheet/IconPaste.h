#pragma once

#include <cstdint>
#include <span>

#include "sheet/IconReason.h"
#include "sheet/SheetCanvas.h"

namespace tilora {

// The add steps: takes the image the survey found in an icon file's bytes,
// reduces its colours to the sheet's, turns its transparent pixels white,
// and pastes it into the canvas's next cell. The bytes are the caller's own
// copy and are changed (palette and pixels). Usable when pasted; otherwise
// why not, and the canvas is as it was.
IconReason PasteIcon(std::span<uint8_t> file, int iconSize, CSheetCanvas& canvas);

}  // namespace tilora
