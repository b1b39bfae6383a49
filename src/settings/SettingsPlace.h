#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tilora {

// One place the settings file may live, and how its folders are made.
struct SettingsPlace {
    enum class Kind {
        BesideProgram,  // <program folder>/Setting/tilora.txt, its folder made when missing, with the usual modes
        UserConfig,     // $XDG_CONFIG_HOME/tilora/tilora.txt (Windows: %APPDATA%\tilora\tilora.txt),
                        // missing folders made private (0700)
        Given,          // a file the user named; no folder is made for it
    };

    Kind kind = Kind::BesideProgram;
    std::string file;
    // UserConfig: missing folders of the file are made below this one only
    // (a missing home folder is never made); empty: from the root.
    std::string madeBelow;

    static SettingsPlace Beside(const std::string& programFolder);
    // The program folder of a BesideProgram place; empty when it was not known,
    // and such a place is never used (it would be the root folder's).
    std::string ProgramFolder() const;
    bool operator==(const SettingsPlace&) const = default;
};

// What decides where the settings live. The front ends take it from the
// process; tests give their own folders.
struct SettingsEnvironment {
    std::string programFolder;           // the executable's folder
    std::optional<std::string> xdgConfigHome;  // on Windows, %APPDATA%
    std::optional<std::string> home;           // unset on Windows
    std::optional<std::string> givenFile;  // TILORA_SETTINGS, or the CLI's --settings-file
    // Installed by a package (kPackagedMarker lies beside the program): its
    // folder is the package's, never written, whoever runs it.
    bool packaged = false;

    // The executable's folder, the user's folders (UserFoldersOfProcess) and
    // TILORA_SETTINGS of this process; an empty variable counts as unset.
    static SettingsEnvironment OfProcess();
};

// The file a package installs beside the programs to say so.
extern const char kPackagedMarker[];

// The places to try, in order: a given file alone; otherwise beside the
// program (not for a packaged install), then the user's configuration folder
// ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config; none without
// an absolute HOME). May be empty: a packaged install without a HOME.
std::vector<SettingsPlace> SettingsPlaces(const SettingsEnvironment& environment);

}  // namespace tilora
