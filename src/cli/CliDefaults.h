#pragma once

#include <string>

#include "cli/CliOptions.h"
#include "cli/CliView.h"

// What the command line starts from before its own options: the dialog's
// defaults, or with --settings the values kept by earlier runs.
struct CliDefaults {
    std::string iconSize = "32";
    std::string iconGap = "8";
    std::string iconsPerRow = "16";
    int subFolders = 1;
    int reportAdded = 0;
    int reportFailed = 1;
    std::string folder;
    std::string bitmapFile;
};

// Loads the kept values as the dialog does when it starts: the settings file
// beside baseFolder's "Setting" is created when missing, and a key that is
// absent gives its default. False when the file could be neither opened nor
// created; the defaults then stay as they were.
bool LoadStoredDefaults(const std::string& baseFolder, CliDefaults& defaults);

// Fills the view's controls: each option given on the command line, else its
// default. One positional argument is the folder, two are folder and bitmap.
void SetUpView(const CliOptions& options, const CliDefaults& defaults, CCliView& view);
