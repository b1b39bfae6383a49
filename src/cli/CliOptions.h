#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "settings/SettingsTable.h"

// The command line of tilora-cli as typed. Layout values stay texts, read
// into the run's values as the dialog reads its edit boxes ("32abc" is 32).
struct CliOptions {
    // The settings the command line gives (SettingTable), each as the
    // settings file would hold it: a switch as 1 or 0, the sheet's format by
    // its own name, the arguments ICON_FOLDER and BITMAP_FILE as typed.
    std::array<std::optional<std::string>, tilora::kSettingCount> settings;
    std::optional<std::string> headerPrefix;  // --header-prefix PREFIX
    std::optional<std::string> cssPrefix;     // --css-prefix PREFIX
    std::optional<std::string> cssBase;       // --css-base N: the stylesheet's 1x size, checked here
    bool useSettings = false;
    std::optional<std::string> settingsFile;  // --settings-file, which implies --settings
    bool where = false;                       // --where: print the settings file in use, run nothing
    bool jsonToStdout = false;            // --json: the report instead of the lists and summary
    std::optional<std::string> jsonFile;  // --json=FILE: the report written there as well
    bool explain = false;                 // --explain: reasons and telling paths in the lists
    bool quiet = false;                   // -q: no lists

    bool help = false;
    bool version = false;
    std::vector<std::string> positional;  // ICON_FOLDER BITMAP_FILE

    std::optional<std::string>& Given(tilora::Setting setting) { return settings[static_cast<size_t>(setting)]; }
    const std::optional<std::string>& Given(tilora::Setting setting) const {
        return settings[static_cast<size_t>(setting)];
    }
};

// Reads argv into options. Gives the empty text, or what is wrong with the
// command line. The positional count is checked here too: two, or with
// --settings up to two, or with --where none.
std::string ParseCliOptions(int argc, const char* const* argv, CliOptions& options);
