#include "run/SheetOutput.h"

#include <cerrno>

#include "common/FileReplace.h"
#include "run/RunTexts.h"

namespace tilora {

std::string FormatSummary(const CSheetCanvas& canvas, int foundCount, int usableCount, int addedCount,
                          uint32_t elapsedMs) {
    return RunText::Summary({canvas.Columns(), canvas.Width(), canvas.Rows(), canvas.Height(), foundCount,
                             usableCount, addedCount, elapsedMs});
}

void PutLayout(const CSheetCanvas& canvas, SheetResult& result) {
    result.columns = canvas.Columns();
    result.rows = canvas.Rows();
    result.width = canvas.Width();
    result.height = canvas.Height();
}

int WriteSheetFile(const std::string& path, const CSheetCanvas& canvas, CFileReplacement* streamed) {
    if (streamed != nullptr) {
        // A file that failed says why; an encoder that failed left it unfinished.
        if (!canvas.EncodeError().empty()) {
            streamed->Abandon(ENOMEM);
        }
        return streamed->Commit();
    }
    const CByteBuffer& image = canvas.File();
    return image.Data() == nullptr ? ENOMEM : ReplaceFileWith(path, image.Data(), image.Size());
}

}  // namespace tilora
