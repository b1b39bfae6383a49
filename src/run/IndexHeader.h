#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tilora {

// The index header (tilora-cli's --header): one C/C++ constant per cell, so
// that code names an icon of the sheets instead of counting to it.
//
//   enum TILORA_ICON_Index { TILORA_ICON_FOLDER_OPEN = 0, ..., TILORA_ICON_COUNT = N };

// One cell with an icon: its index and the file's path below the icon folder
// ("sub/open.ico"), '/' or the platform's separator between folders.
struct HeaderCell {
    int index;
    std::string relativePath;
};

// What the header says about the sheets it goes with.
struct HeaderSource {
    std::string folder;
    std::vector<int32_t> sizes;
    std::string format;
    // With the resource script's ids (tilora-cli's --rc, run/ToolbarScript.h):
    // the enum is then hidden from resource compilers (RC_INVOKED), which
    // read only the #defines.
    bool toolbar = false;
};

inline constexpr char kDefaultHeaderPrefix[] = "TILORA_ICON_";

// The constants' names, one per cell in the order given. A name is the
// prefix and the file's name without its extension, upper-cased, every
// character outside A-Z, 0-9 and '_' turned into '_' (runs of '_' kept to
// one, none at either end), a character beyond ASCII spelt as U and its code
// point in hex ("CAF_U00E9"), a byte that is not UTF-8 as X and its value.
// A name that would start with a digit starts with "ICON_". Names that
// collide, or that are reserved (the count's name, the C library's and
// Windows' common macros), take the relative folder path as well, then a
// number from 2 up.
std::vector<std::string> HeaderNames(const std::vector<HeaderCell>& cells, const std::string& prefix);

// The enum's name: the prefix and "Index". Each set of constants has a
// prefix of its own, so headers of several sets go into one translation
// unit; a constant's name is never in lower case, so none can take it.
std::string EnumName(const std::string& prefix);

// The whole header: include guard (the prefix, the header's own file name as
// a constant's, then "_H_"), a comment naming the folder, the sizes and the
// format, and the enum, cells in index order; cellCount is the count's value.
std::string IndexHeaderText(const std::vector<HeaderCell>& cells, int cellCount, const std::string& prefix,
                            const HeaderSource& source, const std::string& headerPath);

}  // namespace tilora
