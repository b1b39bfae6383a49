#pragma once

#include <cstdint>
#include <functional>

#include "catalogue/IconFileList.h"
#include "run/ConversionRun.h"
#include "run/RunValues.h"
#include "run/RunView.h"

namespace tilora {

// The passes of a run, once the folder is scanned and the values kept: each
// file is read once per pass and surveyed, then pasted, at every size of the
// run (values.iconSizes, or the icon size alone) from the same bytes. With
// several sizes a file usable at any size takes a cell, and the same cell in
// every sheet, in catalogue order; where it has no icon of one size its cell
// there stays background. Every sheet goes to its file as its cell rows are
// done; the sheets of all sizes are held to one memory bound together. Each
// size is reported in turn (CRunView::SizeStarted when there are several).
// betweenPasses may be empty. Gives Written only when every sheet was written.
RunOutcome RunSheets(CIconFileList& catalogue, const RunValues& values, uint32_t startTick,
                     const std::function<void()>& betweenPasses, CRunView& view);

}  // namespace tilora
