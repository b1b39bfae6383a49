#include "run/SheetOutput.h"

#include "common/TextFile.h"
#include "run/RunTexts.h"

namespace tilora {

std::string FormatSummary(const CSheetCanvas& canvas, int foundCount, int usableCount, int addedCount,
                          uint32_t elapsedMs) {
    return RunText::Summary({canvas.Columns(), canvas.Width(), canvas.Rows(), canvas.Height(), foundCount,
                             usableCount, addedCount, elapsedMs});
}

int WriteSheetFile(const std::string& path, const CByteBuffer& image) {
    CTextFile file;
    if (!file.Open(path.c_str(), Disposition::CreateAlways, true) ||
        !file.Write(image.Data(), static_cast<int>(image.Size()))) {
        return file.LastError();
    }
    return 0;
}

}  // namespace tilora
