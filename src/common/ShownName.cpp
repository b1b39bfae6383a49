/*
 * Makes a name fit to display by replacing control characters and bidirectional controls with
 * visible escapes, so they cannot move the cursor or reorder the text around them. ShownName walks
 * the bytes once, tests for the special sequences at each position and copies all other bytes
 * unchanged, including malformed UTF-8.
 */
#include "common/ShownName.h"

namespace tilora {

namespace {

const char kHexDigits[] = "0123456789abcdef";

// Writes exactly the given number of digits, highest first, keeping leading zeros: 7 with two
// digits gives "07".
void AppendHex(std::string& out, unsigned value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kHexDigits[(value >> shift) & 15];
    }
}

void AppendControl(std::string& out, unsigned char c) {
    switch (c) {
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    default: break;
    }
    out += "\\x";
    AppendHex(out, c, 2);
}

// The code point of the bidirectional control that starts at text[at] (three
// bytes of UTF-8), or 0.
unsigned BidiControlAt(std::string_view text, size_t at) {
    if (at + 2 >= text.size() || static_cast<unsigned char>(text[at]) != 0xE2) {
        return 0;
    }
    const unsigned second = static_cast<unsigned char>(text[at + 1]);
    const unsigned third = static_cast<unsigned char>(text[at + 2]);
    if ((second == 0x80 && third >= 0xAA && third <= 0xAE) || (second == 0x81 && third >= 0xA6 && third <= 0xA9)) {
        // Rebuilds the code point from the low six bits of each byte: E2 81 A6 gives 0x2000 + 0x40
        // + 0x26 = 0x2066.
        return 0x2000 + ((second & 0x3F) << 6) + (third & 0x3F);
    }
    return 0;
}

}  // namespace

std::string ShownName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t at = 0; at < name.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(name[at]);
        if (c < 0x20 || c == 0x7F) {
            AppendControl(out, c);
        } else if (c == 0xC2 && at + 1 < name.size() && static_cast<unsigned char>(name[at + 1]) >= 0x80 &&
                   static_cast<unsigned char>(name[at + 1]) <= 0x9F) {
            // U+0080-U+009F: C1 controls, ESC [ in one character on some terminals.
            AppendControl(out, static_cast<unsigned char>(name[++at]));
        } else if (const unsigned bidi = BidiControlAt(name, at); bidi != 0) {
            out += "\\u";
            AppendHex(out, bidi, 4);
            // The loop's own step skips the third byte.
            at += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace tilora
