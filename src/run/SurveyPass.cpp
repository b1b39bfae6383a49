#include "run/SurveyPass.h"

#include "run/ListLine.h"
#include "run/ReadAhead.h"
#include "sheet/IconSurvey.h"

namespace tilora {

int RunSurveyPass(CIconFileList& catalogue, int iconSize, const ImageModes& modes, int reportAdded, int reportFailed,
                  CRunView& view, CSurveyTiles& tiles) {
    int usableCount = 0;
    std::vector<const char*> paths;
    paths.reserve(static_cast<size_t>(catalogue.GetSize()));
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        paths.push_back(catalogue.GetAt(i)->m_filePath.Text());
    }
    // Each file's survey needs nothing of the others, so the workers survey
    // the files as they read them; what is reported stays in catalogue order.
    std::vector<std::vector<uint8_t>> keptTiles(CReadAhead::kAhead);        // per slot: its file's tile
    std::vector<SurveyTile> scratch(CReadAhead::WorkersFor(paths.size()));  // per worker
    CReadAhead files(std::move(paths),
                     [&](size_t index, size_t slot, size_t worker, IconReason read, std::span<uint8_t> file) {
                         CIconFileInfo& record = *catalogue.GetAt(static_cast<int>(index));
                         record.m_usable = 0;
                         if (read != IconReason::Usable) {
                             return read;
                         }
                         SurveyTile& kept = scratch[worker];
                         const IconReason reason = SurveyIcon(file, iconSize, modes, record, &kept);
                         keptTiles[slot].swap(kept.tile);
                         return reason;
                     });
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        CIconFileInfo& record = *catalogue.GetAt(i);
        const CReadAhead::File file = files.Next();
        const IconReason reason = file.reason;
        if (reason == IconReason::Usable) {
            tiles.Keep(i, file.bytes, keptTiles[file.slot]);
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
