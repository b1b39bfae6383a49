#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "catalogue/IconFileList.h"
#include "run/AheadPlan.h"
#include "run/ConversionRun.h"
#include "run/RunValues.h"
#include "run/RunView.h"
#include "run/SheetOutput.h"
#include "run/SizeOutcomes.h"
#include "run/SizeReport.h"
#include "run/SurveyTiles.h"
#include "sheet/ImageModes.h"

namespace tilora {

// The passes of a run, once the folder is scanned and the values kept: each
// file is read once per pass and surveyed, then pasted, at every size of the
// run (RunSizes) from the same bytes. With several sizes a file usable at
// any size takes a cell, and the same cell in every sheet, in catalogue
// order; where it has no icon of one size its cell there stays background.
// Every sheet goes to its file as its cell rows are done; the sheets of all
// sizes are held to one memory bound together. Each size is reported in turn
// (CRunView::SizeStarted when there are several).
// betweenPasses may be empty. Gives Written only when every sheet was written.
RunOutcome RunSheets(CIconFileList& catalogue, const RunValues& values, uint32_t startTick,
                     const std::function<void()>& betweenPasses, CRunView& view);

// One run's sheets as RunSheets makes them, step by step, in this order:
// Survey, LayOut, Paste, Commit, Report. What one step finds the next takes
// from the members: the outcomes per file and size, the survey's tiles, the
// sheets. The first size is reported as the passes go, the others by Report.
class CSheetRun {
public:
    CSheetRun(CIconFileList& catalogue, const RunValues& values, CRunView& view);
    CSheetRun(const CSheetRun&) = delete;
    CSheetRun& operator=(const CSheetRun&) = delete;

    // Reads every catalogued file once, in order, and surveys it at each size
    // from the same bytes (run/SurveyPass.cpp). The record lists the file's
    // images once and is usable when the file is usable at any size; its
    // chosen image is that of the first size. The tiles of the costliest
    // images are kept for the sheet pass, at the sizes the plan makes ahead.
    void Survey();
    // Lays out the sheet of each size for the files usable at any size and
    // starts its file; a size that cannot have one keeps an empty canvas and
    // says why.
    void LayOut();
    // Reads the files usable at any size once more, in order, makes each
    // one's tile at every size it is usable at and pastes it into that
    // size's sheet (run/SheetPass.cpp). Reads nothing when no size has a sheet.
    void Paste();
    // Ends every laid-out sheet's file (CommitSheets).
    void Commit();
    // Tells every size's summary and result, the sizes after the first with
    // their lines first. Gives the run's outcome.
    RunOutcome Report(uint32_t elapsedMs);

private:
    // One file as a pass's worker takes it (CReadAhead::Prepare).
    struct AheadFile {
        size_t index;  // in the pass's list of files
        size_t slot;
        size_t worker;
        IconReason read;
        std::span<uint8_t> bytes;
    };
    // One file of the sheet pass, read or not, with its catalogue index.
    struct PassFile {
        int index;
        IconReason read;
        std::span<uint8_t> bytes;
    };
    struct SurveyWork;
    struct TileScratch;
    struct PasteWork;

    IconReason SurveyFile(const AheadFile& file, SurveyWork& work);
    void LayOutSize(size_t k, int perRow, uint64_t& held);
    void PlaceTiles(PasteWork& work) const;
    bool Wanted(int index, size_t k) const;
    size_t LastToChange(int index, bool onWorkers, const PasteWork& work) const;
    void MakeTile(const PassFile& file, size_t k, bool mayChange, TileScratch& scratch, uint8_t* tile);
    void MakeAheadTiles(const AheadFile& file, PasteWork& work);
    void PasteFile(const PassFile& file, size_t slot, PasteWork& work);
    void ReportLater(size_t k);

    CIconFileList& m_catalogue;
    const RunValues& m_values;
    CRunView& m_view;
    const std::vector<int32_t> m_sizes;
    // One size: a file that fails in the sheet pass leaves its cell to the
    // next. Several: every file keeps its cell, so that the sheets line up.
    const bool m_keepPlaces;
    const ImageModes m_modes;
    const AheadPlan m_plan;
    CSizeOutcomes m_outcomes;
    CSurveyTiles m_tiles;
    std::vector<CSizeReport> m_reports;  // per size
    std::vector<SizeSheet> m_sheets;     // per size
    int m_cells = 0;                     // files usable at any size
};

}  // namespace tilora
