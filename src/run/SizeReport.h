#pragma once

#include <cstddef>
#include <cstdint>

#include "catalogue/IconFileList.h"
#include "run/RunValues.h"
#include "run/RunView.h"
#include "run/SheetOutput.h"
#include "run/SizeOutcomes.h"

namespace tilora {

// Tells the view how one size of a run went, file by file, as a run of that
// size alone tells it: the survey's lines, the separator, the sheet pass's
// lines, then the summary. The first size of a run is told as the passes
// go; the others once both passes are done, from the outcomes kept.
class CSizeReport {
public:
    CSizeReport(const CIconFileList& catalogue, const RunValues& values, size_t size, const CSizeOutcomes& outcomes,
                bool keepPlaces, CRunView& view);

    // The survey's word on the file at index.
    void Survey(int index);
    // Before the sheet pass's words, when the size has a sheet.
    void SheetStarts();
    // The sheet pass's word on a file usable at any size of the run.
    void Sheet(int index);
    // The summary and the result, once the sheet was written or not; true
    // when it was. cells: the cells laid out (files usable at any size).
    bool Finish(const SizeSheet& sheet, int cells, uint32_t elapsedMs);

private:
    const CIconFileList& m_catalogue;
    const RunValues& m_values;
    size_t m_size;
    const CSizeOutcomes& m_outcomes;
    bool m_keepPlaces;
    CRunView& m_view;
    int m_usable = 0;
    int m_added = 0;
    int m_cell = 0;  // the cell of the next file, when files keep their places
};

}  // namespace tilora
