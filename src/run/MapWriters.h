#pragma once

#include <span>
#include <string>
#include <vector>

#include "run/MapRun.h"
#include "run/OutputClash.h"

namespace tilora {

// The files a run writes beside its sheets (tilora-cli's --header, --rc,
// --css and --atlas), each made of the run's cells by a writer of its own
// file pair: one row each, in the order they are written. The header comes
// before the resource script that includes it.
struct MapWriterRow {
    const char* name;              // as tilora-cli's option names it: "header" for --header
    std::string RunValues::*file;  // where it goes; empty when not asked for
    const char* what;              // how messages name it: "The header file"
    bool perSheet;                 // one file per sheet, named like the sheets ({size}, -<size>)
    // Why the run cannot make it with these values, told before anything is
    // read or written; null when it always can.
    std::string (*refusal)(const RunValues& values, const MapOptions& options);
    // Why it cannot be made of the sheets the run made; null when it always can.
    std::string (*problem)(const MapRun& run);
    // The file's text; sheet is the one a per-sheet map goes with (else the first).
    std::string (*text)(const MapRun& run, const MapOptions& options, const MapSheet& sheet, const std::string& path);
};

std::span<const MapWriterRow> MapWriters();

// Every file of the maps the values ask for, as the clash check takes them.
std::vector<OtherOutput> MapOutputs(const RunValues& values);

// The refusal of the first map asked for that these values cannot make;
// empty when there is none.
std::string MapRefusal(const RunValues& values, const MapOptions& options);

// A map file not written: the system's error number, or the problem that
// kept it from being made.
struct MapFailure {
    std::string path;
    int error = 0;
    std::string problem;
};

// Writes every map the run's values ask for, each file replaced whole
// (common/FileReplace.h); gives those it could not write. For a run whose
// every sheet was written.
std::vector<MapFailure> WriteMaps(const MapRun& run, const MapOptions& options);

}  // namespace tilora
