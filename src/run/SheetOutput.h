#pragma once

#include <cstdint>
#include <string>

#include "common/FileReplace.h"
#include "run/RunView.h"
#include "sheet/SheetCanvas.h"

namespace tilora {

// The summary of a finished sheet pass (RunText::Summary) for this canvas.
std::string FormatSummary(const CSheetCanvas& canvas, int foundCount, int usableCount, int addedCount,
                          uint32_t elapsedMs);

// Creates the file, or replaces it whole (common/FileReplace.h): a new file
// renamed over the old one once written and flushed. Gives 0 when it was
// written whole, otherwise the system's error number of the step that
// failed; an existing file is then left exactly as it was. A PNG sheet sent
// to its file as it was encoded (streamed) is committed there instead;
// ENOMEM when the canvas has no file to write (its encoder failed).
// The sheet's grid and size as the result reports them.
void PutLayout(const CSheetCanvas& canvas, SheetResult& result);

int WriteSheetFile(const std::string& path, const CSheetCanvas& canvas, CFileReplacement* streamed);

}  // namespace tilora
