#pragma once

#include "catalogue/IconFileList.h"
#include "run/RunView.h"
#include "sheet/IconSheet.h"

namespace tilora {

// Reads every usable file again and pastes its icon into the sheet, which
// SetupSheet has laid out for usableCount icons. Files that fail now are
// listed as failed when reportFailed is on. Gives the number of icons added.
int RunSheetPass(CIconSheet& sheet, CIconFileList& catalogue, int iconSize, int usableCount, int reportFailed,
                 CRunView& view);

}  // namespace tilora
