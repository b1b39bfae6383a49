#pragma once

#include <string>

#include "run/RunValues.h"

namespace tilora {

// The checks of a run's values before it touches any file: the three layout
// values (the first refused in their order), the bitmap path, the folder,
// then the size list. Gives the message that refuses them, or the empty text
// when the run may go on; reading the size list sets values.iconSizes and,
// to the first size, values.iconSize.
std::string CheckRunInput(RunValues& values);

// Reads the size list of a run of several sizes ("16,20,24"): each size is
// read as the icon size is and checked as it is, with the same refusal. A
// size given twice counts once. Sets values.iconSizes and, to the first
// size, values.iconSize. No list leaves values as they are.
std::string ReadSizeList(RunValues& values);

// The first refusal of the three layout values, or the empty text.
std::string CheckLayoutValues(int32_t iconSize, int32_t iconGap, int32_t iconsPerRow);

}  // namespace tilora
