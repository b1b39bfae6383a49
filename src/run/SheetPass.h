#pragma once

#include "catalogue/IconFileList.h"
#include "run/RunView.h"
#include "run/SurveyTiles.h"
#include "sheet/ImageModes.h"
#include "sheet/SheetCanvas.h"

namespace tilora {

// Reads every usable file again and pastes its icon (with the image modes) into the canvas, which is
// laid out for the usable files. Files that fail now are listed as failed
// when reportFailed is on. Gives the number of icons added.
// A file whose tile the survey kept, unchanged since, gets that tile.
int RunSheetPass(CSheetCanvas& canvas, CIconFileList& catalogue, int iconSize, const ImageModes& modes,
                 int usableCount, int reportFailed, CRunView& view, const CSurveyTiles& tiles);

}  // namespace tilora
