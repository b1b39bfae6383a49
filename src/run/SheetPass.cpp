#include "run/SheetPass.h"

#include <cstring>
#include <vector>

#include "run/ListLine.h"
#include "run/ReadAhead.h"
#include "sheet/BmpFormat.h"
#include "sheet/IconPaste.h"
#include "sheet/ModeTile.h"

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

// The tiles the workers make ahead of the pass, one per file read ahead,
// are held to this; larger icons are made on the pass's thread.
constexpr size_t kAheadTileBudget = size_t {16} * 1024 * 1024;

// What a worker made of one file: its tile, or why it has none.
struct MadeTile {
    std::vector<uint8_t> tile;
    IconReason reason = IconReason::Usable;
    int image = -1;
};

// The same steps as AddIcon, the tile made by the worker that read the file
// (MakeIconTile) and only pasted here: the decoding of the files ahead
// overlaps the pasting and writing of the sheet.
IconReason TakeMadeTile(const CReadAhead::File& read, const MadeTile& made, int iconSize, const ImageModes& modes,
                        CSheetCanvas& canvas, int& image) {
    IconReason reason = read.reason;
    if (reason == IconReason::Usable) {
        // A tile for another size, or a cell beyond the grid, is refused
        // before anything is made of the file, as PasteIcon refuses it.
        const bool cell = canvas.NextTile() != nullptr && canvas.IconSize() == iconSize;
        reason = cell ? made.reason : IconReason::NoCell;
        if (reason == IconReason::Usable) {
            reason = PasteTile(made.tile.data(), iconSize, canvas);
        }
        image = cell ? made.image : image;
    }
    return SurveyTestsFor(reason, modes.Any()) ? IconReason::ChangedSinceSurvey : reason;
}

}  // namespace

int RunSheetPass(CSheetCanvas& canvas, CIconFileList& catalogue, int iconSize, const ImageModes& modes, int usableCount,
                 int reportFailed, CRunView& view, const CSurveyTiles& tiles) {
    int addedCount = 0;
    int usableIndex = 0;
    std::vector<const char*> paths;
    std::vector<int> fileOf;       // the catalogue index of each path
    std::vector<int> chosenImage;  // and the image its survey chose, for the workers
    paths.reserve(static_cast<size_t>(usableCount));
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        if (catalogue.GetAt(i)->m_usable) {
            paths.push_back(catalogue.GetAt(i)->m_filePath.Text());
            fileOf.push_back(i);
            chosenImage.push_back(catalogue.GetAt(i)->m_chosenImage);
        }
    }
    const size_t tileBytes = TileBytesOf(iconSize, modes.format);
    const bool ahead = tileBytes * CReadAhead::kAhead <= kAheadTileBudget;
    std::vector<MadeTile> made(ahead ? CReadAhead::kAhead : 0);
    for (MadeTile& slot : made) {
        slot.tile.resize(tileBytes);
    }
    std::vector<std::vector<uint8_t>> pixels(ahead ? CReadAhead::WorkersFor(paths.size()) : 0);  // per worker
    CReadAhead::Prepare prepare;
    if (ahead) {
        prepare = [&](size_t index, size_t slot, size_t worker, IconReason read, std::span<uint8_t> file) {
            const int i = fileOf[index];
            MadeTile& mine = made[slot];
            mine.image = chosenImage[index];
            if (read != IconReason::Usable) {
                return read;
            }
            // A survey tile is found only for the bytes the survey chose from.
            const uint8_t* kept = tiles.Find(i, file);
            if (kept != nullptr) {
                std::memcpy(mine.tile.data(), kept, tileBytes);
                mine.reason = IconReason::Usable;
                return read;
            }
            PasteDetail detail;
            detail.image = static_cast<uint32_t>(mine.image);
            // Every sheet stores the same palette.
            mine.reason = MakeIconTile(file, iconSize, modes, bmp::kSheetPalette[0], pixels[worker],
                                       mine.tile.data(), &detail);
            mine.image = static_cast<int>(detail.image);
            return read;
        };
    }
    CReadAhead files(std::move(paths), std::move(prepare));
    std::vector<uint8_t> scratch;  // a mode image's pixels, reused from file to file
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        CIconFileInfo& record = *catalogue.GetAt(i);
        if (!record.m_usable) {
            continue;
        }
        int image = record.m_chosenImage;
        IconReason reason;
        if (ahead) {
            const CReadAhead::File read = files.Next();
            reason = TakeMadeTile(read, made[read.slot], iconSize, modes, canvas, image);
        } else {
            reason = AddIcon(i, iconSize, modes, tiles, files, scratch, canvas, image);
        }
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
