#pragma once

#include <string>

#include "CliOptions.h"
#include "CliView.h"
#include "run/RunValues.h"

// What the command line starts from before its own options: the dialog's
// defaults, or with --settings the values kept by earlier runs.
struct CliDefaults {
    std::string iconSize = std::to_string(tilora::RunDefaults::kIconSize);
    std::string iconGap = std::to_string(tilora::RunDefaults::kIconGap);
    std::string iconsPerRow = std::to_string(tilora::RunDefaults::kIconsPerRow);
    int subFolders = tilora::RunDefaults::kSubFolders;
    int reportAdded = tilora::RunDefaults::kReportAdded;
    int reportFailed = tilora::RunDefaults::kReportFailed;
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
