#pragma once

#include <string>
#include <vector>

#include "catalogue/IconFileList.h"
#include "run/RunValues.h"

namespace tilora {

// A file a front end writes after the run besides the sheet (tilora-cli's
// header, --json=FILE and any map it adds), and how a refusal names it
// ("The JSON report"). A front end lists them in the order it writes them.
struct OtherOutput {
    std::string path;
    std::string what;
};

// The refusal when a file the run would write is a file it reads or another
// of its outputs; empty when none is. The outputs, in the order they are
// written: the settings file (when the run keeps its values in one: the
// store's file, else empty), each size's sheet, then the others. Files are
// told apart by identity, not spelling, so links and other spellings are
// caught. The catalogued files are looked at only when an output is already
// there.
std::string FindOutputClash(const RunValues& values, const std::string& settingsFile,
                            const std::vector<OtherOutput>& others, const CIconFileList& catalogue);

}  // namespace tilora
