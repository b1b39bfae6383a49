#pragma once

#include "CliOptions.h"
#include "CliView.h"
#include "run/RunValues.h"
#include "settings/SettingsTable.h"

// What the command line starts from before its own options and arguments:
// the defaults (SettingTable), or with --settings the values kept by earlier
// runs (CSettingsFile::Read).

// Fills the view's controls: each setting the command line gives, else the
// stored one.
void SetUpView(const CliOptions& options, const tilora::CSettingTexts& stored, CCliView& view);

// The size list and header file the run goes by: the command line's, else
// the kept ones; -s alone means one size, whatever list was kept.
tilora::RunExtras ExtrasFor(const CliOptions& options, const tilora::CSettingTexts& stored);
