#include "settings/SettingsChoice.h"

#include "common/Platform.h"

namespace tilora {

SettingsChoice OpenSettingsAtStart(const SettingsEnvironment& environment, CSettingsFile& settings) {
    SettingsChoice choice;
    for (const SettingsPlace& place : SettingsPlaces(environment)) {
        settings.SetPlace(place);
        if (settings.CreateOrOpen()) {
            choice.place = place;
            return choice;
        }
        if (place.kind == SettingsPlace::Kind::BesideProgram && !place.ProgramFolder().empty() &&
            PathExists(place.file)) {
            choice.besideNotWritable = true;
        }
        choice.failed.push_back(place);
        choice.faults.push_back(settings.Fault());
    }
    return choice;
}

}  // namespace tilora
