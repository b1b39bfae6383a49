#pragma once

#include <cstdint>
#include <string>

#include "common/ByteBuffer.h"
#include "sheet/SheetCanvas.h"

namespace tilora {

// The summary of a finished sheet pass (RunText::Summary) for this canvas.
std::string FormatSummary(const CSheetCanvas& canvas, int foundCount, int usableCount, int addedCount,
                          uint32_t elapsedMs);

// Creates or replaces the file and writes the image in 1024-byte pieces.
// Gives 0 when it was written whole, otherwise the system's error number of
// the open or the piece that failed; what was written before the failure
// stays on disk.
int WriteSheetFile(const std::string& path, const CByteBuffer& image);

}  // namespace tilora
