/*
 * Turns the decimal number at the start of a text into a 32-bit integer in one forward pass; a
 * null pointer gives 0.
 */
#include "common/ParseInt.h"

namespace tilora {

int32_t ParseInt(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    uint32_t value = 0;  // unsigned so that overflow wraps instead of being undefined
    while (*p >= '0' && *p <= '9') {
        value = value * 10u + static_cast<uint32_t>(*p - '0');
        ++p;
    }
    // Negating while still unsigned keeps the lowest value intact: for "-2147483648", 0u -
    // 0x80000000 is 0x80000000 again.
    if (negative) {
        value = 0u - value;
    }
    return static_cast<int32_t>(value);
}

}  // namespace tilora
