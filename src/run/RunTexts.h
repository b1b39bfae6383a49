#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "run/RunView.h"
#include "sheet/IconReason.h"

namespace tilora {

// Every text a run shows, the dialog and tilora-cli alike; RunTexts.cpp holds
// them all, in this order. Users and scripts read them byte for byte,
// spelling and padding included.
namespace RunText {

// ---- Refusals, in the order the run tests for them --------------------------
// Each ends the run with a message before any file is touched.
extern const char kIconSizeNotMultiple[];
extern const char kIconGapNotMultiple[];
extern const char kIconsPerRowTooSmall[];
extern const char kIconSizeTooLarge[];
extern const char kIconGapTooLarge[];
extern const char kNoBitmapPath[];
extern const char kNoFolder[];
// After the scan: an output that would overwrite a file the run reads, or
// another output written before it. output names it ("The bitmap file", "The
// settings file", or the front end's own); the one overwritten is named the
// same way, its first letter lower-cased, with its path.
extern const char kTheBitmapFile[];
extern const char kTheSettingsFile[];
std::string WouldOverwriteIconFile(const std::string& output, const std::string& iconPath);
std::string WouldOverwriteOutput(const std::string& output, const std::string& overwritten,
                                 const std::string& overwrittenPath);
// Two sheets of a run of several sizes that are one file.
std::string SheetWouldOverwriteSheet(int size, int overwrittenSize, const std::string& overwrittenPath);
// Before the scan: a map beside the sheets (tilora-cli's --rc, --css) that
// these values cannot make.
std::string ToolbarNeedsHeader();
std::string ToolbarNeedsNoGap(int gap);
std::string ToolbarNeedsBmp(const std::vector<std::string>& bmpFormats, const std::string& format);
std::string CssBaseNotMade(int base, const std::vector<int32_t>& sizes);

// ---- The maps beside the sheets (run/MapWriters.h) -------------------------
// How messages name them.
extern const char kTheHeaderFile[];
extern const char kTheResourceScript[];
extern const char kTheCssFile[];
extern const char kTheAtlasFile[];
// Why the resource script was not made of the sheets the run made.
std::string ToolbarNeedsOneRow(int cells, int rows);
std::string ToolbarTooManyButtons(int most, int cells);

// ---- Other messages --------------------------------------------------------
extern const char kNoIconFile[];
extern const char kOutOfMemory[];
// The caption of the dialog's message box.
extern const char kMessageCaption[];

// ---- The two report lists --------------------------------------------------
// File names are padded to this column, under the first part of the headers.
inline constexpr std::size_t kListNameColumn = 35;
// The header over a list: its title padded to the name column, then what the
// pairs of the lines hold.
std::string ListHeader(RunList list);
// One "(width,bits) " pair of a list line.
std::string ListPair(int width, int bitCount);
// An SVG file's pair: "(svg) ".
extern const char kSvgPair[];
// The failed list's line between the survey's failures and the sheet pass's.
extern const char kPassSeparator[];

// ---- Why an icon failed ----------------------------------------------------
// The reason in words ("no 32-pixel image at 4 or 8 bits"), as it is true
// for a run that takes images as modes say; empty for Usable. The words are
// kept with the reason's code in the reasons' table.
std::string Reason(IconReason reason, int iconSize, const ImageModes& modes);
// How a list line gives it with --explain: " -- " and the text, behind the pairs.
std::string ExplainedReason(const std::string& reasonText);

// ---- The summary box -------------------------------------------------------
struct SummaryFigures {
    int columns;  // icons per row, as laid out
    int width;    // pixels
    int rows;
    int height;   // pixels
    int found;    // icon files (or files of the run's sources) catalogued
    bool iconsOnly;  // the run read icon files alone: "icon files", else "files"
    int checked;  // usable in the survey
    int added;    // pasted
    uint32_t elapsedMs;
};
// The four lines of a finished sheet pass, without a closing line feed.
std::string Summary(const SummaryFigures& figures);

// The texts that end a run in the summary box instead of a sheet.
std::string NoUsableFile(int foundCount);
std::string SheetTooLarge(int usableCount);
std::string NoMemoryForSheet(int usableCount);
// Appended behind the summary when the file could not be written in full.
extern const char kCannotCreateBitmap[];

}  // namespace RunText

}  // namespace tilora
