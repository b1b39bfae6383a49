#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/MapRun.h"

namespace tilora {

// The Windows resource script of a toolbar (tilora-cli's --rc): each size's
// strip as a BITMAP resource and a TOOLBAR resource of the same id, whose
// buttons are the cells in order, each with its command id. The ids are
// defined in the index header beside the index constants (with --rc only), so
// the script includes the header, both seen from the script's folder.
//
//   #include "icons.h"
//   IDR_TILORA_ICON_TOOLBAR BITMAP "strip.bmp"
//   #ifdef __GNUC__
//   IDR_TILORA_ICON_TOOLBAR 241 BEGIN 1, 16, 16, 1, ID_TILORA_ICON_SAVE END
//   #else
//   IDR_TILORA_ICON_TOOLBAR TOOLBAR 16, 16
//   BEGIN
//       BUTTON ID_TILORA_ICON_SAVE
//   END
//   #endif
//   STRINGTABLE BEGIN ID_TILORA_ICON_SAVE, "Save" END
//
// The TOOLBAR statement is for rc.exe; GNU windres lays it out in a form of
// its own that LoadToolBar refuses, so there the same resource is RT_TOOLBAR
// data in the standard layout. The string table holds each button's tooltip
// under its command id, as a toolbar's TTN_GETDISPINFO handler loads it.
// A toolbar cuts its bitmap into squares of the button size edge to edge:
// only a one-row strip at gap 0 of a BMP sheet makes one.

// Command and resource ids are counted from here, far above the ids that
// resource editors hand out first (101, 128; 32771, 40001) and below the
// ids frameworks keep for themselves (0xE000 up): one block for a toolbar's
// resources, one per size, and one for its commands, one per cell.
inline constexpr int kFirstToolbarId = 0xC000;
inline constexpr int kToolbarIdCount = 0x2000;

// The names of a toolbar's ids: ID_ and the index constant's name for each
// command; IDR_, the prefix and TOOLBAR for the resource, with "_<size>"
// behind it when the run made several sizes; the prefix and TOOLBAR_BUTTONS
// for the array of command ids, and TOOLBAR_BUTTON_COUNT for its length. A
// name some other constant of the header already has takes "_2", "_3" and
// so on.
struct ToolbarIds {
    std::vector<std::string> resources;  // one per size, in the run's order
    std::vector<std::string> commands;   // one per constant, in cell order
    std::string buttons;
    std::string buttonCount;
};
ToolbarIds ToolbarIdsFor(const std::vector<std::string>& constants, const std::string& prefix,
                         const std::vector<int32_t>& sizes);

// The header's block for those ids: the #defines, then, hidden from resource
// compilers as the enum is, the buttons' command ids in button order as an
// array (for TB_ADDBUTTONS) and its length.
std::string ToolbarDefines(const ToolbarIds& ids);

// A button's tooltip, its file's name made readable: the name without its
// extension, '-', '_' and controls as blanks (runs kept to one, none at
// either end), the first letter upper-cased ("document-save" gives "Document
// save"); a byte that is not UTF-8 becomes U+FFFD; nothing left gives "Icon".
std::string ToolbarTooltip(const std::string& relativePath);

std::string ToolbarScriptText(const MapRun& run, const MapOptions& options, const std::string& rcPath);

}  // namespace tilora
