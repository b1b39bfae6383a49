/*
 * Builds the wording of a run's messages, report lists and summary. Texts that never vary are
 * constant arrays, while those carrying numbers, names or paths are functions that return a new
 * string. Nothing here keeps state, so the functions can be called in any order. Pieces with a
 * bounded length are formatted into a local buffer, and those that take a path or a list of values
 * are joined as strings, because their length has no limit.
 */
#include "run/RunTexts.h"

#include <cstdio>

#include "common/ShownName.h"

namespace tilora::RunText {

namespace {

// The format must hold exactly one %d and no other conversion. Text past 127 characters would be
// cut; the longest format passed here comes to about 60 with a full-length number.
std::string CountText(const char* format, int count) {
    char text[128];
    std::snprintf(text, sizeof text, format, count);
    return text;
}

}  // namespace

// ---- Refusals --------------------------------------------------------------
const char kIconSizeNotMultiple[] = "Icon size must be a multiple of 4: 16, 24, 32, 48 etc";
const char kIconGapNotMultiple[] = "Icon gap must be a multiple of 4: 0, 4, 8, 12 etc";
const char kIconsPerRowTooSmall[] = "Icons/per row must be great than 1";
const char kIconSizeTooLarge[] = "Icon size must not be greater than 1024";
const char kIconGapTooLarge[] = "Icon gap must not be greater than 1024";
const char kNoBitmapPath[] = "Please input path of bitmap file";
const char kNoFolder[] = "Please open icon folder";
const char kTheBitmapFile[] = "The bitmap file";
const char kTheSettingsFile[] = "The settings file";

std::string WouldOverwriteIconFile(const std::string& output, const std::string& iconPath) {
    return output + " would overwrite the icon file '" + ShownName(iconPath) + "'";
}

std::string WouldOverwriteOutput(const std::string& output, const std::string& overwritten,
                                 const std::string& overwrittenPath) {
    // Works on a copy, so the caller's name keeps its capital for the start of a sentence. "The
    // settings file" becomes "the settings file" in mid-sentence; a name that is empty or starts
    // with anything but A to Z stays as it is.
    std::string object = overwritten;
    if (!object.empty() && object[0] >= 'A' && object[0] <= 'Z') {
        object[0] = static_cast<char>(object[0] - 'A' + 'a');
    }
    return output + " would overwrite " + object + " '" + ShownName(overwrittenPath) + "'";
}

std::string SheetWouldOverwriteSheet(int size, int overwrittenSize, const std::string& overwrittenPath) {
    return "The " + std::to_string(size) + "-pixel bitmap file would overwrite the " +
           std::to_string(overwrittenSize) + "-pixel bitmap file '" + ShownName(overwrittenPath) + "'";
}

std::string ToolbarNeedsHeader() {
    return "The resource script (--rc) needs the index header (--header FILE): it defines the buttons' command ids";
}

std::string ToolbarNeedsNoGap(int gap) {
    return "The resource script (--rc) needs the icons edge to edge, as a toolbar cuts its strip: give --gap 0 "
           "(the gap is " + std::to_string(gap) + ")";
}

std::string ToolbarNeedsBmp(const std::vector<std::string>& bmpFormats, const std::string& format) {
    std::string list;
    for (size_t i = 0; i < bmpFormats.size(); ++i) {
        // Testing for the first item before the last keeps a lone format free of " or ". Two
        // formats read "a or b", three read "a, b or c".
        list += (i == 0 ? "" : i + 1 == bmpFormats.size() ? " or " : ", ") + bmpFormats[i];
    }
    return "The resource script (--rc) needs a BMP sheet for its BITMAP resource: give --format " + list +
           " (the format is " + format + ")";
}

std::string CssBaseNotMade(int base, const std::vector<int32_t>& sizes) {
    std::string list;
    for (const int32_t size : sizes) {
        // A number's text is never empty, so an empty list marks the first size: 16 and 24 give
        // "16, 24".
        list += (list.empty() ? "" : ", ") + std::to_string(size);
    }
    return "The CSS base size " + std::to_string(base) + " (--css-base) is not a size the run makes: " + list;
}

// ---- The maps beside the sheets --------------------------------------------
const char kTheHeaderFile[] = "The header file";
const char kTheResourceScript[] = "The resource script";
const char kTheCssFile[] = "The CSS file";
const char kTheAtlasFile[] = "The atlas file";

std::string ToolbarNeedsOneRow(int cells, int rows) {
    // The cell count appears twice because a row as wide as the whole count is the narrowest that
    // holds everything: 20 icons in 2 rows ask for --per-row 20.
    return "a toolbar takes its strip in one row, and the sheet has " + std::to_string(cells) + " icons in " +
           std::to_string(rows) + " rows: give --per-row " + std::to_string(cells) + " or more";
}

std::string ToolbarTooManyButtons(int most, int cells) {
    return "a toolbar's command ids reach " + std::to_string(most) + " buttons, and the sheet has " +
           std::to_string(cells) + " icons";
}

// ---- Other messages --------------------------------------------------------
const char kNoIconFile[] = "No icon file";
const char kOutOfMemory[] = "Out of memory.";
const char kMessageCaption[] = "Message";

// ---- The two report lists --------------------------------------------------
std::string ListHeader(RunList list) {
    // Both titles are 15 characters long, the inner spaces making up for the shorter word.
    std::string header = list == RunList::Added ? "Successive icon" : "Failed     icon";
    // Adds 20 spaces to reach column 35; a title longer than that would be cut.
    header.resize(kListNameColumn, ' ');
    return header + "(width,bits count)";
}

std::string ListPair(int width, int bitCount) {
    char pair[32];
    // The 2 is a least width, so 16 and 4 give "(16, 4) " while 256 and 32 widen to "(256,32) ".
    // The closing space parts one pair from the next.
    std::snprintf(pair, sizeof pair, "(%2d,%2d) ", width, bitCount);
    return pair;
}

const char kSvgPair[] = "(svg) ";

const char kPassSeparator[] = "  ";

// ---- Why an icon failed ----------------------------------------------------
// The texts are in the reasons' own table (sheet/IconReason.cpp), beside their codes.
std::string Reason(IconReason reason, int iconSize, const ImageModes& modes) {
    std::string text = ReasonMessage(reason, modes);
    // Only the first "%d" is replaced, and by search instead of printf, so a reason without a
    // size, or the empty one, passes through unchanged.
    if (const size_t at = text.find("%d"); at != std::string::npos) {
        text.replace(at, 2, std::to_string(iconSize));
    }
    return text;
}

std::string ExplainedReason(const std::string& reasonText) { return " -- " + reasonText; }

// ---- The summary box -------------------------------------------------------
std::string Summary(const SummaryFigures& f) {
    char text[512];
    // The arguments must keep the order of the conversions. The labels fill 21 columns, so the
    // figures of all four lines start together. Failed is found less added, which also counts
    // files the survey turned down: 10 found, 8 checked and 7 added give failed=3.
    std::snprintf(text, sizeof text,
                  "bitmap x:            icon count =%-4d, width =%-4d (pixels)\n"
                  "bitmap y:            icon count =%-4d, height=%-4d (pixels)\n"
                  "%-21sfound=%d, checked=%d, added=%d, failed=%d\n"
                  "Time                 %d (ms)",
                  f.columns, f.width, f.rows, f.height, f.iconsOnly ? "icon files" : "files", f.found, f.checked,
                  f.added, f.found - f.added, static_cast<int>(f.elapsedMs));
    return text;
}

std::string NoUsableFile(int foundCount) {
    return CountText("Error: no available icon file (file count=%d)\n", foundCount);
}

std::string SheetTooLarge(int usableCount) {
    return CountText("Error: bitmap too large (icon count=%d)\n", usableCount);
}

std::string NoMemoryForSheet(int usableCount) {
    return CountText("Error: not enough memory for bitmap (icon count=%d)\n", usableCount);
}

// The summary ends without a line feed and this text does not start with one, so the code joining
// them has to supply the break.
const char kCannotCreateBitmap[] = "Error: can not create bitmap file\n";

}  // namespace tilora::RunText
