#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/FileReplace.h"
#include "run/RunView.h"
#include "sheet/SheetCanvas.h"

namespace tilora {

// The sheet of one size of a run: its file, replaced whole once every cell
// row went to it (common/FileReplace.h), and its grid. A size without a
// sheet has an empty canvas and says why in refusal.
struct SizeSheet {
    int iconSize = 0;
    std::string file;
    std::unique_ptr<CFileReplacement> output;
    CSheetCanvas canvas;
    std::string refusal;  // the summary's "Error: ..." text when there is no sheet
    int writeError = 0;   // errno when the file could not be written
    std::string writeCause;  // a library's own words on why, when it was not the system
};

// The summary of a finished sheet pass (RunText::Summary) for this canvas.
std::string FormatSummary(const CSheetCanvas& canvas, int foundCount, int usableCount, int addedCount,
                          uint32_t elapsedMs, bool iconsOnly = true);

// The sheet's grid and size as the result reports them.
void PutLayout(const CSheetCanvas& canvas, SheetResult& result);

// Ends every laid-out sheet's file: committed over its target when the
// encoder finished it, left as it was otherwise. Each on a thread of its own
// when one can be had (the flushes wait on the disk, not on each other).
// Fills each sheet's writeError and writeCause.
void CommitSheets(std::vector<SizeSheet>& sheets);

}  // namespace tilora
