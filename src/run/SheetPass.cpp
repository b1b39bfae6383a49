// The sheet pass of a run (CSheetRun::Paste) and the one route by which a
// file's tile is made, on the reading workers or on the pass's thread.
#include <algorithm>
#include <cstring>

#include "run/ReadAhead.h"
#include "run/SheetRun.h"
#include "sheet/layout/BmpFormat.h"
#include "sheet/source/FileSource.h"
#include "sheet/source/SourceReader.h"
#include "sheet/tile/ModeTile.h"

namespace tilora {

namespace {

// Why a file that could not be read again, or whose tile failed now, is not
// pasted: failing what the survey tested and passed means the file changed.
IconReason SinceSurvey(IconReason reason, const ImageModes& modes) {
    return SurveyTestsFor(reason, modes.Any()) ? IconReason::ChangedSinceSurvey : reason;
}

}  // namespace

// Per thread that makes tiles: the copy of a file the add steps change, and
// a file's picture decoded once for all its sizes.
struct CSheetRun::TileScratch {
    std::vector<uint8_t> work;
    CSourceReaders source;
};

// What the sheet pass keeps while it runs. The sizes the plan makes ahead
// are made on the workers, the others on the pass's thread.
struct CSheetRun::PasteWork {
    std::vector<int> fileOf;  // the catalogue index of each file the pass reads
    // Per slot and size made ahead: the tile made of the slot's file.
    std::vector<std::vector<std::vector<uint8_t>>> made;
    std::vector<TileScratch> scratch;  // per worker
    bool anyOnPass = false;            // some size with a sheet is made on the pass's thread
    TileScratch passScratch;
    std::vector<uint8_t> passTile;  // shared by the sizes made on the pass's thread
};

bool CSheetRun::Wanted(int index, size_t k) const {
    return m_outcomes.At(static_cast<size_t>(index), k).survey == IconReason::Usable &&
           m_sheets[k].canvas.Columns() > 0;
}

// The add steps change the bytes they are given, so of the sizes one thread
// makes of a file, only the last may work on the bytes as read, and on the
// workers only when the pass's thread makes none after them. Gives that
// size, or the count of sizes when none may.
size_t CSheetRun::LastToChange(int index, bool onWorkers, const PasteWork& work) const {
    size_t last = m_sizes.size();
    if (onWorkers && work.anyOnPass) {
        return last;
    }
    for (size_t k = 0; k < m_sizes.size(); ++k) {
        if (Wanted(index, k) && m_plan.ahead[k] == onWorkers) {
            last = k;
        }
    }
    return last;
}

// Makes the tile of a file the survey passed at size k into tile, from its
// bytes as read, and keeps in its outcome why it failed if it did now and
// the entry it took. Unless mayChange, the add steps work on a copy, so the
// sizes after see the bytes as they were read.
void CSheetRun::MakeTile(const PassFile& file, size_t k, bool mayChange, TileScratch& scratch, uint8_t* tile) {
    SizeOutcome& outcome = m_outcomes.At(static_cast<size_t>(file.index), k);
    outcome.image = outcome.chosenImage;
    if (file.read != IconReason::Usable) {
        outcome.sheet = SinceSurvey(file.read, m_modes);
        return;
    }
    // A survey tile is found only for the bytes the survey chose from.
    if (const uint8_t* kept = m_tiles.Find(file.index, k, file.bytes); kept != nullptr) {
        std::memcpy(tile, kept, TileBytesOf(m_sizes[k], m_modes.format));
        outcome.sheet = IconReason::Usable;
        return;
    }
    std::span<uint8_t> bytes = file.bytes;
    if (!mayChange) {
        scratch.work.assign(file.bytes.begin(), file.bytes.end());
        bytes = scratch.work;
    }
    CSourceReader& source = scratch.source.For(FileSource::Of(*m_catalogue.GetAt(file.index)));
    PasteDetail made;
    made.image = static_cast<uint32_t>(outcome.image);
    // Every sheet stores the same palette.
    const IconReason reason =
        source.MakeTile(bytes, m_sizes[k], m_modes, bmp::kSheetPalette[0], tile, &made);
    outcome.image = static_cast<int>(made.image);
    outcome.sheet = SinceSurvey(reason, m_modes);
}

// On a worker: makes the file's tiles at the sizes made ahead.
void CSheetRun::MakeAheadTiles(const AheadFile& file, PasteWork& work) {
    const PassFile pass {work.fileOf[file.index], file.read, file.bytes};
    work.scratch[file.worker].source.NewFile();
    const size_t last = LastToChange(pass.index, true, work);
    for (size_t k = 0; k < m_sizes.size(); ++k) {
        if (Wanted(pass.index, k) && m_plan.ahead[k]) {
            MakeTile(pass, k, k == last, work.scratch[file.worker], work.made[file.slot][k].data());
        }
    }
}

// On the pass's thread: makes the file's tiles at the other sizes and pastes
// its tile of every size into that size's sheet.
void CSheetRun::PasteFile(const PassFile& file, size_t slot, PasteWork& work) {
    work.passScratch.source.NewFile();
    const size_t last = LastToChange(file.index, false, work);
    for (size_t k = 0; k < m_sizes.size(); ++k) {
        CSheetCanvas& canvas = m_sheets[k].canvas;
        if (canvas.Columns() == 0) {
            continue;  // this size has no sheet
        }
        SizeOutcome& outcome = m_outcomes.At(static_cast<size_t>(file.index), k);
        const uint8_t* tile = m_plan.ahead[k] ? work.made[slot][k].data() : work.passTile.data();
        if (Wanted(file.index, k) && !m_plan.ahead[k]) {
            MakeTile(file, k, k == last, work.passScratch, work.passTile.data());
        }
        if (outcome.survey == IconReason::Usable && outcome.sheet == IconReason::Usable) {
            outcome.sheet = PasteTile(tile, m_sizes[k], canvas);
        } else if (m_keepPlaces) {
            canvas.SkipTile();
        }
    }
}

// Where the tiles of each size with a sheet are made: per slot for the
// sizes made ahead, in the one tile of the pass's thread for the others.
void CSheetRun::PlaceTiles(PasteWork& work) const {
    work.made.assign(m_plan.window, std::vector<std::vector<uint8_t>>(m_sizes.size()));
    size_t largest = 0;
    for (size_t k = 0; k < m_sizes.size(); ++k) {
        if (m_sheets[k].canvas.Columns() == 0) {
            continue;
        }
        const size_t bytes = TileBytesOf(m_sizes[k], m_modes.format);
        if (m_plan.ahead[k]) {
            for (auto& slot : work.made) {
                slot[k].resize(bytes);
            }
        } else {
            work.anyOnPass = true;
            largest = std::max(largest, bytes);
        }
    }
    work.passTile.resize(work.anyOnPass ? largest : 0);
}

void CSheetRun::Paste() {
    if (std::none_of(m_sheets.begin(), m_sheets.end(), [](const SizeSheet& s) { return s.canvas.Columns() > 0; })) {
        return;
    }
    PasteWork work;
    std::vector<const char*> paths;
    std::vector<FileSource> sources;
    for (int i = 0; i < m_catalogue.GetSize(); ++i) {
        if (m_catalogue.GetAt(i)->m_usable) {
            paths.push_back(m_catalogue.GetAt(i)->m_filePath.Text());
            sources.push_back(FileSource::Of(*m_catalogue.GetAt(i)));
            work.fileOf.push_back(i);
        }
    }
    PlaceTiles(work);
    work.scratch = std::vector<TileScratch>(CReadAhead::WorkersFor(paths.size()));
    const bool firstHasSheet = m_sheets[0].canvas.Columns() > 0;
    if (firstHasSheet) {
        m_reports[0].SheetStarts();
    }
    // The decoding of the files ahead overlaps the pasting and writing of the sheets.
    CReadAhead files(
        std::move(paths),
        [&](size_t at, size_t slot, size_t worker, IconReason read, std::span<uint8_t> bytes) {
            MakeAheadTiles({at, slot, worker, read, bytes}, work);
            return read;
        },
        m_plan.window, std::move(sources));
    int pasted = 0;
    for (const int i : work.fileOf) {
        const CReadAhead::File read = files.Next();
        PasteFile({i, read.reason, read.bytes}, read.slot, work);
        if (firstHasSheet) {
            m_reports[0].Sheet(i);
        }
        m_view.Progress(RunStage::Sheet, ++pasted, static_cast<int>(work.fileOf.size()));
    }
    // Icons already added must reach the sheet even when the last usable
    // file failed (changed, cut short or gone since its survey).
    for (SizeSheet& sheet : m_sheets) {
        sheet.canvas.FinishSheet();
    }
}

}  // namespace tilora
