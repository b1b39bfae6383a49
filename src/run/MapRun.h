#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/RunValues.h"

namespace tilora {

// What the maps beside the sheets are made of (run/MapWriters.h): the run's
// values, its sheets and its cells, as a front end gathered them from the
// run's reports.

// One cell with an icon: its index and the file's path below the icon folder
// ("sub/open.ico"), '/' or the platform's separator between folders; sizes
// are the icon sizes whose sheet shows it (every size of a run of one).
struct MapCell {
    int index = 0;
    std::string relativePath;
    std::vector<int32_t> sizes;
    bool ShownAt(int32_t size) const {
        for (const int32_t shown : sizes) {
            if (shown == size) {
                return true;
            }
        }
        return false;
    }
};

// One sheet as written.
struct MapSheet {
    int32_t iconSize = 0;
    std::string file;
    int width = 0;
    int height = 0;
};

struct MapRun {
    RunValues values;             // the folder, gap, format, sizes and the maps' files
    std::vector<MapSheet> sheets;  // in the run's order of sizes
    int columns = 0;              // the same for every sheet
    int rows = 0;
    int cellCount = 0;            // cells laid out
    std::vector<MapCell> cells;   // in cell order
};

}  // namespace tilora
