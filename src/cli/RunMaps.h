#pragma once

#include "RunLog.h"
#include "run/MapRun.h"

// The run's cells and sheets, as its log kept them, for the maps beside the
// sheets (run/MapWriters.h). For a run whose every sheet was written.
tilora::MapRun MapRunOf(const CRunLog& log);

// Writes the maps the run's values ask for; says on stderr why any was not
// written. False when one was not.
bool WriteRunMaps(const CRunLog& log, const tilora::MapOptions& options);
