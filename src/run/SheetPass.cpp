#include "run/SheetPass.h"

#include "run/ControlIds.h"
#include "run/ListLine.h"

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
            ++addedCount;
        } else if (reportFailed) {
            view.AddLine(ControlId::FailedList, BuildListLine(record));
        }
        ++usableIndex;
    }
    return addedCount;
}
