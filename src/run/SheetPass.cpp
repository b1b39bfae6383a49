#include "run/SheetPass.h"

#include <vector>

#include "run/IconFileRead.h"
#include "run/ListLine.h"
#include "sheet/IconPaste.h"

namespace tilora {

namespace {

// Why a file the survey passed is not pasted now.
IconReason AddIcon(int index, const CIconFileInfo& record, int iconSize, const ImageModes& modes,
                   const CSurveyTiles& tiles, CByteBuffer& bytes, std::vector<uint8_t>& scratch,
                   CSheetCanvas& canvas) {
    IconReason reason = ReadIconFile(record.m_filePath.Str(), bytes);
    if (reason == IconReason::Usable) {
        const std::span<uint8_t> file(bytes.Data(), bytes.Size());
        const uint8_t* tile = tiles.Find(index, file);
        reason = tile != nullptr ? PasteTile(tile, iconSize, canvas) : PasteIcon(file, iconSize, modes, canvas, scratch);
    }
    // What the survey tested it passed then: failing it now means the file changed.
    return SurveyTestsFor(reason, modes.Any()) ? IconReason::ChangedSinceSurvey : reason;
}

}  // namespace

int RunSheetPass(CSheetCanvas& canvas, CIconFileList& catalogue, int iconSize, const ImageModes& modes,
                 int usableCount, int reportFailed, CRunView& view, const CSurveyTiles& tiles) {
    int addedCount = 0;
    int usableIndex = 0;
    CByteBuffer bytes;
    std::vector<uint8_t> scratch;  // a mode image's pixels, reused from file to file
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        CIconFileInfo& record = *catalogue.GetAt(i);
        if (!record.m_usable) {
            continue;
        }
        const IconReason reason = AddIcon(i, record, iconSize, modes, tiles, bytes, scratch, canvas);
        if (reason == IconReason::Usable) {
            // Cells fill in the order icons are added, so the count is the cell.
            view.IconPlaced(record.m_filePath.Str(), addedCount);
            view.FileDone({RunStage::Sheet, record, reason, record.m_chosenImage, addedCount, false});
            ++addedCount;
        } else {
            if (reportFailed) {
                view.AddLine(RunList::Failed, BuildListLine(record));
            }
            view.FileDone({RunStage::Sheet, record, reason, record.m_chosenImage, -1, reportFailed != 0});
        }
        ++usableIndex;
        view.Progress(RunStage::Sheet, usableIndex, usableCount);
    }
    // Icons already added must reach the sheet even when the last usable
    // file failed (changed, cut short or gone since its survey).
    canvas.FinishRow();
    return addedCount;
}

}  // namespace tilora
