#pragma once

#include <cstdint>
#include <string>

#include "common/ByteBuffer.h"
#include "sheet/SheetCanvas.h"

namespace tilora {

// The four-line summary of a finished sheet pass, without a closing line feed.
std::string FormatSummary(const CSheetCanvas& canvas, int foundCount, int usableCount, int addedCount,
                          uint32_t elapsedMs);

// The texts that end a run in the summary box instead of a sheet.
std::string NoUsableFileText(int foundCount);
std::string SheetTooLargeText(int usableCount);
std::string NoMemoryForSheetText(int usableCount);
// Appended behind the summary when the file could not be written in full.
extern const char* const kCannotCreateBitmapText;

// Creates or replaces the file and writes the image in 1024-byte pieces.
// Gives 0 when it could not be opened or a piece failed; what was written
// before the failure stays on disk.
int WriteSheetFile(const std::string& path, const CByteBuffer& image);

}  // namespace tilora
