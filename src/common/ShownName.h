#pragma once

#include <string>
#include <string_view>

namespace tilora {

// A name or path as the text reports show it: control characters (C0, DEL,
// and C1 written as UTF-8) become \n, \t, \r or \xNN of the code point, and
// the bidirectional controls U+202A-U+202E and U+2066-U+2069 become \uNNNN,
// so that no name can split a report line, reorder a terminal's text or send
// it an escape sequence. Every other byte stays as it is, backslashes and
// bytes that are not UTF-8 too: a name with none of these shows unchanged.
std::string ShownName(std::string_view name);

}  // namespace tilora
