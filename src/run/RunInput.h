#pragma once

#include <string>

#include "run/RunValues.h"
#include "run/RunView.h"

namespace tilora {

// Reads what a run needs from its view before it touches any file: the three
// layout values (all three before any is tested), the bitmap path, the folder
// and the sub-folder switch. Gives the message that refuses them, or the
// empty text when the run may go on; values holds what was read so far.
std::string ReadRunInput(CRunView& view, RunValues& values);

// Reads the size list of a run of several sizes ("16,20,24"): each size is
// read as the icon size field is and checked as it is, with the same
// refusal. A size given twice counts once. Sets values.iconSizes and, to the
// first size, values.iconSize. No list leaves values as they are.
std::string ReadSizeList(const std::optional<std::string>& given, RunValues& values);

// The first refusal of the three layout values, or the empty text.
std::string CheckLayoutValues(int32_t iconSize, int32_t iconGap, int32_t iconsPerRow);

}  // namespace tilora
