#pragma once

#include <optional>
#include <vector>

#include "settings/SettingsFile.h"
#include "settings/SettingsPlace.h"

namespace tilora {

// Where the settings of this start live, decided once when a front end starts.
struct SettingsChoice {
    std::optional<SettingsPlace> place;  // the file in use; none: no settings this time
    std::vector<SettingsPlace> failed;   // the places tried in vain, in order
    std::vector<FileFault> faults;       // why each failed, in the same order
    // The file beside the program is there but could not be opened for
    // writing, so another file stands in for it (or none).
    bool besideNotWritable = false;

    // Where the runs of this start keep their values: the file in use, or
    // with none the first place tried. A run only opens a file that exists
    // and never makes one, so that file is written only when it came into
    // being in the meantime, as it always was.
    const SettingsPlace& StorePlace() const { return place ? *place : failed.front(); }
};

// Opens the settings as a start does (CreateOrOpen): at the first of the
// environment's places where the file can be opened for writing or created.
// The file is left open in settings. At least one place is always tried.
SettingsChoice OpenSettingsAtStart(const SettingsEnvironment& environment, CSettingsFile& settings);

}  // namespace tilora
