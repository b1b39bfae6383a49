#include "run/SheetRun.h"

#include <algorithm>
#include <memory>

#include "common/Platform.h"
#include "run/LayoutLimits.h"
#include "run/RunSizes.h"
#include "run/RunTexts.h"
#include "run/SheetNames.h"

namespace tilora {

CSheetRun::CSheetRun(CIconFileList& catalogue, const RunValues& values, CRunView& view)
    : m_catalogue(catalogue), m_values(values), m_view(view), m_sizes(RunSizes(values)),
      m_keepPlaces(m_sizes.size() >= 2), m_modes(values.Modes()), m_plan(AheadPlan::For(m_sizes, m_modes.format)),
      m_outcomes(static_cast<size_t>(catalogue.GetSize()), m_sizes.size()), m_sheets(m_sizes.size()) {
    m_reports.reserve(m_sizes.size());
    for (size_t k = 0; k < m_sizes.size(); ++k) {
        m_reports.emplace_back(catalogue, values, k, m_outcomes, m_keepPlaces, view);
    }
}

// Several sizes are counted in order against one bound for them all: a size
// past what is left of it has no sheet, however small it is alone.
void CSheetRun::LayOut() {
    const int perRow = std::min(m_values.iconsPerRow, std::max(m_cells, 1));
    uint64_t held = 0;
    for (size_t k = 0; k < m_sizes.size(); ++k) {
        LayOutSize(k, perRow, held);
    }
}

// held: what the sheets laid out before take, to which this one's is added.
void CSheetRun::LayOutSize(size_t k, int perRow, uint64_t& held) {
    SizeSheet& sheet = m_sheets[k];
    sheet.iconSize = m_sizes[k];
    sheet.file = SheetFileFor(m_values.bitmapFile, m_sizes[k], m_sizes.size());
    if (m_cells == 0) {
        sheet.refusal = RunText::NoUsableFile(m_catalogue.GetSize());
        return;
    }
    const uint64_t count = static_cast<uint64_t>(m_cells);
    const uint64_t size = static_cast<uint64_t>(m_sizes[k]);
    const uint64_t gap = static_cast<uint64_t>(m_values.iconGap);
    sheet.refusal = RunText::SheetTooLarge(m_cells);
    const auto picture = SheetGeometry::Of(count, size, gap, static_cast<uint64_t>(perRow), m_values.format);
    if (!LayoutLimit::SheetFits(picture)) {
        return;
    }
    // The file goes to a temporary file as it is made, unless it is held
    // whole to be written in place (a pipe, a device): then it counts.
    auto output = std::make_unique<CFileReplacement>(sheet.file);
    const uint64_t need = LayoutLimit::SheetMemory(picture, output->Collects());
    if (m_sizes.size() >= 2 &&
        need > LayoutLimit::kLargestRunSheetsBytes - std::min(held, LayoutLimit::kLargestRunSheetsBytes)) {
        return;
    }
    sheet.refusal = RunText::NoMemoryForSheet(m_cells);
    if (!sheet.canvas.Setup(m_cells, m_sizes[k], m_values.iconGap, perRow, m_values.format, m_values.background,
                            output.get())) {
        return;
    }
    held += need;
    sheet.refusal.clear();
    sheet.output = std::move(output);
}

void CSheetRun::Commit() { CommitSheets(m_sheets); }

RunOutcome CSheetRun::Report(uint32_t elapsedMs) {
    bool allWritten = m_reports[0].Finish(m_sheets[0], m_cells, elapsedMs);
    for (size_t k = 1; k < m_sizes.size(); ++k) {
        ReportLater(k);
        allWritten = m_reports[k].Finish(m_sheets[k], m_cells, elapsedMs) && allWritten;
    }
    if (m_cells == 0) {
        return RunOutcome::NoUsableFile;
    }
    return allWritten ? RunOutcome::Written : RunOutcome::Failed;
}

// The lines of a size after the first, from the outcomes kept, as the passes
// would have told them.
void CSheetRun::ReportLater(size_t k) {
    m_view.SizeStarted(m_sizes[k]);
    for (int i = 0; i < m_catalogue.GetSize(); ++i) {
        m_reports[k].Survey(i);
    }
    if (m_sheets[k].canvas.Columns() == 0) {
        return;
    }
    m_reports[k].SheetStarts();
    for (int i = 0; i < m_catalogue.GetSize(); ++i) {
        if (m_catalogue.GetAt(i)->m_usable) {
            m_reports[k].Sheet(i);
        }
    }
}

RunOutcome RunSheets(CIconFileList& catalogue, const RunValues& values, uint32_t startTick,
                     const std::function<void()>& betweenPasses, CRunView& view) {
    CSheetRun run(catalogue, values, view);
    run.Survey();
    if (betweenPasses) {
        betweenPasses();
    }
    run.LayOut();
    run.Paste();
    // Taken before the files are committed: the time reported is that of the conversion.
    const uint32_t elapsed = TickCount() - startTick;
    run.Commit();
    return run.Report(elapsed);
}

}  // namespace tilora
