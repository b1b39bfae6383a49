/*
 * Turns the cells of the sheets into the text of a C/C++ header that holds an enum of their
 * indices. IndexHeaderText sorts a copy of the cells by index, has HeaderNames spell a constant
 * for each, and joins the comment, guard, enum and, for a toolbar, the resource ids into one
 * string. HeaderNames makes a plain and a folder-qualified candidate per cell and leaves the
 * choice between them to UniqueNames. The result is handed back as text; writing it is the
 * caller's work.
 */
#include "run/IndexHeader.h"

#include <algorithm>
#include <cstdio>

#include "common/Platform.h"
#include "common/ShownName.h"
#include "common/Utf8.h"
#include "run/ToolbarScript.h"
#include "run/UniqueNames.h"

namespace tilora {

namespace {

// Names code already means something by: a constant named so would break or
// be broken by a header the user includes beside this one.
const char* const kReservedNames[] = {
    "NULL",     "EOF",    "TRUE",    "FALSE",   "BUFSIZ",       "EXIT_SUCCESS", "EXIT_FAILURE", "RAND_MAX",
    "CHAR_BIT", "INT_MAX", "INT_MIN", "ERROR",  "DELETE",       "IN",           "OUT",          "OPTIONAL",
    "CONST",    "VOID",    "BOOL",    "BYTE",   "WORD",         "DWORD",        "HANDLE",       "MAX_PATH",
    "INFINITE", "ABSOLUTE", "RELATIVE", "TRANSPARENT", "OPAQUE", "NDEBUG",      "ASSERT",       "MIN",
    "MAX",
};

// Upper-case hex, padded with zeros to the given digits but never cut: with 4 digits, 0xE9 gives
// 00E9 and 0x1F600 gives 1F600.
std::string Hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

// The text as the part of an identifier: see HeaderNames.
std::string IdentifierPart(const std::string& text) {
    // Two passes: the first spells each character by itself, the second tidies the underscores
    // that leaves. "open (2)" becomes OPEN__2_, then OPEN_2_, and the trim at the end makes it
    // OPEN_2.
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out += c;
        } else if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        } else if (static_cast<uint8_t>(c) < 0x80) {
            out += '_';
        } else {
            uint32_t point = 0;
            const size_t length = Utf8SequenceAt(text, i, &point);
            // The escape brings underscores on both sides to set it off from its neighbours; the
            // squeeze below merges any that double up.
            out += length > 0 ? "_U" + Hex(point, 4) + "_" : "_X" + Hex(static_cast<uint8_t>(c), 2) + "_";
            // A length of 0 means no valid sequence starts here. That one byte is then stepped
            // over, so the loop moves on even through broken text.
            i += length > 0 ? length : 1;
            continue;
        }
        ++i;
    }
    std::string squeezed;
    for (const char c : out) {
        // Testing for an empty result as well drops underscores at the front, not just repeated
        // ones.
        if (c == '_' && (squeezed.empty() || squeezed.back() == '_')) {
            continue;
        }
        squeezed += c;
    }
    while (!squeezed.empty() && squeezed.back() == '_') {
        squeezed.pop_back();
    }
    return squeezed;
}

// A file name of symbols alone, such as "---", leaves an empty part and gets ICON, so the name has
// a first character to test. The digit test looks at the whole name: with an empty prefix "3d"
// becomes ICON_3D, while behind a prefix that starts with a letter the digit may stay.
std::string FullName(const std::string& prefix, const std::string& part) {
    std::string name = prefix + (part.empty() ? "ICON" : part);
    if (name[0] >= '0' && name[0] <= '9') {
        name = "ICON_" + name;
    }
    return name;
}

// The prefix with COUNT is the enum's own last constant, so count.ico must not take it. The table
// is compared with the whole name, prefix included, and so matters most for a short or empty
// prefix: with none, delete.ico would give DELETE.
bool IsReserved(const std::string& name, const std::string& prefix) {
    if (name == prefix + "COUNT") {
        return true;
    }
    return std::any_of(std::begin(kReservedNames), std::end(kReservedNames),
                       [&](const char* reserved) { return name == reserved; });
}

}  // namespace

std::string EnumName(const std::string& prefix) { return prefix + "Index"; }

std::vector<std::string> HeaderNames(const std::vector<HeaderCell>& cells, const std::string& prefix) {
    // Both lists run parallel to the cells: entry i of each is a candidate for cell i.
    std::vector<std::string> plain;
    std::vector<std::string> qualified;
    for (const HeaderCell& cell : cells) {
        std::string folders;
        std::string stem;
        SplitCellPath(cell.relativePath, folders, stem);
        plain.push_back(FullName(prefix, IdentifierPart(stem)));
        qualified.push_back(FullName(prefix, IdentifierPart(folders + stem)));
    }
    return UniqueNames(
        plain, qualified, [&](const std::string& name) { return IsReserved(name, prefix); }, "_");
}

std::string IndexHeaderText(const std::vector<HeaderCell>& cells, int cellCount, const std::string& prefix,
                            const HeaderSource& source, const std::string& headerPath) {
    // Sorting comes before naming because names[i] is later written with ordered[i]. The sort is
    // stable, so cells of equal index keep the caller's order.
    std::vector<HeaderCell> ordered = cells;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const HeaderCell& a, const HeaderCell& b) { return a.index < b.index; });
    const std::vector<std::string> names = HeaderNames(ordered, prefix);
    std::string folders;
    std::string stem;
    SplitCellPath(headerPath, folders, stem);
    // Constants never end in '_' and the enum's name ends in lower case, so
    // neither can be the guard, whose macro would blank them out; the prefix
    // keeps apart the guards of same-named headers of different sets.
    const std::string guard = FullName(prefix, IdentifierPart(stem)) + "_H_";
    const std::string enumName = EnumName(prefix);
    std::string sizes;
    for (const int32_t size : source.sizes) {
        sizes += (sizes.empty() ? "" : ", ") + std::to_string(size);
    }
    // The folder ends in a quote, so a backslash at its end cannot join the
    // next line to the comment.
    std::string text = "// Icon indices made by tilora-cli: one constant per cell of the sheets, in cell order.\n"
                       "// Folder: \"" + ShownName(source.folder) + "\"\n"
                       "// Sizes: " + sizes + "\n"
                       "// Format: " + source.format + "\n"
                       "#ifndef " + guard + "\n#define " + guard + "\n\n" +
                       (source.toolbar ? "#ifndef RC_INVOKED\n" : "") + "enum " + enumName + " {\n";
    for (size_t i = 0; i < ordered.size(); ++i) {
        // Each value is written out instead of left to the enum's counting, so a gap in the
        // indices does no harm: cells 0 and 2 get 0 and 2.
        text += "    " + names[i] + " = " + std::to_string(ordered[i].index) + ",\n";
    }
    // The count comes from the caller, not from the number of constants, since a cell without an
    // icon has no constant but still takes a place.
    text += "    " + prefix + "COUNT = " + std::to_string(cellCount) + "\n};\n";
    if (source.toolbar) {
        // This #endif closes RC_INVOKED ahead of the defines; placed after them, it would hide
        // them from the resource compiler too.
        text += "#endif\n\n" + ToolbarDefines(ToolbarIdsFor(names, prefix, source.sizes));
    }
    text += "\n#endif  // " + guard + "\n";
    return text;
}

}  // namespace tilora
