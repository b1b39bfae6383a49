#include "run/SurveyPass.h"

#include "run/ControlIds.h"
#include "run/ListLine.h"

int RunSurveyPass(CIconSheet& sheet, CIconFileList& catalogue, int iconSize, int reportAdded, int reportFailed,
                  CRunView& view) {
    int usableCount = 0;
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        CIconFileInfo& record = *catalogue.GetAt(i);
        if (sheet.SurveyIconFile(record, iconSize)) {
            ++usableCount;
            if (reportAdded) {
                view.AddLine(ControlId::AddedList, BuildListLine(record));
            }
        } else if (reportFailed) {
            view.AddLine(ControlId::FailedList, BuildListLine(record));
        }
    }
    return usableCount;
}
