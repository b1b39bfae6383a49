#include "run/SheetRun.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/Platform.h"
#include "run/LayoutLimits.h"
#include "run/RunTexts.h"
#include "run/SheetNames.h"
#include "run/SheetOutput.h"
#include "run/SheetPass.h"
#include "run/SizeReport.h"
#include "run/SurveyPass.h"

namespace tilora {

namespace {

ImageModes ModesOf(const RunValues& values) {
    return {values.anyDepth != 0, values.scaleDown != 0, values.format, values.background, values.svgColour};
}

// Lays out the sheet of each size for cells icons and starts its file; a
// size that cannot have one keeps an empty canvas and says why. Several
// sizes are counted in order against one bound for them all: a size past
// what is left of it has no sheet, however small it is alone.
void LayOut(const RunValues& values, const std::vector<int32_t>& sizes, int found, int cells,
            std::vector<SizeSheet>& sheets) {
    const int perRow = std::min(values.iconsPerRow, std::max(cells, 1));
    uint64_t held = 0;
    for (size_t k = 0; k < sizes.size(); ++k) {
        SizeSheet& sheet = sheets[k];
        sheet.iconSize = sizes[k];
        sheet.file = SheetFileFor(values.bitmapFile, sizes[k], sizes.size());
        if (cells == 0) {
            sheet.refusal = RunText::NoUsableFile(found);
            continue;
        }
        const uint64_t count = static_cast<uint64_t>(cells);
        const uint64_t size = static_cast<uint64_t>(sizes[k]);
        const uint64_t gap = static_cast<uint64_t>(values.iconGap);
        sheet.refusal = RunText::SheetTooLarge(cells);
        const auto picture = SheetGeometry::Of(count, size, gap, static_cast<uint64_t>(perRow), values.format);
        if (!LayoutLimit::SheetFits(picture)) {
            continue;
        }
        // The file goes to a temporary file as it is made, unless it is held
        // whole to be written in place (a pipe, a device): then it counts.
        auto output = std::make_unique<CFileReplacement>(sheet.file);
        const uint64_t need = LayoutLimit::SheetMemory(picture, output->Collects());
        if (sizes.size() >= 2 && need > LayoutLimit::kLargestRunSheetsBytes - std::min(held, LayoutLimit::kLargestRunSheetsBytes)) {
            continue;
        }
        sheet.refusal = RunText::NoMemoryForSheet(cells);
        if (!sheet.canvas.Setup(cells, sizes[k], values.iconGap, perRow, values.format, values.background,
                                output.get())) {
            continue;
        }
        held += need;
        sheet.refusal.clear();
        sheet.output = std::move(output);
    }
}

}  // namespace

RunOutcome RunSheets(CIconFileList& catalogue, const RunValues& values, uint32_t startTick,
                     const std::function<void()>& betweenPasses, CRunView& view) {
    const std::vector<int32_t> sizes =
        values.iconSizes.size() >= 2 ? values.iconSizes : std::vector<int32_t> {values.iconSize};
    // One size: a file that fails in the sheet pass leaves its cell to the
    // next. Several: every file keeps its cell, so that the sheets line up.
    const bool several = sizes.size() >= 2;
    const ImageModes modes = ModesOf(values);
    const AheadPlan plan = AheadPlan::For(sizes, modes.format);
    CSizeOutcomes outcomes(static_cast<size_t>(catalogue.GetSize()), sizes.size());
    CSurveyTiles tiles;
    std::vector<CSizeReport> reports;
    reports.reserve(sizes.size());
    for (size_t k = 0; k < sizes.size(); ++k) {
        reports.emplace_back(catalogue, values, k, outcomes, several, view);
    }
    // The first size is told as the passes go.
    if (several) {
        view.SizeStarted(sizes[0]);
    }
    const int cells = RunSurveyPass(catalogue, sizes, modes, plan, outcomes, tiles,
                                    [&](int i) { reports[0].Survey(i); }, view);
    if (betweenPasses) {
        betweenPasses();
    }
    std::vector<SizeSheet> sheets(sizes.size());
    LayOut(values, sizes, catalogue.GetSize(), cells, sheets);
    std::vector<CSheetCanvas*> canvases;
    bool anySheet = false;
    for (SizeSheet& sheet : sheets) {
        canvases.push_back(&sheet.canvas);
        anySheet = anySheet || sheet.canvas.Columns() > 0;
    }
    // No sheet at all: the files need not be read again.
    if (anySheet) {
        const bool firstHasSheet = sheets[0].canvas.Columns() > 0;
        if (firstHasSheet) {
            reports[0].SheetStarts();
        }
        RunSheetPass(catalogue, sizes, modes, plan, several, outcomes, tiles, canvases, [&](int i) {
            if (firstHasSheet) {
                reports[0].Sheet(i);
            }
        }, view);
    }
    // Taken before the files are committed: the time reported is that of the conversion.
    const uint32_t elapsed = TickCount() - startTick;
    CommitSheets(sheets);
    bool allWritten = reports[0].Finish(sheets[0], cells, elapsed);
    for (size_t k = 1; k < sizes.size(); ++k) {
        view.SizeStarted(sizes[k]);
        for (int i = 0; i < catalogue.GetSize(); ++i) {
            reports[k].Survey(i);
        }
        if (sheets[k].canvas.Columns() > 0) {
            reports[k].SheetStarts();
            for (int i = 0; i < catalogue.GetSize(); ++i) {
                if (catalogue.GetAt(i)->m_usable) {
                    reports[k].Sheet(i);
                }
            }
        }
        allWritten = reports[k].Finish(sheets[k], cells, elapsed) && allWritten;
    }
    if (cells == 0) {
        return RunOutcome::NoUsableFile;
    }
    return allWritten ? RunOutcome::Written : RunOutcome::Failed;
}

}  // namespace tilora
