#pragma once

// NanoSVG, compiled into the core inside a namespace of its own, so that its
// functions never meet the ones a toolkit library may carry (wxWidgets builds
// its own copy). Include this, never the headers themselves. Its C headers
// pull in C library headers: they are included here first, outside the
// namespace, so that the ones inside it find them already there.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define NANOSVG_CPLUSPLUS
#define NANOSVGRAST_CPLUSPLUS
#define NANOSVG_ALL_COLOR_KEYWORDS  // as wxWidgets builds it

namespace tilora::nsvg {
#include <nanosvg.h>
#include <nanosvgrast.h>
}  // namespace tilora::nsvg
