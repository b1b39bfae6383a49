#include "run/ConversionRun.h"

#include <new>

#include "common/Platform.h"
#include "run/MapWriters.h"
#include "run/RunInput.h"
#include "run/RunTexts.h"
#include "run/SheetRun.h"

namespace tilora {

namespace {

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
    values.rcFile = extras.rcFile;
    values.cssFile = extras.cssFile;
    values.atlasFile = extras.atlasFile;
    if (!refusal.empty()) {
        view.Tell(refusal);
        return RunOutcome::Refused;
    }
    // The sources decide what the scan takes; a default run asks for icon
    // files alone, and looks at no other file.
    SourceSet::Parse(view.GetText(RunField::Sources), values.sources);
    catalogue.DeleteAll();
    const std::vector<SkippedFolder> skipped =
        ScanIconFolder(values.folder, catalogue, values.subFolders, values.sources.Patterns());
    // Before the survey, so a run that would destroy its own input is not
    // waited for, and before anything is kept or written.
    // In the order they are written: the maps beside the sheets, then what
    // the front end writes after them (the JSON report).
    std::vector<OtherOutput> outputs = MapOutputs(values);
    outputs.insert(outputs.end(), others.begin(), others.end());
    const std::string clash = FindOutputClash(values, store != nullptr ? store->File() : std::string(), outputs,
                                              catalogue);
    if (!clash.empty()) {
        view.Tell(clash);
        return RunOutcome::OutputClash;
    }
    values.reportAdded = view.GetCheck(RunField::ReportAdded);
    values.reportFailed = view.GetCheck(RunField::ReportFailed);
    values.anyDepth = view.GetCheck(RunField::AnyDepth);
    values.scaleDown = view.GetCheck(RunField::ScaleDown);
    ParseSheetFormat(view.GetText(RunField::SheetFormat), values.format);
    ParseColour(view.GetText(RunField::Background), values.background);
    ParseColour(view.GetText(RunField::SvgColour), values.svgColour);
    // Once the format is known; still before anything is kept or written.
    if (const std::string mapRefusal = MapRefusal(values, extras.maps); !mapRefusal.empty()) {
        view.Tell(mapRefusal);
        return RunOutcome::Refused;
    }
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
    return RunSheets(catalogue, values, startTick, seams.betweenPasses, view);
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
