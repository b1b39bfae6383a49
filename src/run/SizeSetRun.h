#pragma once

#include <cstdint>
#include <functional>

#include "catalogue/IconFileList.h"
#include "run/ConversionRun.h"
#include "run/RunValues.h"
#include "run/RunView.h"
#include "sheet/ImageModes.h"

namespace tilora {

// The passes of a run of several sizes (values.iconSizes), once the folder
// is scanned and the values kept. Each file is read once per pass and
// surveyed, then pasted, at every size from the same bytes. A file usable at
// any size takes a cell, and the same cell in every sheet, in catalogue
// order; where it has no icon of one size its cell there stays background.
// Every sheet has the same columns and rows. The sheets are written together,
// then each size is reported in turn (CRunView::SizeStarted). betweenPasses
// may be empty. Gives Written only when every sheet was written.
RunOutcome RunSizeSet(CIconFileList& catalogue, const RunValues& values, const ImageModes& modes,
                      uint32_t startTick, const std::function<void()>& betweenPasses, CRunView& view);

}  // namespace tilora
