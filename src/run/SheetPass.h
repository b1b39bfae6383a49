#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "catalogue/IconFileList.h"
#include "run/AheadPlan.h"
#include "run/RunView.h"
#include "run/SizeOutcomes.h"
#include "run/SurveyTiles.h"
#include "sheet/ImageModes.h"
#include "sheet/SheetCanvas.h"

namespace tilora {

// Reads the files usable at any size once more, in order; the workers make
// each file's tile at every size it is usable at (the tile the survey kept
// when its bytes are unchanged), and the pass pastes them into the canvas of
// each size (an empty canvas: that size has no sheet). Files that fail now
// get their reason in outcomes. keepPlaces: a file takes its cell in every
// sheet, and where it has no icon the cell stays background, so the cells of
// several sheets line up; otherwise a file that fails now leaves its cell to
// the next. done is called on the pass's thread for each file, in order, once
// pasted; the canvases are finished at the end. plan: the sizes made ahead
// on the workers, and how many files ahead.
void RunSheetPass(CIconFileList& catalogue, const std::vector<int32_t>& sizes, const ImageModes& modes,
                  const AheadPlan& plan, bool keepPlaces, CSizeOutcomes& outcomes, const CSurveyTiles& tiles,
                  const std::vector<CSheetCanvas*>& canvases, const std::function<void(int index)>& done,
                  CRunView& view);

}  // namespace tilora
