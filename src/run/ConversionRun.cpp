#include "run/ConversionRun.h"

#include <algorithm>
#include <new>
#include <optional>

#include "common/Platform.h"
#include "run/LayoutLimits.h"
#include "run/RunInput.h"
#include "run/RunTexts.h"
#include "run/SheetOutput.h"
#include "run/SheetNames.h"
#include "run/SheetPass.h"
#include "run/SizeSetRun.h"
#include "run/SurveyPass.h"

namespace tilora {

namespace {

ImageModes ModesOf(const RunValues& values) {
    return {values.anyDepth != 0, values.scaleDown != 0, values.format, values.background};
}

struct SurveyResult {
    int foundCount;
    int usableCount;
};

// A summary's error text as reports give it: without "Error: " and the line end.
std::string ErrorOf(const std::string& text) {
    const std::string prefix = "Error: ";
    std::string error = text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
    while (!error.empty() && error.back() == '\n') {
        error.pop_back();
    }
    return error;
}

// Ends a run that built no sheet: the summary says why.
}  // namespace

RunOutcome EndWithout(const std::string& text, RunOutcome outcome, SheetResult result, CRunView& view) {
    view.SetSummary(text);
    result.error = ErrorOf(text);
    view.SheetDone(result);
    return outcome;
}

namespace {

// Lays out the sheet for the usable files, pastes them and writes the file.
RunOutcome BuildAndWriteSheet(CSheetCanvas& canvas, CIconFileList& catalogue, const RunValues& values,
                              const SurveyResult& survey, const CSurveyTiles& tiles, uint32_t startTick,
                              CRunView& view) {
    SheetResult result;
    result.found = survey.foundCount;
    result.usable = survey.usableCount;
    result.file = SheetFileFor(values.bitmapFile, values.iconSize, values.iconSizes.size());
    result.iconSize = values.iconSize;
    if (survey.usableCount == 0) {
        result.elapsedMs = TickCount() - startTick;
        return EndWithout(RunText::NoUsableFile(survey.foundCount), RunOutcome::NoUsableFile, result, view);
    }
    // Only the sheet's columns are lowered; the stored value stays as typed.
    // The bound holds for the sheet as laid out, so a per-row value far past
    // the icons found ("all in one row") is no reason to refuse.
    const int perRow = std::min(values.iconsPerRow, survey.usableCount);
    if (!LayoutLimit::SheetFits(static_cast<uint64_t>(survey.usableCount), static_cast<uint64_t>(values.iconSize),
                                static_cast<uint64_t>(values.iconGap), static_cast<uint64_t>(perRow),
                                values.format)) {
        result.elapsedMs = TickCount() - startTick;
        return EndWithout(RunText::SheetTooLarge(survey.usableCount), RunOutcome::Failed, result, view);
    }
    // A PNG sheet goes to its file as it is encoded, so it is never held whole.
    std::optional<CFileReplacement> pngFile;
    if (values.format == SheetFormat::Png) {
        canvas.SendPngTo(&pngFile.emplace(result.file));
    }
    if (!canvas.Setup(survey.usableCount, values.iconSize, values.iconGap, perRow, values.format,
                      values.background)) {
        result.elapsedMs = TickCount() - startTick;
        return EndWithout(RunText::NoMemoryForSheet(survey.usableCount), RunOutcome::Failed, result, view);
    }
    // Separates the survey's failures from those of the sheet pass.
    view.AddLine(RunList::Failed, RunText::kPassSeparator);
    const int addedCount = RunSheetPass(canvas, catalogue, values.iconSize, ModesOf(values), survey.usableCount,
                                        values.reportFailed, view, tiles);
    // Taken before the write: the time reported is that of the conversion.
    const uint32_t elapsed = TickCount() - startTick;
    view.SetSummary(FormatSummary(canvas, survey.foundCount, survey.usableCount, addedCount, elapsed));
    result.added = addedCount;
    PutLayout(canvas, result);
    result.cells = addedCount;
    result.elapsedMs = elapsed;
    result.writeError = WriteSheetFile(result.file, canvas, pngFile ? &*pngFile : nullptr);
    if (result.writeError != 0) {
        view.SetSummary(view.GetSummary() + RunText::kCannotCreateBitmap);
        result.error = ErrorOf(RunText::kCannotCreateBitmap);
        view.SheetDone(result);
        return RunOutcome::Failed;
    }
    result.written = true;
    view.SheetDone(result);
    return RunOutcome::Written;
}

// The refusal of the first output that would overwrite an input or another output.
std::string FindClash(const RunValues& values, const std::vector<OtherOutput>& others, const CIconFileList& catalogue) {
    if (values.iconSizes.size() < 2) {
        return FindOutputClash(SheetFileFor(values.bitmapFile, values.iconSize, values.iconSizes.size()), others,
                               catalogue);
    }
    for (const int32_t size : values.iconSizes) {
        const std::string clash =
            FindOutputClash(SheetFileFor(values.bitmapFile, size, values.iconSizes.size()), others, catalogue);
        if (!clash.empty()) {
            return clash;
        }
    }
    return std::string();
}

RunOutcome RunSteps(CRunView& view, CIconFileList& catalogue, CRunSettingsStore* store, const RunSeams& seams,
                    const std::vector<OtherOutput>& others, const RunExtras& extras) {
    const uint32_t startTick = TickCount();
    // Emptied before any test, so a refused run leaves nothing of the last one.
    view.ResetList(RunList::Failed);
    view.ResetList(RunList::Added);
    view.SetSummary("");

    RunValues values;
    std::string refusal = ReadRunInput(view, values);
    if (refusal.empty()) {
        refusal = ReadSizeList(extras.sizes, values);
    }
    values.headerFile = extras.headerFile;
    if (!refusal.empty()) {
        view.Tell(refusal);
        return RunOutcome::Refused;
    }
    catalogue.DeleteAll();
    const std::vector<SkippedFolder> skipped = ScanIconFolder(values.folder, catalogue, values.subFolders);
    // Before the survey, so a run that would destroy its own input is not
    // waited for, and before anything is kept or written.
    const std::string clash = FindClash(values, others, catalogue);
    if (!clash.empty()) {
        view.Tell(clash);
        return RunOutcome::Refused;
    }
    values.reportAdded = view.GetCheck(RunField::ReportAdded);
    values.reportFailed = view.GetCheck(RunField::ReportFailed);
    values.anyDepth = view.GetCheck(RunField::AnyDepth);
    values.scaleDown = view.GetCheck(RunField::ScaleDown);
    ParseSheetFormat(view.GetText(RunField::SheetFormat), values.format);
    ParseColour(view.GetText(RunField::Background), values.background);
    if (store != nullptr) {
        store->Store(values);
    }
    view.RunStarted(values);
    for (const SkippedFolder& folder : skipped) {
        view.FolderSkipped(folder);
    }
    const int foundCount = catalogue.GetSize();
    if (foundCount == 0) {
        view.Tell(RunText::kNoIconFile);
        return RunOutcome::NoIconFile;
    }

    const ImageModes modes = ModesOf(values);
    if (values.iconSizes.size() >= 2) {
        return RunSizeSet(catalogue, values, modes, startTick, seams.betweenPasses, view);
    }
    CSurveyTiles tiles(catalogue.GetSize(), CSurveyTiles::BudgetFor(modes.format));
    const int usableCount =
        RunSurveyPass(catalogue, values.iconSize, modes, values.reportAdded, values.reportFailed, view, tiles);
    if (seams.betweenPasses) {
        seams.betweenPasses();
    }
    CSheetCanvas canvas;
    return BuildAndWriteSheet(canvas, catalogue, values, {foundCount, usableCount}, tiles, startTick, view);
}

}  // namespace

RunOutcome RunConversion(CRunView& view, CIconFileList& catalogue, CRunSettingsStore* store, const RunSeams& seams,
                         const std::vector<OtherOutput>& others, const RunExtras& extras) {
    try {
        return RunSteps(view, catalogue, store, seams, others, extras);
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
