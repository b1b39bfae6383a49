#include "run/SurveyPass.h"

#include "run/ListLine.h"

namespace tilora {

int RunSurveyPass(CIconSheet& sheet, CIconFileList& catalogue, int iconSize, int reportAdded, int reportFailed,
                  CRunView& view) {
    int usableCount = 0;
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        CIconFileInfo& record = *catalogue.GetAt(i);
        if (sheet.SurveyIconFile(record, iconSize)) {
            ++usableCount;
            if (reportAdded) {
                view.AddLine(RunList::Added, BuildListLine(record));
            }
        } else if (reportFailed) {
            view.AddLine(RunList::Failed, BuildListLine(record));
        }
        view.Progress(RunStage::Survey, i + 1, catalogue.GetSize());
    }
    return usableCount;
}

}  // namespace tilora
