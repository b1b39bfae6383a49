#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tilora {

// The one reading of UTF-8 that every part shares (lower-casing on Windows,
// the JSON report, the index header's names): the shortest form only, no
// surrogates, nothing past U+10FFFF.

// The length of the valid UTF-8 sequence at text[at] and, when point is
// given, its code point; 0 when the bytes there start none.
size_t Utf8SequenceAt(std::string_view text, size_t at, uint32_t* point = nullptr);

// Whether the whole text is valid UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace tilora
