#pragma once

#include <cstdint>
#include <string>

namespace tilora {

// Milliseconds from a monotonic clock, wrapping at 2^32 like a tick count.
uint32_t TickCount();

// The folder of the running program, without a trailing '/'; empty when the
// program's own path cannot be had.
std::string ExecutableFolder();

// The part of a path before its last '/', or empty when it has none.
std::string FolderOfPath(const std::string& path);

// Lower-cases a text by the C library's rules for the user's locale, also
// beyond A to Z; bytes that are no valid character stay as they are.
std::string LowerCase(const std::string& text);

}  // namespace tilora
