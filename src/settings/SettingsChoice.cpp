/*
 * Picks the settings file of a start by going through the environment's places in order and
 * stopping at the first that works. OpenSettingsAtStart makes what is missing on the way;
 * FindSettingsAtStart takes the same walk but only judges whether a missing file could be made.
 * The two must go by the same rules as CSettingsFile's MakeFolders, or the place found would not
 * be the one a start uses.
 */
#include "settings/SettingsChoice.h"

#include <cerrno>

#include "common/Platform.h"

namespace tilora {

namespace {

// Whether CreateOrOpen could make the missing file at place: the nearest
// folder on its way that is there must take new entries, and every folder
// after it must be one the place may make.
int WhyNotMadeAt(const SettingsPlace& place) {
    std::string folder = FolderOfPath(place.file);
    int missing = 0;
    while (!folder.empty() && !PathExists(folder)) {
        const std::string up = FolderOfPath(folder);
        // A folder that is its own parent, as a root is, would keep the loop going forever.
        if (up == folder) {
            break;
        }
        folder = up;
        ++missing;
    }
    // These limits mirror MakeFolders: beside the program it makes one folder, for a user's place
    // those below madeBelow, for a given file none. The length test works because folder is a
    // leading part of the file's path: one shorter than madeBelow means madeBelow itself is
    // missing.
    const bool mayMake = place.kind == SettingsPlace::Kind::BesideProgram ? missing <= 1
                         : place.kind == SettingsPlace::Kind::UserConfig
                             ? folder.size() >= place.madeBelow.size()
                             : missing == 0;
    if (!mayMake || folder.empty()) {
        return ENOENT;
    }
    return FolderWriteError(folder);
}

}  // namespace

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
        // The fault has to be taken now, as SetPlace clears it for the next place.
        choice.failed.push_back(place);
        choice.faults.push_back(settings.Fault());
    }
    return choice;
}

SettingsChoice FindSettingsAtStart(const SettingsEnvironment& environment, CSettingsFile& settings) {
    SettingsChoice choice;
    for (const SettingsPlace& place : SettingsPlaces(environment)) {
        settings.SetPlace(place);
        // A place CreateOrOpen refuses outright (no program folder known) is tried as it would be.
        const bool usable = !place.file.empty() &&
                            !(place.kind == SettingsPlace::Kind::BesideProgram && place.ProgramFolder().empty());
        const bool there = usable && PathExists(place.file);
        FileFault fault;
        if (!usable) {
            fault = {FileKind::Missing, ENOENT};
        } else if (there) {
            settings.OpenExisting();
            fault = settings.Fault();
        } else {
            // Nothing is opened here, so when this place is chosen, settings stays closed and its
            // reads give the defaults.
            const int error = WhyNotMadeAt(place);
            fault = error == 0 ? FileFault() : FileFault {FileKind::Missing, error};
        }
        if (!fault.Failed()) {
            choice.place = place;
            return choice;
        }
        if (place.kind == SettingsPlace::Kind::BesideProgram && there) {
            choice.besideNotWritable = true;
        }
        choice.failed.push_back(place);
        choice.faults.push_back(fault);
    }
    return choice;
}

}  // namespace tilora
