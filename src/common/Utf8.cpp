/*
 * Decodes one UTF-8 sequence at a time: the lead byte picks a row of a table, which gives the
 * length and the smallest code point allowed. Validating a text means stepping through it by those
 * lengths until one is 0.
 */
#include "common/Utf8.h"

namespace tilora {

size_t Utf8SequenceAt(std::string_view text, size_t at, uint32_t* point) {
    struct Lead {
        unsigned char mask, bits;
        size_t length;
        uint32_t least;  // the smallest code point of this length: a longer form of a smaller one is no UTF-8
    };
    static constexpr Lead kLeads[] = {{0x80, 0x00, 1, 0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800},
                                      {0xF8, 0xF0, 4, 0x10000}};
    if (at >= text.size()) {
        return 0;
    }
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
    for (const Lead& lead : kLeads) {
        if ((byte(0) & lead.mask) != lead.bits) {
            continue;
        }
        if (text.size() - at < lead.length) {
            return 0;
        }
        // For E2 82 AC the third row matches and leaves 2 from the lead byte; six bits from each
        // further byte make 0x82, then 0x20AC.
        uint32_t code = byte(0) & static_cast<unsigned char>(~lead.mask);
        for (size_t k = 1; k < lead.length; ++k) {
            if ((byte(k) & 0xC0) != 0x80) {
                return 0;
            }
            code = code << 6 | (byte(k) & 0x3F);
        }
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (code < lead.least || code > 0x10FFFF || surrogate) {
            return 0;
        }
        if (point != nullptr) {
            *point = code;
        }
        return lead.length;
    }
    // A lead byte of 80 to BF or F8 to FF matches no row.
    return 0;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceAt(text, at);
        if (length == 0) {
            // Stopping here also keeps the loop from standing still on a length of 0.
            return false;
        }
        at += length;
    }
    return true;
}

}  // namespace tilora
