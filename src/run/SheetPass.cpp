#include "run/SheetPass.h"

#include "run/ListLine.h"

namespace tilora {

int RunSheetPass(CIconSheet& sheet, CIconFileList& catalogue, int iconSize, int usableCount, int reportFailed,
                 CRunView& view) {
    int addedCount = 0;
    int usableIndex = 0;  // counts every usable file, added or not: the sheet ends its last row by it
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        CIconFileInfo& record = *catalogue.GetAt(i);
        if (!record.m_usable) {
            continue;
        }
        if (sheet.AddIconFile(record, iconSize, usableIndex, usableCount)) {
            // Cells fill in the order icons are added, so the count is the cell.
            view.IconPlaced(record.m_filePath.Str(), addedCount);
            ++addedCount;
        } else if (reportFailed) {
            view.AddLine(RunList::Failed, BuildListLine(record));
        }
        ++usableIndex;
        view.Progress(RunStage::Sheet, usableIndex, usableCount);
    }
    return addedCount;
}

}  // namespace tilora
