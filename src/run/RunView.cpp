/*
 * Maps a report list to a constant string the caller must not free; any value but Added gives
 * "Failed".
 */
#include "run/RunView.h"

namespace tilora {

const char* ListName(RunList list) { return list == RunList::Added ? "Added" : "Failed"; }

}  // namespace tilora
