#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sheet/SheetFormat.h"

namespace tilora {

// What the workers of a pass make of the files ahead of it (each file's tiles,
// the survey's kept tiles) and how many files ahead, held to one budget:
// the sizes of the smallest tiles are made ahead, as many as fit; the others
// are made on the pass's thread, one at a time, when their file comes.
struct AheadPlan {
    static constexpr size_t kBudget = size_t {16} * 1024 * 1024;

    std::vector<bool> ahead;  // per size of the run
    size_t window = 2;        // files read ahead at most

    static AheadPlan For(const std::vector<int32_t>& sizes, SheetFormat format);
};

}  // namespace tilora
