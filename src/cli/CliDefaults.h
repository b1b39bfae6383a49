#pragma once

#include "CliOptions.h"
#include "run/RunValues.h"
#include "settings/SettingsTable.h"

// What the command line starts from before its own options and arguments:
// the defaults (SettingTable), or with --settings the values kept by earlier
// runs (CSettingsFile::Read).

// The values the run goes by, each from the table's row: the command line's,
// else the stored one. The size list is the command line's, else the kept
// one; -s alone means one size, whatever list was kept.
tilora::RunValues ValuesFor(const CliOptions& options, const tilora::CSettingTexts& stored);
