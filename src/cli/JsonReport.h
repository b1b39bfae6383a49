#pragma once

#include <string>

#include "RunLog.h"

// The report of a run as JSON (--json): the values it went by, how the sheet
// came out, the counts, and every catalogued file in catalogue order with its
// images, its outcome and, when added, its cell. Always valid UTF-8: texts
// that are not get their bad bytes replaced and their raw bytes beside them
// in hex ("path_bytes"). The fields are listed in tilora-cli(1).
std::string JsonReport(const CRunLog& log);
