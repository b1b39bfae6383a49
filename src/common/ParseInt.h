#pragma once

#include <cstdint>

namespace tilora {

// Reads a decimal integer the way C's atoi does on the platforms we follow:
// leading white space, one optional sign, digits up to the first other
// character; no digits give 0, and overflowing digits wrap modulo 2^32.
int32_t ParseInt(const char* text);

}  // namespace tilora
