/*
 * Lists the settings files a run may use, best first. OfProcess gathers the facts (the program's
 * folder, the user's folders, a named file, the package marker), and SettingsPlaces turns them
 * into candidate paths without opening or making one. Beside and ProgramFolder are inverses that
 * share one tail. A relative given file is resolved when SettingsPlaces runs, so call it before
 * the current folder changes.
 */
#include "settings/SettingsPlace.h"

#include "common/Platform.h"

namespace tilora {

namespace {

// The folders and file below a base folder, joined by the platform's separator.
std::string Tail(const char* folder, const char* file) {
    return std::string(1, PathSeparator()) + folder + PathSeparator() + file;
}

// Built on the first call and shared, so that what Beside appends is exactly what ProgramFolder
// cuts off.
const std::string& BesideTail() {
    static const std::string tail = Tail("Setting", "tilora.txt");
    return tail;
}

bool IsAbsolute(const std::optional<std::string>& path) { return path && IsAbsolutePath(*path); }

// "/home/me/" and "/home/me" name the same folder; paths are shown to users.
std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && IsPathSeparator(folder.back())) {
        folder.pop_back();
    }
    // The loop stops at one character, so "/" is still whole here. It becomes empty because
    // callers append a separator: "/" then gives "/tilora/tilora.txt" and not
    // "//tilora/tilora.txt".
    return folder.size() == 1 && IsPathSeparator(folder[0]) ? std::string() : folder;
}

std::optional<std::string> NonEmpty(std::optional<std::string> value) {
    return value && !value->empty() ? value : std::nullopt;
}

// A relative name is taken from the folder the program started in: the
// dialog's folder chooser changes the current folder later on.
std::string FromStartFolder(const std::string& path) {
    if (path.empty() || IsAbsolutePath(path)) {
        return path;
    }
    const std::string full = CurrentFolder();
    // With no current folder to build on, the name stays relative.
    if (full.empty()) {
        return path;
    }
    return WithoutTrailingSlashes(full) + PathSeparator() + path;
}

}  // namespace

const char kPackagedMarker[] = "packaged";

SettingsPlace SettingsPlace::Beside(const std::string& programFolder) {
    return SettingsPlace {Kind::BesideProgram, programFolder + BesideTail(), std::string()};
}

std::string SettingsPlace::ProgramFolder() const {
    const size_t tail = BesideTail().size();
    // The length check keeps the subtraction below from wrapping round. A file that is just the
    // tail gives an empty folder.
    if (kind != Kind::BesideProgram || file.size() < tail) {
        return std::string();
    }
    return file.substr(0, file.size() - tail);
}

SettingsEnvironment SettingsEnvironment::OfProcess() {
    SettingsEnvironment environment;
    environment.programFolder = ExecutableFolder();
    const UserFolders user = UserFoldersOfProcess();
    environment.xdgConfigHome = NonEmpty(user.configHome);
    environment.home = NonEmpty(user.home);
    environment.givenFile = NonEmpty(EnvironmentVariable("TILORA_SETTINGS"));
    // With an empty program folder the marker would be looked for in the root folder.
    environment.packaged = !environment.programFolder.empty() &&
                           PathExists(environment.programFolder + PathSeparator() + kPackagedMarker);
    return environment;
}

std::vector<SettingsPlace> SettingsPlaces(const SettingsEnvironment& environment) {
    if (environment.givenFile) {
        return {SettingsPlace {SettingsPlace::Kind::Given, FromStartFolder(*environment.givenFile), std::string()}};
    }
    std::vector<SettingsPlace> places;
    if (!environment.packaged) {
        places.push_back(SettingsPlace::Beside(environment.programFolder));
    }
    // A relative configuration folder counts as unset and falls through to the home folder. Only
    // the home branch sets madeBelow.
    if (IsAbsolute(environment.xdgConfigHome)) {
        places.push_back({SettingsPlace::Kind::UserConfig,
                          WithoutTrailingSlashes(*environment.xdgConfigHome) + Tail("tilora", "tilora.txt"), std::string()});
    } else if (IsAbsolute(environment.home)) {
        const std::string home = WithoutTrailingSlashes(*environment.home);
        places.push_back({SettingsPlace::Kind::UserConfig, home + PathSeparator() + ".config" + Tail("tilora", "tilora.txt"), home});
    }
    return places;
}

}  // namespace tilora
