#include "run/ConversionRun.h"

#include <new>

#include "common/Platform.h"
#include "run/MapWriters.h"
#include "run/RunInput.h"
#include "run/RunTexts.h"
#include "run/SheetRun.h"

namespace tilora {

namespace {

// The outputs the run refuses to write over: the maps beside the sheets,
// then what the front end writes after them (the JSON report), in the order
// they are written; the store's file and the sheets are the clash check's own.
std::string OutputClashOf(const RunValues& values, const CRunSettingsStore* store,
                          const std::vector<OtherOutput>& others, const CIconFileList& catalogue) {
    std::vector<OtherOutput> outputs = MapOutputs(values);
    outputs.insert(outputs.end(), others.begin(), others.end());
    return FindOutputClash(values, store != nullptr ? store->File() : std::string(), outputs, catalogue);
}

RunOutcome RunSteps(CRunView& view, CIconFileList& catalogue, CRunSettingsStore* store, RunValues values,
                    const RunSeams& seams, const std::vector<OtherOutput>& others) {
    const uint32_t startTick = TickCount();
    // Emptied before any test, so a refused run leaves nothing of the last one.
    view.ResetList(RunList::Failed);
    view.ResetList(RunList::Added);
    view.SetSummary("");
    if (const std::string refusal = CheckRunInput(values); !refusal.empty()) {
        view.Tell(refusal);
        return RunOutcome::Refused;
    }
    // The sources decide what the scan takes; a default run asks for icon
    // files alone, and looks at no other file.
    catalogue.DeleteAll();
    const std::vector<SkippedFolder> skipped =
        ScanIconFolder(values.folder, catalogue, values.subFolders, values.sources.Patterns());
    // Before the survey, so a run that would destroy its own input is not
    // waited for, and before anything is kept or written.
    if (const std::string clash = OutputClashOf(values, store, others, catalogue); !clash.empty()) {
        view.Tell(clash);
        return RunOutcome::OutputClash;
    }
    if (const std::string mapRefusal = MapRefusal(values, values.maps); !mapRefusal.empty()) {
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
    if (catalogue.GetSize() == 0) {
        view.Tell(RunText::kNoIconFile);
        return RunOutcome::NoIconFile;
    }
    return RunSheets(catalogue, values, startTick, seams.betweenPasses, view);
}

}  // namespace

RunOutcome RunConversion(CRunView& view, CIconFileList& catalogue, CRunSettingsStore* store, const RunValues& values,
                         const RunSeams& seams, const std::vector<OtherOutput>& others) {
    try {
        return RunSteps(view, catalogue, store, values, seams, others);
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
