/*
 * Turns a finished map run into a Windows toolbar: the id definitions for a C header and the
 * resource script that uses them. ToolbarIdsFor settles the names once, and both texts are built
 * from such a set, so the script can refer to ids by name and leave their numbers to the header it
 * includes. That holds only while both sides start from the same constants, prefix and sizes in
 * the same order. Position ties everything together: resource i belongs to sheet i, and command i
 * to cell i.
 */
#include "run/ToolbarScript.h"

#include <set>

#include "common/Utf8.h"
#include "run/IndexHeader.h"
#include "run/MapPaths.h"
#include "run/UniqueNames.h"

namespace tilora {

namespace {

// Tries the bare name first, then _2, _3 and so on: with ID_SAVE and ID_SAVE_2 taken, it gives
// ID_SAVE_3.
std::string Untaken(const std::string& name, std::set<std::string>& taken) {
    std::string unique = name;
    for (int n = 2; taken.count(unique) != 0; ++n) {
        unique = name + "_" + std::to_string(n);
    }
    // Recording the result makes later calls with the same set avoid it too.
    taken.insert(unique);
    return unique;
}

// A path or text as a resource script's string: a quote doubled, a backslash too.
std::string Quoted(const std::string& path) {
    // The outer quotes are added here, so callers pass bare text: a"b\c comes out as "a""b\\c".
    std::string text = "\"";
    for (const char c : path) {
        text += c == '"' ? "\"\"" : c == '\\' ? "\\\\" : std::string(1, c);
    }
    return text + "\"";
}

}  // namespace

// The order of the calls decides who keeps the plain name, so changing it can rename ids that
// users' code refers to. The constants are taken first and never altered; with prefix ICON_, a
// constant ICON_TOOLBAR_BUTTONS pushes the array's name to ICON_TOOLBAR_BUTTONS_2.
ToolbarIds ToolbarIdsFor(const std::vector<std::string>& constants, const std::string& prefix,
                         const std::vector<int32_t>& sizes) {
    std::set<std::string> taken(constants.begin(), constants.end());
    taken.insert(prefix + "COUNT");
    ToolbarIds ids;
    for (const int32_t size : sizes) {
        const std::string name = "IDR_" + prefix + "TOOLBAR";
        // The size is added only when there are several, as in IDR_ICON_TOOLBAR_32; a size listed
        // twice would get IDR_ICON_TOOLBAR_32_2.
        ids.resources.push_back(Untaken(sizes.size() > 1 ? name + "_" + std::to_string(size) : name, taken));
    }
    for (const std::string& constant : constants) {
        ids.commands.push_back(Untaken("ID_" + constant, taken));
    }
    ids.buttons = Untaken(prefix + "TOOLBAR_BUTTONS", taken);
    ids.buttonCount = Untaken(prefix + "TOOLBAR_BUTTON_COUNT", taken);
    return ids;
}

std::string ToolbarDefines(const ToolbarIds& ids) {
    std::string text = "// The toolbar of the resource script: its bitmap and toolbar resources, one id per size,\n"
                       "// and its buttons' command ids in cell order (counted apart from the resource ids).\n";
    for (size_t i = 0; i < ids.resources.size(); ++i) {
        text += "#define " + ids.resources[i] + " " + std::to_string(kFirstToolbarId + static_cast<int>(i)) + "\n";
    }
    // Starts again from kFirstToolbarId, so the first command has the same number as the first
    // resource.
    for (size_t i = 0; i < ids.commands.size(); ++i) {
        text += "#define " + ids.commands[i] + " " + std::to_string(kFirstToolbarId + static_cast<int>(i)) + "\n";
    }
    // Resource compilers define RC_INVOKED and cannot parse a C array, so they see only the
    // defines above this.
    text += "\n#ifndef RC_INVOKED\n"
            "// The buttons' command ids in button order, as TB_ADDBUTTONS takes them.\n"
            "#define " + ids.buttonCount + " " + std::to_string(ids.commands.size()) + "\n";
    // C has no array of no elements. GCC warns of a static const array a C
    // file leaves unused, and -Werror would refuse every file that includes
    // the header without using it.
    if (!ids.commands.empty()) {
        text += "#ifdef __GNUC__\n__attribute__((unused))\n#endif\n"
                "static const int " + ids.buttons + "[" + ids.buttonCount + "] = {\n";
        for (const std::string& command : ids.commands) {
            text += "    " + command + ",\n";
        }
        text += "};\n";
    }
    return text + "#endif\n";
}

// Makes a readable label from the file's name: "save-as__file" gives "Save as file". Runs of
// separators and control characters shrink to one space and leading ones vanish, so no line break
// reaches the script's string.
std::string ToolbarTooltip(const std::string& relativePath) {
    std::string folders;
    std::string stem;
    SplitCellPath(relativePath, folders, stem);
    std::string text;
    for (size_t i = 0; i < stem.size();) {
        const unsigned char c = static_cast<unsigned char>(stem[i]);
        uint32_t point = 0;
        const size_t length = c < 0x80 ? 1 : Utf8SequenceAt(stem, i, &point);
        const bool blank = c == '-' || c == '_' || c == ' ' || c < 0x20 || c == 0x7F;
        if (blank) {
            if (!text.empty() && text.back() != ' ') {
                text += ' ';
            }
        } else if (length == 0) {
            // A byte that starts no valid sequence becomes U+FFFD, and the loop moves on by that
            // one byte, which keeps the result valid UTF-8.
            text += "\xEF\xBF\xBD";
        } else {
            text += stem.substr(i, length);
        }
        i += length == 0 ? 1 : length;
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    if (text.empty()) {
        return "Icon";
    }
    // Only ASCII letters are raised; the first byte of a longer sequence is outside this range and
    // stays whole.
    if (text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

std::string ToolbarScriptText(const MapRun& run, const MapOptions& options, const std::string& rcPath) {
    std::vector<HeaderCell> cells;
    for (const MapCell& cell : run.cells) {
        cells.push_back({cell.index, cell.relativePath});
    }
    const std::vector<std::string> constants = HeaderNames(cells, options.headerPrefix);
    std::vector<int32_t> sizes;
    for (const MapSheet& sheet : run.sheets) {
        sizes.push_back(sheet.iconSize);
    }
    const ToolbarIds ids = ToolbarIdsFor(constants, options.headerPrefix, sizes);
    // Paths are UTF-8, and a resource compiler reads the script's strings in its code page.
    // GNU windres lays a TOOLBAR statement out in a form of its own (no
    // version, 32-bit fields) that LoadToolBar refuses; under it (__GNUC__,
    // its preprocessor's) the same resource is given in the standard layout
    // as raw data of type RT_TOOLBAR.
    std::string text = "// A toolbar made by tilora-cli: each size's strip and a toolbar of its buttons, one per icon in\n"
                       "// cell order, with the command ids of the index header. For GNU windres, whose TOOLBAR\n"
                       "// statement is not laid out as LoadToolBar reads it, the toolbar is RT_TOOLBAR (241) data:\n"
                       "// version 1, the button size, the count, the command ids.\n"
                       "#pragma code_page(65001)\n"
                       "#include " + Quoted(PathFromMapTo(rcPath, run.values.headerFile)) + "\n";
    for (size_t i = 0; i < run.sheets.size(); ++i) {
        const MapSheet& sheet = run.sheets[i];
        const std::string size = std::to_string(sheet.iconSize);
        const std::string& id = ids.resources[i];
        // The bitmap and the toolbar share one id, which resources of different types may do. For
        // a 32-pixel sheet with three commands the data begins 1, 32, 32, 3.
        text += "\n" + id + " BITMAP " + Quoted(PathFromMapTo(rcPath, sheet.file)) + "\n#ifdef __GNUC__\n" + id +
                " 241\nBEGIN\n    1, " + size + ", " + size + ", " + std::to_string(ids.commands.size());
        for (const std::string& command : ids.commands) {
            text += ",\n    " + command;
        }
        text += "\nEND\n#else\n" + id + " TOOLBAR " + size + ", " + size + "\nBEGIN\n";
        for (const std::string& command : ids.commands) {
            text += "    BUTTON " + command + "\n";
        }
        text += "END\n#endif\n";
    }
    // A resource compiler refuses a string table with no strings.
    if (ids.commands.empty()) {
        return text;
    }
    text += "\n// Each button's tooltip, under its command id.\nSTRINGTABLE\nBEGIN\n";
    for (size_t i = 0; i < ids.commands.size(); ++i) {
        // Pairs by position in run.cells, not by the cell's index field, so the constants must
        // stay one per cell in the same order.
        text += "    " + ids.commands[i] + ", " + Quoted(ToolbarTooltip(run.cells[i].relativePath)) + "\n";
    }
    return text + "END\n";
}

}  // namespace tilora
