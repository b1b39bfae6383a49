/*
 * Turns sheet format names and RRGGBB colours from text into values, and colours back into text.
 * Both parsers write their output only on success, so a caller can keep its default in place.
 */
#include "sheet/ImageModes.h"

#include <cstdio>
#include <optional>

namespace tilora {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

bool ParseSheetFormat(const std::string& text, SheetFormat& format) {
    const std::optional<SheetFormat> named = SheetFormat::Named(text);
    if (named) {
        format = *named;
    }
    return named.has_value();
}

bool ParseColour(const std::string& text, uint32_t& colour) {
    if (text.size() != 6) {
        return false;
    }
    uint32_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return false;
        }
        // Each digit moves the earlier ones up four bits: "1A2B3C" gives 0x1, then 0x1A, and
        // finally 0x1A2B3C.
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    colour = value;
    return true;
}

std::string ColourText(uint32_t colour) {
    char text[8];
    // The mask drops the top byte, so six digits and the terminator fit in text.
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

}  // namespace tilora
