#include "run/SurveyPass.h"

#include "run/IconFileRead.h"
#include "run/ListLine.h"
#include "sheet/IconSurvey.h"

namespace tilora {

int RunSurveyPass(CIconFileList& catalogue, int iconSize, const ImageModes& modes, int reportAdded, int reportFailed,
                  CRunView& view, CSurveyTiles& tiles) {
    int usableCount = 0;
    CByteBuffer bytes;  // reused: most icon files are about the same size
    SurveyTile kept;
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        CIconFileInfo& record = *catalogue.GetAt(i);
        record.m_usable = 0;
        IconReason reason = ReadIconFile(record.m_filePath.Str(), bytes);
        if (reason == IconReason::Usable) {
            const std::span<const uint8_t> file(bytes.Data(), bytes.Size());
            reason = SurveyIcon(file, iconSize, modes, record, &kept);
            if (reason == IconReason::Usable) {
                tiles.Keep(i, file, kept.tile);
            }
        }
        bool listed = false;
        if (reason == IconReason::Usable) {
            ++usableCount;
            if (reportAdded) {
                view.AddLine(RunList::Added, BuildListLine(record));
                listed = true;
            }
        } else if (reportFailed) {
            view.AddLine(RunList::Failed, BuildListLine(record));
            listed = true;
        }
        view.FileDone({RunStage::Survey, record, reason, record.m_chosenImage, -1, listed});
        view.Progress(RunStage::Survey, i + 1, catalogue.GetSize());
    }
    return usableCount;
}

}  // namespace tilora
