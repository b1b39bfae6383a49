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
    // with none the first place tried (none when no place was). A run only
    // opens a file that exists and never makes one, so that file is written
    // only when something else made it in the meantime.
    std::optional<SettingsPlace> StorePlace() const {
        return place ? place : failed.empty() ? std::nullopt : std::optional<SettingsPlace>(failed.front());
    }
};

// Opens the settings as a start does (CreateOrOpen): at the first of the
// environment's places where the file can be opened for writing or created.
// The file is left open in settings. Only a packaged install without a
// HOME has no place to try.
SettingsChoice OpenSettingsAtStart(const SettingsEnvironment& environment, CSettingsFile& settings);

// The choice a start would make, found without making or changing anything:
// a file that is there must open for writing (and is left open in settings),
// a missing one counts when its folders could be made and it written there.
SettingsChoice FindSettingsAtStart(const SettingsEnvironment& environment, CSettingsFile& settings);

}  // namespace tilora
