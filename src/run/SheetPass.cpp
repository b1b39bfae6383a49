#include "run/SheetPass.h"

#include <algorithm>
#include <cstring>

#include "run/ReadAhead.h"
#include "sheet/layout/BmpFormat.h"
#include "sheet/source/FileSource.h"
#include "sheet/source/SourceReader.h"
#include "sheet/tile/ModeTile.h"

namespace tilora {

namespace {

// Per worker: the copy of a file the add steps change, and a file's picture
// decoded once for all its sizes.
struct TileScratch {
    std::vector<uint8_t> work;
    CSourceReaders source;
};

// Makes the tile of a file the survey passed at size k, from its bytes as
// read; gives why it failed if it did now, and in image the entry it took.
// The add steps change the bytes they are given: unless mayChange, they
// work on a copy, so the sizes after see them as they were read.
IconReason MakeTile(FileSource source, int index, size_t k, int iconSize, const ImageModes& modes,
                    const CSurveyTiles& tiles, std::span<uint8_t> file, bool mayChange, TileScratch& scratch,
                    uint8_t* tile, int& image) {
    // A survey tile is found only for the bytes the survey chose from.
    const uint8_t* kept = tiles.Find(index, k, file);
    if (kept != nullptr) {
        std::memcpy(tile, kept, TileBytesOf(iconSize, modes.format));
        return IconReason::Usable;
    }
    std::span<uint8_t> bytes = file;
    if (!mayChange) {
        scratch.work.assign(file.begin(), file.end());
        bytes = scratch.work;
    }
    PasteDetail made;
    made.image = static_cast<uint32_t>(image);
    // Every sheet stores the same palette.
    const IconReason reason =
        scratch.source.For(source).MakeTile(bytes, iconSize, modes, bmp::kSheetPalette[0], tile, &made);
    image = static_cast<int>(made.image);
    // What the survey tested it passed then: failing it now means the file changed.
    return SurveyTestsFor(reason, modes.Any()) ? IconReason::ChangedSinceSurvey : reason;
}

// Why a file that could not be read again is not pasted.
IconReason Unread(IconReason read, const ImageModes& modes) {
    return SurveyTestsFor(read, modes.Any()) ? IconReason::ChangedSinceSurvey : read;
}

}  // namespace

void RunSheetPass(CIconFileList& catalogue, const std::vector<int32_t>& sizes, const ImageModes& modes,
                  const AheadPlan& plan, bool keepPlaces, CSizeOutcomes& outcomes, const CSurveyTiles& tiles,
                  const std::vector<CSheetCanvas*>& canvases, const std::function<void(int index)>& done,
                  CRunView& view) {
    std::vector<const char*> paths;
    std::vector<FileSource> sources;
    std::vector<int> fileOf;  // the catalogue index of each path
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        if (catalogue.GetAt(i)->m_usable) {
            paths.push_back(catalogue.GetAt(i)->m_filePath.Text());
            sources.push_back(FileSource::Of(*catalogue.GetAt(i)));
            fileOf.push_back(i);
        }
    }
    const auto sourceOf = [&](int i) { return FileSource::Of(*catalogue.GetAt(i)); };
    const auto wanted = [&](int i, size_t k) {
        return outcomes.At(static_cast<size_t>(i), k).survey == IconReason::Usable && canvases[k]->Columns() > 0;
    };
    // Per slot and size made ahead: the tile made of the slot's file. The
    // sizes made on the pass's thread share one tile.
    std::vector<std::vector<std::vector<uint8_t>>> made(plan.window, std::vector<std::vector<uint8_t>>(sizes.size()));
    size_t largest = 0;
    bool anyOnPass = false;
    for (size_t k = 0; k < sizes.size(); ++k) {
        if (canvases[k]->Columns() == 0) {
            continue;
        }
        if (plan.ahead[k]) {
            for (auto& slot : made) {
                slot[k].resize(TileBytesOf(sizes[k], modes.format));
            }
        } else {
            anyOnPass = true;
            largest = std::max(largest, TileBytesOf(sizes[k], modes.format));
        }
    }
    std::vector<TileScratch> scratch(CReadAhead::WorkersFor(paths.size()));
    // The decoding of the files ahead overlaps the pasting and writing of the sheets.
    CReadAhead files(
        std::move(paths),
        [&](size_t at, size_t slot, size_t worker, IconReason read, std::span<uint8_t> file) {
            const int i = fileOf[at];
            scratch[worker].source.NewFile();
            // The last size made here may change the bytes, unless the pass still needs them.
            size_t last = sizes.size();
            for (size_t k = 0; k < sizes.size(); ++k) {
                if (wanted(i, k)) {
                    last = plan.ahead[k] && !anyOnPass ? k : sizes.size();
                }
            }
            for (size_t k = 0; k < sizes.size(); ++k) {
                SizeOutcome& outcome = outcomes.At(static_cast<size_t>(i), k);
                if (!wanted(i, k) || !plan.ahead[k]) {
                    continue;
                }
                outcome.image = outcome.chosenImage;
                outcome.sheet = read != IconReason::Usable
                                    ? Unread(read, modes)
                                    : MakeTile(sourceOf(i), i, k, sizes[k], modes, tiles, file, k == last,
                                               scratch[worker], made[slot][k].data(), outcome.image);
            }
            return read;
        },
        plan.window, std::move(sources));
    TileScratch passScratch;
    std::vector<uint8_t> passTile(anyOnPass ? largest : 0);
    int pasted = 0;
    for (const int i : fileOf) {
        const CReadAhead::File read = files.Next();
        passScratch.source.NewFile();
        size_t lastOnPass = sizes.size();
        for (size_t k = 0; k < sizes.size(); ++k) {
            lastOnPass = wanted(i, k) && !plan.ahead[k] ? k : lastOnPass;
        }
        for (size_t k = 0; k < sizes.size(); ++k) {
            CSheetCanvas& canvas = *canvases[k];
            if (canvas.Columns() == 0) {
                continue;  // this size has no sheet
            }
            SizeOutcome& outcome = outcomes.At(static_cast<size_t>(i), k);
            const uint8_t* tile = plan.ahead[k] ? made[read.slot][k].data() : passTile.data();
            if (wanted(i, k) && !plan.ahead[k]) {
                outcome.image = outcome.chosenImage;
                outcome.sheet = read.reason != IconReason::Usable
                                    ? Unread(read.reason, modes)
                                    : MakeTile(sourceOf(i), i, k, sizes[k], modes, tiles, read.bytes,
                                               k == lastOnPass, passScratch, passTile.data(), outcome.image);
            }
            if (outcome.survey == IconReason::Usable && outcome.sheet == IconReason::Usable) {
                outcome.sheet = PasteTile(tile, sizes[k], canvas);
            } else if (keepPlaces) {
                canvas.SkipTile();
            }
        }
        done(i);
        view.Progress(RunStage::Sheet, ++pasted, static_cast<int>(fileOf.size()));
    }
    // Icons already added must reach the sheet even when the last usable
    // file failed (changed, cut short or gone since its survey).
    for (CSheetCanvas* canvas : canvases) {
        canvas->FinishRow();
    }
}

}  // namespace tilora
