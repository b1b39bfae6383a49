#pragma once

#include "catalogue/IconFileList.h"
#include "run/RunView.h"
#include "run/SurveyTiles.h"
#include "sheet/ImageModes.h"

namespace tilora {

// Reads and surveys every catalogued file in order (with the image modes), lists it as added or
// failed when the matching report switch is on, and gives the number of
// usable files. The count is the same whatever the switches.
// The tiles of the costliest images are kept in tiles for the sheet pass.
int RunSurveyPass(CIconFileList& catalogue, int iconSize, const ImageModes& modes, int reportAdded, int reportFailed,
                  CRunView& view, CSurveyTiles& tiles);

}  // namespace tilora
