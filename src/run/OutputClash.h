#pragma once

#include <string>
#include <vector>

#include "catalogue/IconFileList.h"

namespace tilora {

// A file a front end writes after the run besides the sheet (tilora-cli's
// --json=FILE), and how a refusal names it ("The JSON report").
struct OtherOutput {
    std::string path;
    std::string what;
};

// The refusal when a file the run would write is a file it reads or another
// of its outputs: the sheet one of the catalogued icon files, another output
// the sheet or an icon file. Empty when none is. Files are told apart by
// identity, not spelling, so links and other spellings are caught. The
// catalogued files are looked at only when an output is already there.
std::string FindOutputClash(const std::string& sheet, const std::vector<OtherOutput>& others,
                            const CIconFileList& catalogue);

}  // namespace tilora
