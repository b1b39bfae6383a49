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

namespace tilora {

// Reads every catalogued file once, in order, and surveys it at each of the
// run's sizes (with the image modes) from the same bytes. The record lists the
// file's images once and is usable when the file is usable at any size; its
// chosen image is that of the first size. The tiles of the costliest images
// are kept in tiles for the sheet pass, at the sizes plan makes ahead. done
// is called on the pass's thread for each file in order, once its outcomes
// are in. Gives the number of files usable at any size.
int RunSurveyPass(CIconFileList& catalogue, const std::vector<int32_t>& sizes, const ImageModes& modes,
                  const AheadPlan& plan, CSizeOutcomes& outcomes, CSurveyTiles& tiles,
                  const std::function<void(int index)>& done, CRunView& view);

}  // namespace tilora
