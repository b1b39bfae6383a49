#include "run/ConversionRun.h"

#include <algorithm>
#include <new>

#include "common/Platform.h"
#include "run/LayoutLimits.h"
#include "run/RunInput.h"
#include "run/RunTexts.h"
#include "run/SheetOutput.h"
#include "run/SheetPass.h"
#include "run/SurveyPass.h"

namespace tilora {

namespace {

ImageModes ModesOf(const RunValues& values) { return {values.anyDepth != 0, values.scaleDown != 0}; }

struct SurveyResult {
    int foundCount;
    int usableCount;
};

// Lays out the sheet for the usable files, pastes them and writes the file.
RunOutcome BuildAndWriteSheet(CSheetCanvas& canvas, CIconFileList& catalogue, const RunValues& values,
                              const SurveyResult& survey, uint32_t startTick, CRunView& view) {
    if (survey.usableCount == 0) {
        view.SetSummary(RunText::NoUsableFile(survey.foundCount));
        return RunOutcome::NoUsableFile;
    }
    // Only the sheet's columns are lowered; the stored value stays as typed.
    // The bound holds for the sheet as laid out, so a per-row value far past
    // the icons found ("all in one row") is no reason to refuse.
    const int perRow = std::min(values.iconsPerRow, survey.usableCount);
    if (!LayoutLimit::SheetFits(static_cast<uint64_t>(survey.usableCount), static_cast<uint64_t>(values.iconSize),
                                static_cast<uint64_t>(values.iconGap), static_cast<uint64_t>(perRow))) {
        view.SetSummary(RunText::SheetTooLarge(survey.usableCount));
        return RunOutcome::Failed;
    }
    if (!canvas.Setup(survey.usableCount, values.iconSize, values.iconGap, perRow)) {
        view.SetSummary(RunText::NoMemoryForSheet(survey.usableCount));
        return RunOutcome::Failed;
    }
    // Separates the survey's failures from those of the sheet pass.
    view.AddLine(RunList::Failed, RunText::kPassSeparator);
    const int addedCount =
        RunSheetPass(canvas, catalogue, values.iconSize, ModesOf(values), survey.usableCount, values.reportFailed, view);
    // Taken before the write: the time reported is that of the conversion.
    const uint32_t elapsed = TickCount() - startTick;
    view.SetSummary(FormatSummary(canvas, survey.foundCount, survey.usableCount, addedCount, elapsed));
    if (!WriteSheetFile(values.bitmapFile, canvas.File())) {
        view.SetSummary(view.GetSummary() + RunText::kCannotCreateBitmap);
        return RunOutcome::Failed;
    }
    return RunOutcome::Written;
}

RunOutcome RunSteps(CRunView& view, CIconFileList& catalogue, CRunSettingsStore* store, const RunSeams& seams) {
    const uint32_t startTick = TickCount();
    // Emptied before any test, so a refused run leaves nothing of the last one.
    view.ResetList(RunList::Failed);
    view.ResetList(RunList::Added);
    view.SetSummary("");

    RunValues values;
    const std::string refusal = ReadRunInput(view, values);
    if (!refusal.empty()) {
        view.Tell(refusal);
        return RunOutcome::Refused;
    }
    catalogue.DeleteAll();
    ScanIconFolder(values.folder, catalogue, values.subFolders);
    values.reportAdded = view.GetCheck(RunField::ReportAdded);
    values.reportFailed = view.GetCheck(RunField::ReportFailed);
    values.anyDepth = view.GetCheck(RunField::AnyDepth);
    values.scaleDown = view.GetCheck(RunField::ScaleDown);
    if (store != nullptr) {
        store->Store(values);
    }
    const int foundCount = catalogue.GetSize();
    if (foundCount == 0) {
        view.Tell(RunText::kNoIconFile);
        return RunOutcome::NoIconFile;
    }

    const ImageModes modes = ModesOf(values);
    const int usableCount =
        RunSurveyPass(catalogue, values.iconSize, modes, values.reportAdded, values.reportFailed, view);
    if (seams.betweenPasses) {
        seams.betweenPasses();
    }
    CSheetCanvas canvas;
    return BuildAndWriteSheet(canvas, catalogue, values, {foundCount, usableCount}, startTick, view);
}

}  // namespace

RunOutcome RunConversion(CRunView& view, CIconFileList& catalogue, CRunSettingsStore* store, const RunSeams& seams) {
    try {
        return RunSteps(view, catalogue, store, seams);
    } catch (const std::bad_alloc&) {
        // The run's own objects are gone with the unwinding; the lines it
        // listed stay, as after any other end of a run.
        try {
            view.Tell(RunText::kOutOfMemory);
        } catch (const std::bad_alloc&) {
        }
        return RunOutcome::OutOfMemory;
    }
}

}  // namespace tilora
