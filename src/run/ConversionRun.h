#pragma once

#include <functional>

#include <vector>

#include "catalogue/IconFileList.h"
#include "run/OutputClash.h"
#include "run/RunValues.h"
#include "run/RunView.h"

namespace tilora {

// How a run ended, for front ends that report more than the view shows.
enum class RunOutcome {
    Refused,       // a layout value, the bitmap path or the folder was refused (message told)
    OutputClash,   // an output would overwrite an icon file or another output (message told)
    NoIconFile,    // the folder held no icon file (message told)
    NoUsableFile,  // no file was usable; the summary says so, nothing written
    Written,       // the sheet was written
    Failed,        // the summary ends with an "Error: ..." line: nothing or not all written
    OutOfMemory,   // memory ran out: the run was abandoned and the user told
};

// Points where tests can step into a run.
struct RunSeams {
    // Called between the survey pass and the sheet pass.
    std::function<void()> betweenPasses;
};

// "Create bitmap": checks the values its front end read from its controls
// or options, scans the folder into the catalogue, surveys every file, builds
// the sheet and writes it, reporting through the view. store may be null
// (nothing is kept). others are the files the front end writes after the
// run: like the sheet, the maps and the store's file, the run refuses them
// when they would overwrite an icon file or another output. No exception
// escapes: when memory runs out the run is abandoned, lines already listed
// stay, and the view is told "Out of memory.".
RunOutcome RunConversion(CRunView& view, CIconFileList& catalogue, CRunSettingsStore* store, const RunValues& values,
                         const RunSeams& seams = RunSeams(), const std::vector<OtherOutput>& others = {});

}  // namespace tilora
