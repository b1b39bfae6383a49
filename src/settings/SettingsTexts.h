#pragma once

#include <string>

#include "common/WholeFile.h"

namespace tilora {

// The settings layer's texts for users.
namespace SettingsText {

// Why a settings file that is there cannot be used ("Is a directory",
// "Permission denied", "Is a FIFO, not a file"); empty when nothing is at
// the path, where the front ends' words say enough.
std::string Cause(const FileFault& fault);

}  // namespace SettingsText

}  // namespace tilora
