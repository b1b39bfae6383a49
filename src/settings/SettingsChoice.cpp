#include "settings/SettingsChoice.h"

#include <sys/stat.h>

namespace tilora {

SettingsChoice OpenSettingsAtStart(const SettingsEnvironment& environment, CSettingsFile& settings) {
    SettingsChoice choice;
    for (const SettingsPlace& place : SettingsPlaces(environment)) {
        settings.SetPlace(place);
        if (settings.CreateOrOpen()) {
            choice.place = place;
            return choice;
        }
        struct stat info {};
        if (place.kind == SettingsPlace::Kind::BesideProgram && !place.ProgramFolder().empty() &&
            ::stat(place.file.c_str(), &info) == 0) {
            choice.besideNotWritable = true;
        }
        choice.failed.push_back(place);
    }
    return choice;
}

}  // namespace tilora
