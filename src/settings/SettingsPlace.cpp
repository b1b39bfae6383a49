#include "settings/SettingsPlace.h"

#include <cstdlib>
#include <unistd.h>

#include "common/Platform.h"

namespace tilora {

namespace {

constexpr char kBesideTail[] = "/Setting/tilora.txt";
constexpr char kUserTail[] = "/tilora/tilora.txt";

bool IsAbsolute(const std::optional<std::string>& path) { return path && !path->empty() && (*path)[0] == '/'; }

// "/home/me/" and "/home/me" name the same folder; paths are shown to users.
std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder == "/" ? std::string() : folder;
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

// A relative name is taken from the folder the program started in: the
// dialog's folder chooser changes the current folder later on.
std::string FromStartFolder(const std::string& path) {
    if (path.empty() || path[0] == '/') {
        return path;
    }
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd == nullptr) {
        return path;
    }
    std::string full = cwd;
    std::free(cwd);
    return (full == "/" ? std::string() : full) + "/" + path;
}

}  // namespace

SettingsPlace SettingsPlace::Beside(const std::string& programFolder) {
    return SettingsPlace {Kind::BesideProgram, programFolder + kBesideTail, std::string()};
}

std::string SettingsPlace::ProgramFolder() const {
    const size_t tail = sizeof kBesideTail - 1;
    if (kind != Kind::BesideProgram || file.size() < tail) {
        return std::string();
    }
    return file.substr(0, file.size() - tail);
}

SettingsEnvironment SettingsEnvironment::OfProcess() {
    SettingsEnvironment environment;
    environment.programFolder = ExecutableFolder();
    environment.xdgConfigHome = Variable("XDG_CONFIG_HOME");
    environment.home = Variable("HOME");
    environment.givenFile = Variable("TILORA_SETTINGS");
    return environment;
}

std::vector<SettingsPlace> SettingsPlaces(const SettingsEnvironment& environment) {
    if (environment.givenFile) {
        return {SettingsPlace {SettingsPlace::Kind::Given, FromStartFolder(*environment.givenFile), std::string()}};
    }
    std::vector<SettingsPlace> places {SettingsPlace::Beside(environment.programFolder)};
    if (IsAbsolute(environment.xdgConfigHome)) {
        places.push_back({SettingsPlace::Kind::UserConfig,
                          WithoutTrailingSlashes(*environment.xdgConfigHome) + kUserTail, std::string()});
    } else if (IsAbsolute(environment.home)) {
        const std::string home = WithoutTrailingSlashes(*environment.home);
        places.push_back({SettingsPlace::Kind::UserConfig, home + "/.config" + kUserTail, home});
    }
    return places;
}

}  // namespace tilora
