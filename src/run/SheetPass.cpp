#include "run/SheetPass.h"

#include <cstring>

#include "run/ReadAhead.h"
#include "sheet/BmpFormat.h"
#include "sheet/IconPaste.h"
#include "sheet/ModeTile.h"

namespace tilora {

namespace {

// Per worker: the copy of a file the add steps change, and a mode image's pixels.
struct TileScratch {
    std::vector<uint8_t> work;
    std::vector<uint8_t> pixels;
};

// Makes the tile of a file the survey passed at size k, from its bytes as
// read; gives why it failed if it did now, and in image the entry it took.
IconReason MakeTile(int index, size_t k, int iconSize, const ImageModes& modes, const CSurveyTiles& tiles,
                    std::span<const uint8_t> file, bool lastSize, TileScratch& scratch, uint8_t* tile, int& image) {
    // A survey tile is found only for the bytes the survey chose from.
    const uint8_t* kept = tiles.Find(index, k, file);
    if (kept != nullptr) {
        std::memcpy(tile, kept, TileBytesOf(iconSize, modes.format));
        return IconReason::Usable;
    }
    // The add steps change the bytes they are given: every size but the
    // last works on a copy, so the next one sees them as they were read.
    std::span<uint8_t> bytes(const_cast<uint8_t*>(file.data()), file.size());
    if (!lastSize) {
        scratch.work.assign(file.begin(), file.end());
        bytes = scratch.work;
    }
    PasteDetail made;
    made.image = static_cast<uint32_t>(image);
    // Every sheet stores the same palette.
    const IconReason reason =
        MakeIconTile(bytes, iconSize, modes, bmp::kSheetPalette[0], scratch.pixels, tile, &made);
    image = static_cast<int>(made.image);
    // What the survey tested it passed then: failing it now means the file changed.
    return SurveyTestsFor(reason, modes.Any()) ? IconReason::ChangedSinceSurvey : reason;
}

}  // namespace

void RunSheetPass(CIconFileList& catalogue, const std::vector<int32_t>& sizes, const ImageModes& modes,
                  size_t window, bool keepPlaces, CSizeOutcomes& outcomes, const CSurveyTiles& tiles,
                  const std::vector<CSheetCanvas*>& canvases, const std::function<void(int index)>& done,
                  CRunView& view) {
    std::vector<const char*> paths;
    std::vector<int> fileOf;  // the catalogue index of each path
    for (int i = 0; i < catalogue.GetSize(); ++i) {
        if (catalogue.GetAt(i)->m_usable) {
            paths.push_back(catalogue.GetAt(i)->m_filePath.Text());
            fileOf.push_back(i);
        }
    }
    // Per slot and size: the tile made of the slot's file.
    std::vector<std::vector<std::vector<uint8_t>>> made(window);
    for (auto& slot : made) {
        for (const int32_t size : sizes) {
            slot.emplace_back(TileBytesOf(size, modes.format));
        }
    }
    std::vector<TileScratch> scratch(CReadAhead::WorkersFor(paths.size()));
    // The decoding of the files ahead overlaps the pasting and writing of the sheets.
    CReadAhead files(
        std::move(paths),
        [&](size_t at, size_t slot, size_t worker, IconReason read, std::span<uint8_t> file) {
            const int i = fileOf[at];
            size_t last = 0;  // the last size that makes a tile of the bytes
            for (size_t k = 0; k < sizes.size(); ++k) {
                if (outcomes.At(static_cast<size_t>(i), k).survey == IconReason::Usable && canvases[k]->Columns() > 0) {
                    last = k;
                }
            }
            for (size_t k = 0; k < sizes.size(); ++k) {
                SizeOutcome& outcome = outcomes.At(static_cast<size_t>(i), k);
                if (outcome.survey != IconReason::Usable || canvases[k]->Columns() == 0) {
                    continue;
                }
                outcome.image = outcome.chosenImage;
                outcome.sheet = read != IconReason::Usable
                                    ? (SurveyTestsFor(read, modes.Any()) ? IconReason::ChangedSinceSurvey : read)
                                    : MakeTile(i, k, sizes[k], modes, tiles, file, k == last, scratch[worker],
                                               made[slot][k].data(), outcome.image);
            }
            return read;
        },
        window);
    int pasted = 0;
    for (const int i : fileOf) {
        const CReadAhead::File read = files.Next();
        for (size_t k = 0; k < sizes.size(); ++k) {
            CSheetCanvas& canvas = *canvases[k];
            if (canvas.Columns() == 0) {
                continue;  // this size has no sheet
            }
            SizeOutcome& outcome = outcomes.At(static_cast<size_t>(i), k);
            if (outcome.survey == IconReason::Usable && outcome.sheet == IconReason::Usable) {
                outcome.sheet = PasteTile(made[read.slot][k].data(), sizes[k], canvas);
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
