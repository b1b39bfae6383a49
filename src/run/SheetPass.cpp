#include "run/SheetPass.h"

#include <vector>

#include "run/ListLine.h"
#include "run/ReadAhead.h"
#include "sheet/IconPaste.h"

namespace tilora {

namespace {

// Why a file the survey passed is not pasted now. image is the one pasted,
// which a file changed since its survey may hold elsewhere.
IconReason AddIcon(int index, int iconSize, const ImageModes& modes, const CSurveyTiles& tiles, CReadAhead& files,
                   std::vector<uint8_t>& scratch, CSheetCanvas& canvas, int& image) {
    const CReadAhead::File read = files.Next();
    const std::span<uint8_t> file = read.bytes;
    IconReason reason = read.reason;
    if (reason == IconReason::Usable) {
        // A survey tile is found only for the bytes the survey chose from.
        const uint8_t* tile = tiles.Find(index, file);
        PasteDetail pasted;
        pasted.image = static_cast<uint32_t>(image);
        reason = tile != nullptr ? PasteTile(tile, iconSize, canvas)
                                 : PasteIcon(file, iconSize, modes, canvas, scratch, &pasted);
        image = static_cast<int>(pasted.image);
    }
    // What the survey tested it passed then: failing it now means the file changed.
    return SurveyTestsFor(reason, modes.Any()) ? IconReason::ChangedSinceSurvey : reason;
}

}  // namespace

int RunSheetPass(CSheetCanvas& canvas, CIconFileList& catalogue, int iconSize, const ImageModes& modes, int usableCount,
                 int reportFailed, CRunView& view, const CSurveyTiles& tiles) {
    int addedCount = 0;
    int usableIndex = 0;
    std::vector<const char*> paths;
    paths.reserve(static_cast<size_t>(usableCount));
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        if (catalogue.GetAt(i)->m_usable) {
            paths.push_back(catalogue.GetAt(i)->m_filePath.Text());
        }
    }
    CReadAhead files(std::move(paths));
    std::vector<uint8_t> scratch;  // a mode image's pixels, reused from file to file
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        CIconFileInfo& record = *catalogue.GetAt(i);
        if (!record.m_usable) {
            continue;
        }
        int image = record.m_chosenImage;
        const IconReason reason = AddIcon(i, iconSize, modes, tiles, files, scratch, canvas, image);
        if (reason == IconReason::Usable) {
            // Cells fill in the order icons are added, so the count is the cell.
            view.IconPlaced(record.m_filePath.Str(), addedCount);
            view.FileDone({RunStage::Sheet, record, reason, image, addedCount, false});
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
