#include "run/SheetOutput.h"

#include "common/FileReplace.h"
#include "run/RunTexts.h"

namespace tilora {

std::string FormatSummary(const CSheetCanvas& canvas, int foundCount, int usableCount, int addedCount,
                          uint32_t elapsedMs) {
    return RunText::Summary({canvas.Columns(), canvas.Width(), canvas.Rows(), canvas.Height(), foundCount,
                             usableCount, addedCount, elapsedMs});
}

int WriteSheetFile(const std::string& path, const CByteBuffer& image) {
    return ReplaceFileWith(path, image.Data(), image.Size());
}

}  // namespace tilora
