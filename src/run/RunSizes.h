#pragma once

#include <cstdint>
#include <vector>

#include "run/RunValues.h"

namespace tilora {

// Whether a run makes a sheet of each of several sizes (tilora-cli's --sizes
// with two or more); a list of one is the icon size alone.
inline bool HasSeveralSizes(const RunValues& values) { return values.iconSizes.size() >= 2; }

// Every size a run makes a sheet of, in the order given: the size list when
// it names several, else the icon size alone.
inline std::vector<int32_t> RunSizes(const RunValues& values) {
    return HasSeveralSizes(values) ? values.iconSizes : std::vector<int32_t> {values.iconSize};
}

}  // namespace tilora
