#include "run/SheetOutput.h"

#include <cstdio>

#include "common/TextFile.h"

namespace tilora {

const char* const kCannotCreateBitmapText = "Error: can not create bitmap file\n";

namespace {

std::string CountText(const char* format, int count) {
    char text[128];
    std::snprintf(text, sizeof text, format, count);
    return text;
}

}  // namespace

std::string FormatSummary(const CSheetCanvas& canvas, int foundCount, int usableCount, int addedCount,
                          uint32_t elapsedMs) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "bitmap x:            icon count =%-4d, width =%-4d (pixels)\n"
                  "bitmap y:            icon count =%-4d, height=%-4d (pixels)\n"
                  "icon files           found=%d, checked=%d, added=%d, failed=%d\n"
                  "Time                 %d (ms)",
                  canvas.Columns(), canvas.Width(), canvas.Rows(), canvas.Height(), foundCount, usableCount, addedCount,
                  foundCount - addedCount, static_cast<int>(elapsedMs));
    return text;
}

std::string NoUsableFileText(int foundCount) {
    return CountText("Error: no available icon file (file count=%d)\n", foundCount);
}

std::string SheetTooLargeText(int usableCount) {
    return CountText("Error: bitmap too large (icon count=%d)\n", usableCount);
}

std::string NoMemoryForSheetText(int usableCount) {
    return CountText("Error: not enough memory for bitmap (icon count=%d)\n", usableCount);
}

int WriteSheetFile(const std::string& path, const CByteBuffer& image) {
    CTextFile file;
    if (!file.Open(path.c_str(), Disposition::CreateAlways, true)) {
        return 0;
    }
    return file.Write(image.Data(), static_cast<int>(image.Size()));
}

}  // namespace tilora
