#pragma once

#include <cstdint>
#include <string>

#include "support/IcoBuilder.h"

// Little-endian fields and a failing reason, shared by the tests' own readers
// of written files.
namespace tilora::byte_reading {

inline uint32_t U32(const Bytes& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

inline uint16_t U16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

inline bool Fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

}  // namespace tilora::byte_reading
