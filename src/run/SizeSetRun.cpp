#include "run/SizeSetRun.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "common/FileReplace.h"
#include "common/Platform.h"
#include "run/LayoutLimits.h"
#include "run/ListLine.h"
#include "run/ReadAhead.h"
#include "run/RunTexts.h"
#include "run/SheetNames.h"
#include "run/SheetOutput.h"
#include "run/SurveyTiles.h"
#include "sheet/BmpFormat.h"
#include "sheet/IconPaste.h"
#include "sheet/IconSurvey.h"
#include "sheet/ModeTile.h"
#include "sheet/SheetCanvas.h"

namespace tilora {

namespace {

// How one file fared at one size, in each pass.
struct SizeOutcome {
    IconReason survey = IconReason::Unreadable;
    int chosenImage = -1;
    IconReason sheet = IconReason::Usable;  // for files usable at this size
    int image = -1;                         // the entry pasted
};

// Every file's outcome at every size: file by file, each file's sizes together.
class COutcomes {
public:
    COutcomes(size_t files, size_t sizes) : m_sizes(sizes), m_all(files * sizes) {}
    SizeOutcome& At(size_t file, size_t size) { return m_all[file * m_sizes + size]; }
    bool UsableAtAny(size_t file) const {
        for (size_t k = 0; k < m_sizes; ++k) {
            if (m_all[file * m_sizes + k].survey == IconReason::Usable) {
                return true;
            }
        }
        return false;
    }

private:
    size_t m_sizes;
    std::vector<SizeOutcome> m_all;
};

// Per worker: what the surveys of one file at the sizes after the first need.
struct SurveyScratch {
    SurveyTile tile;
    CIconFileInfo probe;  // takes the images listed again at the other sizes
};

// Surveys every file at every size, reading each once; gives the files usable at any size.
int SurveyAllSizes(CIconFileList& catalogue, const RunValues& values, const ImageModes& modes, COutcomes& outcomes,
                   std::vector<CSurveyTiles>& tiles, CRunView& view) {
    const std::vector<int32_t>& sizes = values.iconSizes;
    std::vector<const char*> paths;
    paths.reserve(static_cast<size_t>(catalogue.GetSize()));
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        paths.push_back(catalogue.GetAt(i)->m_filePath.Text());
    }
    // Per slot and size: the tile of the slot's file.
    std::vector<std::vector<std::vector<uint8_t>>> keptTiles(CReadAhead::kAhead,
                                                             std::vector<std::vector<uint8_t>>(sizes.size()));
    std::vector<SurveyScratch> scratch(CReadAhead::WorkersFor(paths.size()));
    CReadAhead files(std::move(paths), [&](size_t index, size_t slot, size_t worker, IconReason read,
                                           std::span<uint8_t> file) {
        CIconFileInfo& record = *catalogue.GetAt(static_cast<int>(index));
        record.m_usable = 0;
        bool any = false;
        for (size_t k = 0; k < sizes.size(); ++k) {
            SizeOutcome& outcome = outcomes.At(index, k);
            if (read != IconReason::Usable) {
                outcome.survey = read;
                continue;
            }
            // The record lists the images once; the other sizes survey a probe.
            CIconFileInfo& target = k == 0 ? record : scratch[worker].probe;
            if (k > 0) {
                target.DeleteEntries();
            }
            SurveyTile& kept = scratch[worker].tile;
            outcome.survey = SurveyIcon(file, sizes[k], modes, target, &kept);
            outcome.chosenImage = target.m_chosenImage;
            keptTiles[slot][k].swap(kept.tile);
            any = any || outcome.survey == IconReason::Usable;
        }
        record.m_usable = any ? 1 : 0;
        record.m_chosenImage = outcomes.At(index, 0).chosenImage;
        return any ? IconReason::Usable : outcomes.At(index, 0).survey;
    });
    int usableCount = 0;
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        const CReadAhead::File file = files.Next();
        for (size_t k = 0; k < sizes.size(); ++k) {
            if (outcomes.At(static_cast<size_t>(i), k).survey == IconReason::Usable) {
                tiles[k].Keep(i, file.bytes, keptTiles[file.slot][k]);
            }
        }
        usableCount += file.reason == IconReason::Usable ? 1 : 0;
        view.Progress(RunStage::Survey, i + 1, catalogue.GetSize());
    }
    return usableCount;
}

// Makes the tile of a file the survey passed at this size, from its bytes as
// read (file) or a copy the add steps may change (work); gives why it failed
// if it did now.
IconReason TileAtSize(size_t index, int iconSize, const ImageModes& modes, const CSurveyTiles& tiles,
                      std::span<const uint8_t> file, std::vector<uint8_t>& work, std::vector<uint8_t>& scratch,
                      uint8_t* tile, int& image) {
    // A survey tile is found only for the bytes the survey chose from.
    const uint8_t* kept = tiles.Find(static_cast<int>(index), file);
    if (kept != nullptr) {
        std::memcpy(tile, kept, TileBytesOf(iconSize, modes.format));
        return IconReason::Usable;
    }
    // The add steps change the bytes they are given; the next size must see
    // them as they were read.
    work.assign(file.begin(), file.end());
    PasteDetail made;
    made.image = static_cast<uint32_t>(image);
    const IconReason reason = MakeIconTile(work, iconSize, modes, bmp::kSheetPalette[0], scratch, tile, &made);
    image = static_cast<int>(made.image);
    return SurveyTestsFor(reason, modes.Any()) ? IconReason::ChangedSinceSurvey : reason;
}

// Per worker: the copy of a file the add steps change, and a mode image's pixels.
struct TileScratch {
    std::vector<uint8_t> work;
    std::vector<uint8_t> pixels;
};

// Reads the files usable at any size once more; the workers make each file's
// tile at every size it is usable at, and the pass pastes them in cell order.
// A cell of a size the file is not usable at, or fails at now, stays background.
void PasteAllSizes(CIconFileList& catalogue, const RunValues& values, const ImageModes& modes, int cellCount,
                   COutcomes& outcomes, const std::vector<CSurveyTiles>& tiles,
                   std::vector<std::unique_ptr<CSheetCanvas>>& canvases, CRunView& view) {
    const std::vector<int32_t>& sizes = values.iconSizes;
    std::vector<const char*> paths;
    std::vector<size_t> fileOf;  // the catalogue index of each path
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        if (catalogue.GetAt(i)->m_usable) {
            paths.push_back(catalogue.GetAt(i)->m_filePath.Text());
            fileOf.push_back(static_cast<size_t>(i));
        }
    }
    // Per slot and size: the tile made of the slot's file.
    std::vector<std::vector<std::vector<uint8_t>>> slotTiles(CReadAhead::kAhead);
    for (auto& slot : slotTiles) {
        for (const int32_t size : sizes) {
            slot.emplace_back(TileBytesOf(size, modes.format));
        }
    }
    std::vector<TileScratch> scratch(CReadAhead::WorkersFor(paths.size()));
    CReadAhead files(std::move(paths), [&](size_t index, size_t slot, size_t worker, IconReason read,
                                           std::span<uint8_t> file) {
        const size_t i = fileOf[index];
        for (size_t k = 0; k < sizes.size(); ++k) {
            SizeOutcome& outcome = outcomes.At(i, k);
            if (outcome.survey != IconReason::Usable || canvases[k]->Columns() == 0) {
                continue;
            }
            outcome.image = outcome.chosenImage;
            outcome.sheet = read != IconReason::Usable
                                ? (SurveyTestsFor(read, modes.Any()) ? IconReason::ChangedSinceSurvey : read)
                                : TileAtSize(i, sizes[k], modes, tiles[k], file, scratch[worker].work,
                                             scratch[worker].pixels, slotTiles[slot][k].data(), outcome.image);
        }
        return read;
    });
    int done = 0;
    for (const size_t i : fileOf) {
        const CReadAhead::File read = files.Next();
        for (size_t k = 0; k < sizes.size(); ++k) {
            CSheetCanvas& canvas = *canvases[k];
            const SizeOutcome& outcome = outcomes.At(i, k);
            if (canvas.Columns() == 0) {
                continue;  // this size has no sheet
            }
            if (outcome.survey == IconReason::Usable && outcome.sheet == IconReason::Usable) {
                PasteTile(slotTiles[read.slot][k].data(), sizes[k], canvas);
            } else {
                canvas.SkipTile();
            }
        }
        view.Progress(RunStage::Sheet, ++done, cellCount);
    }
    for (const auto& canvas : canvases) {
        canvas->FinishRow();
    }
}

// Reports one size as a run of that size alone reports itself, its sheet written (writeError).
// Writes every laid-out sheet at once, each on a thread of its own when one
// can be had (the writes wait on the disk, not on each other); gives each
// size's error number, 0 when written or when it has no sheet.
std::vector<int> WriteSheets(const RunValues& values, const std::vector<std::unique_ptr<CSheetCanvas>>& canvases,
                             const std::vector<std::unique_ptr<CFileReplacement>>& pngFiles) {
    const size_t count = canvases.size();
    std::vector<int> errors(count, 0);
    std::vector<std::thread> writers;
    const auto write = [&](size_t k) {
        errors[k] = WriteSheetFile(SheetFileFor(values.bitmapFile, values.iconSizes[k], count), *canvases[k],
                                   pngFiles[k].get());
    };
    for (size_t k = 0; k < count; ++k) {
        if (canvases[k]->Columns() == 0) {
            continue;
        }
        try {
            writers.emplace_back(write, k);
        } catch (const std::system_error&) {
            write(k);  // no thread to be had: written here
        }
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    return errors;
}

bool ReportAndWrite(CIconFileList& catalogue, const RunValues& values, size_t k, COutcomes& outcomes, int cellCount,
                    CSheetCanvas& canvas, uint32_t elapsed, int writeError, CRunView& view) {
    const int iconSize = values.iconSizes[k];
    view.SizeStarted(iconSize);
    SheetResult result;
    result.found = catalogue.GetSize();
    result.file = SheetFileFor(values.bitmapFile, iconSize, values.iconSizes.size());
    result.iconSize = iconSize;
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        const CIconFileInfo& record = *catalogue.GetAt(i);
        const SizeOutcome& outcome = outcomes.At(static_cast<size_t>(i), k);
        bool listed = false;
        if (outcome.survey == IconReason::Usable) {
            ++result.usable;
            if (values.reportAdded) {
                view.AddLine(RunList::Added, BuildListLine(record));
                listed = true;
            }
        } else if (values.reportFailed) {
            view.AddLine(RunList::Failed, BuildListLine(record));
            listed = true;
        }
        view.FileDone({RunStage::Survey, record, outcome.survey, outcome.chosenImage, -1, listed});
    }
    if (cellCount == 0) {
        result.elapsedMs = elapsed;
        EndWithout(RunText::NoUsableFile(result.found), RunOutcome::NoUsableFile, result, view);
        return false;
    }
    if (canvas.Columns() == 0) {
        result.elapsedMs = elapsed;
        const bool fits = LayoutLimit::SheetFits(static_cast<uint64_t>(cellCount), static_cast<uint64_t>(iconSize),
                                                 static_cast<uint64_t>(values.iconGap),
                                                 static_cast<uint64_t>(std::min(values.iconsPerRow, cellCount)),
                                                 values.format);
        EndWithout(fits ? RunText::NoMemoryForSheet(cellCount) : RunText::SheetTooLarge(cellCount), RunOutcome::Failed,
                   result, view);
        return false;
    }
    view.AddLine(RunList::Failed, RunText::kPassSeparator);
    int cell = 0;
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        const CIconFileInfo& record = *catalogue.GetAt(i);
        if (!record.m_usable) {
            continue;
        }
        const SizeOutcome& outcome = outcomes.At(static_cast<size_t>(i), k);
        if (outcome.survey == IconReason::Usable) {
            if (outcome.sheet == IconReason::Usable) {
                view.IconPlaced(record.m_filePath.Str(), cell);
                view.FileDone({RunStage::Sheet, record, outcome.sheet, outcome.image, cell, false});
                ++result.added;
            } else {
                if (values.reportFailed) {
                    view.AddLine(RunList::Failed, BuildListLine(record));
                }
                view.FileDone({RunStage::Sheet, record, outcome.sheet, outcome.chosenImage, -1,
                               values.reportFailed != 0});
            }
        }
        ++cell;
    }
    view.SetSummary(FormatSummary(canvas, result.found, result.usable, result.added, elapsed));
    PutLayout(canvas, result);
    result.cells = cellCount;
    result.elapsedMs = elapsed;
    result.writeError = writeError;
    if (result.writeError != 0) {
        view.SetSummary(view.GetSummary() + RunText::kCannotCreateBitmap);
        std::string error = RunText::kCannotCreateBitmap;
        error = error.substr(std::string("Error: ").size());
        error.pop_back();
        result.error = error;
        view.SheetDone(result);
        return false;
    }
    result.written = true;
    view.SheetDone(result);
    return true;
}

}  // namespace

RunOutcome RunSizeSet(CIconFileList& catalogue, const RunValues& values, const ImageModes& modes,
                      uint32_t startTick, const std::function<void()>& betweenPasses, CRunView& view) {
    const size_t sizeCount = values.iconSizes.size();
    COutcomes outcomes(static_cast<size_t>(catalogue.GetSize()), sizeCount);
    std::vector<CSurveyTiles> tiles;
    for (size_t k = 0; k < sizeCount; ++k) {
        tiles.emplace_back(catalogue.GetSize(), CSurveyTiles::BudgetFor(modes.format));
    }
    const int cellCount = SurveyAllSizes(catalogue, values, modes, outcomes, tiles, view);
    if (betweenPasses) {
        betweenPasses();
    }
    // One canvas per size, all of the same grid; a size whose sheet cannot
    // be had keeps an empty canvas and says why when it is reported.
    std::vector<std::unique_ptr<CSheetCanvas>> canvases;
    // PNG sheets go to their files as they are encoded, so none is held whole.
    std::vector<std::unique_ptr<CFileReplacement>> pngFiles(sizeCount);
    const int perRow = std::min(values.iconsPerRow, std::max(cellCount, 1));
    for (size_t k = 0; k < sizeCount; ++k) {
        canvases.push_back(std::make_unique<CSheetCanvas>());
        const int32_t size = values.iconSizes[k];
        if (cellCount > 0 &&
            LayoutLimit::SheetFits(static_cast<uint64_t>(cellCount), static_cast<uint64_t>(size),
                                   static_cast<uint64_t>(values.iconGap), static_cast<uint64_t>(perRow),
                                   values.format)) {
            if (values.format == SheetFormat::Png) {
                pngFiles[k] = std::make_unique<CFileReplacement>(SheetFileFor(values.bitmapFile, size, sizeCount));
                canvases[k]->SendPngTo(pngFiles[k].get());
            }
            canvases[k]->Setup(cellCount, size, values.iconGap, perRow, values.format, values.background);
        }
    }
    if (cellCount > 0) {
        PasteAllSizes(catalogue, values, modes, cellCount, outcomes, tiles, canvases, view);
    }
    // Taken before the writes: the time reported is that of the conversion.
    const uint32_t elapsed = TickCount() - startTick;
    const std::vector<int> writeErrors = WriteSheets(values, canvases, pngFiles);
    bool allWritten = true;
    for (size_t k = 0; k < sizeCount; ++k) {
        allWritten = ReportAndWrite(catalogue, values, k, outcomes, cellCount, *canvases[k], elapsed, writeErrors[k],
                                    view) &&
                     allWritten;
    }
    if (cellCount == 0) {
        return RunOutcome::NoUsableFile;
    }
    return allWritten ? RunOutcome::Written : RunOutcome::Failed;
}

}  // namespace tilora
