#pragma once

#include <cstddef>

namespace tilora {

// The settings text file: lines ended by CR LF, sections of key lines.
//
//   CR LF                        two empty lines start every section the
//   CR LF                        program adds (they also end a last line
//   {SECT_MAIN} CR LF            that had no line end); then the section line,
//   <KEY> CR LF                  the key block's opening marker,
//   [KEY_ICONSIZE]32 CR LF       one line per key: the key in brackets, then
//   ...                          its value up to the line end,
//   <LIST> CR LF                 and the marker that closes the key block.
//
// A fresh file is these 32 bytes for the section SECT_MAIN with no key. A
// "{" alone at a line end closes the search for a section. Lines are read
// up to kLongestLine characters.
namespace settings_text {

constexpr char kLineEnd[] = "\r\n";
constexpr size_t kLineEndBytes = 2;
constexpr char kSectionOpen = '{';
constexpr char kSectionClose = '}';
constexpr char kKeyOpen = '[';
constexpr char kKeyClose = ']';
constexpr char kKeyMarker[] = "<KEY>";
constexpr char kListMarker[] = "<LIST>";
constexpr size_t kLongestLine = 999;
constexpr size_t kLineBuffer = kLongestLine + 1;

}  // namespace settings_text

}  // namespace tilora
