#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of tilora-cli as typed. Layout values stay texts: the run
// reads them as the dialog reads its edit boxes ("32abc" is 32).
struct CliOptions {
    std::optional<std::string> iconSize;
    std::optional<std::string> iconGap;
    std::optional<std::string> iconsPerRow;
    std::optional<std::string> sizes;         // --sizes LIST: one sheet per size
    std::optional<std::string> headerFile;    // --header FILE: the index header
    std::optional<std::string> headerPrefix;  // --header-prefix PREFIX
    std::optional<std::string> rcFile;        // --rc FILE: the toolbar's resource script
    std::optional<std::string> cssFile;       // --css FILE: the stylesheet
    std::optional<std::string> cssPrefix;     // --css-prefix PREFIX
    std::optional<std::string> cssBase;       // --css-base N: the stylesheet's 1x size, checked here
    std::optional<std::string> atlasFile;     // --atlas FILE: the JSON atlas of each sheet
    std::optional<bool> subFolders;
    std::optional<bool> reportAdded;
    std::optional<bool> reportFailed;
    std::optional<bool> anyDepth;
    std::optional<bool> scaleDown;
    std::optional<std::string> format;      // --format: bmp4, bmp24, bmp32 or png, checked here
    std::optional<std::string> background;  // --background RRGGBB, checked here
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
};

// Reads argv into options. Gives the empty text, or what is wrong with the
// command line. The positional count is checked here too: two, or with
// --settings up to two, or with --where none.
std::string ParseCliOptions(int argc, const char* const* argv, CliOptions& options);
