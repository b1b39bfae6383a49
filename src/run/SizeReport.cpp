/*
 * Turns the outcomes kept for one size into list lines, file events, a summary and a result for
 * the view. Survey and Sheet look up a file's outcome by its catalogue index and keep running
 * counts, which Finish then reports. The calls must therefore come in pass order, once per file:
 * Survey for each file, SheetStarts, Sheet for the files usable at any size, then Finish.
 */
#include "run/SizeReport.h"

#include "run/ListLine.h"
#include "run/RunTexts.h"

namespace tilora {

namespace {

// A summary's error text as reports give it: without "Error: " and the line end.
std::string ErrorOf(const std::string& text) {
    const std::string prefix = "Error: ";
    // rfind from position 0 can match only at the start, so this is a prefix test: "Error: disk
    // full\n" gives "disk full", and a text without the prefix loses only its line ends.
    std::string error = text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
    while (!error.empty() && error.back() == '\n') {
        error.pop_back();
    }
    return error;
}

// Ends a size that has no sheet: the summary says why, and SheetDone is
// told, with the summary's error text.
void TellNoSheet(const std::string& text, SheetResult result, CRunView& view) {
    view.SetSummary(text);
    result.error = ErrorOf(text);
    view.SheetDone(result);
}

}  // namespace

CSizeReport::CSizeReport(const CIconFileList& catalogue, const RunValues& values, size_t size,
                         const CSizeOutcomes& outcomes, bool keepPlaces, CRunView& view)
    : m_catalogue(catalogue), m_values(values), m_size(size), m_outcomes(outcomes), m_keepPlaces(keepPlaces),
      m_view(view) {}

void CSizeReport::Survey(int index) {
    const CIconFileInfo& record = *m_catalogue.GetAt(index);
    const SizeOutcome& outcome = m_outcomes.At(static_cast<size_t>(index), m_size);
    bool listed = false;
    if (outcome.survey == IconReason::Usable) {
        // Counted even when no line is listed, since the summary needs the number.
        ++m_usable;
        if (m_values.reportAdded) {
            m_view.AddLine(RunList::Added, BuildListLine(record));
            listed = true;
        }
    } else if (m_values.reportFailed) {
        m_view.AddLine(RunList::Failed, BuildListLine(record));
        listed = true;
    }
    m_view.FileDone({RunStage::Survey, record, outcome.survey, outcome.chosenImage, -1, listed});
}

void CSizeReport::SheetStarts() {
    // Separates the survey's failures from those of the sheet pass.
    m_view.AddLine(RunList::Failed, RunText::kPassSeparator);
}

void CSizeReport::Sheet(int index) {
    const CIconFileInfo& record = *m_catalogue.GetAt(index);
    const SizeOutcome& outcome = m_outcomes.At(static_cast<size_t>(index), m_size);
    // With places kept, the cell advances before the return below, so a file without an icon here
    // still uses one up: if the second of three files has none, the others get cells 0 and 2.
    // Otherwise the cell is the number added so far, and a failed file leaves it to the next.
    const int cell = m_keepPlaces ? m_cell++ : m_added;
    if (outcome.survey != IconReason::Usable) {
        return;  // usable at another size only: its cell here stays background
    }
    if (outcome.sheet == IconReason::Usable) {
        m_view.IconPlaced(record.m_filePath.Str(), cell);
        m_view.FileDone({RunStage::Sheet, record, outcome.sheet, outcome.image, cell, false});
        ++m_added;
        return;
    }
    if (m_values.reportFailed) {
        m_view.AddLine(RunList::Failed, BuildListLine(record));
    }
    // Nothing was pasted, so the event carries the survey's chosen image and -1 for the cell.
    m_view.FileDone({RunStage::Sheet, record, outcome.sheet, outcome.chosenImage, -1, m_values.reportFailed != 0});
}

bool CSizeReport::Finish(const SizeSheet& sheet, int cells, uint32_t elapsedMs) {
    SheetResult result;
    result.found = m_catalogue.GetSize();
    result.usable = m_usable;
    result.file = sheet.file;
    result.iconSize = sheet.iconSize;
    result.elapsedMs = elapsedMs;
    if (sheet.canvas.Columns() == 0) {
        TellNoSheet(sheet.refusal, result, m_view);
        return false;
    }
    m_view.SetSummary(
        FormatSummary(sheet.canvas, result.found, result.usable, m_added, elapsedMs, m_values.sources.IsDefault()));
    result.added = m_added;
    PutLayout(sheet.canvas, result);
    // With five cells laid out and one file failing in the sheet pass, kept places still give 5,
    // the failed one staying background; otherwise the count is the 4 added.
    result.cells = m_keepPlaces ? cells : m_added;
    result.writeError = sheet.writeError;
    result.writeCause = sheet.writeCause;
    if (result.writeError != 0) {
        // The failure text is appended to the summary set above, so its counts stay in view.
        m_view.SetSummary(m_view.GetSummary() + RunText::kCannotCreateBitmap);
        result.error = ErrorOf(RunText::kCannotCreateBitmap);
        m_view.SheetDone(result);
        return false;
    }
    result.written = true;
    m_view.SheetDone(result);
    return true;
}

}  // namespace tilora
