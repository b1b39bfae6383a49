#pragma once

#include <string>

#include "CliOptions.h"
#include "CliView.h"
#include "run/RunValues.h"
#include "settings/SettingsFile.h"

// What the command line starts from before its own options: the dialog's
// defaults, or with --settings the values kept by earlier runs.
struct CliDefaults {
    std::string iconSize = std::to_string(tilora::RunDefaults::kIconSize);
    std::string iconGap = std::to_string(tilora::RunDefaults::kIconGap);
    std::string iconsPerRow = std::to_string(tilora::RunDefaults::kIconsPerRow);
    int subFolders = tilora::RunDefaults::kSubFolders;
    int reportAdded = tilora::RunDefaults::kReportAdded;
    int reportFailed = tilora::RunDefaults::kReportFailed;
    int anyDepth = tilora::RunDefaults::kAnyDepth;
    int scaleDown = tilora::RunDefaults::kScaleDown;
    std::string format = tilora::SheetFormat().Name();
    std::string background = tilora::ColourText(tilora::kDefaultBackground);
    std::string folder;
    std::string bitmapFile;
    std::string sizes;       // kept by a run of several sizes
    std::string headerFile;
    std::string rcFile;
    std::string cssFile;
    std::string atlasFile;
};

// Loads the kept values from a settings file opened as the dialog opens it
// when it starts; a key that is absent gives its default.
void LoadStoredDefaults(tilora::CSettingsFile& settings, CliDefaults& defaults);

// Fills the view's controls: each option given on the command line, else its
// default. One positional argument is the folder, two are folder and bitmap.
void SetUpView(const CliOptions& options, const CliDefaults& defaults, CCliView& view);

// The size list and header file the run goes by: the command line's, else
// the kept ones; -s alone means one size, whatever list was kept.
tilora::RunExtras ExtrasFor(const CliOptions& options, const CliDefaults& defaults);
