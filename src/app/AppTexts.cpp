/*
 * Holds the dialog program's wording: fixed captions are character arrays, and functions build the
 * lines that depend on a count, a name or a state. Each function returns a new string and stores
 * nothing, so calls can come in any order. The arrays need no run-time initialisation, so they can
 * be read even while other globals are being constructed. Including the header matters for
 * linkage: a const at namespace scope is internal to its file unless an extern declaration comes
 * first.
 */
#include "AppTexts.h"

#include "sheet/SheetFormat.h"

namespace AppText {

// ---- The main dialog -------------------------------------------------------
const char kDialogTitle[] = "Tilora";
const char kIconDirectoryLabel[] = "Icon directory";
const char kSubFoldersCheck[] = "Incl. sub-folder";
const char kOpenFolderButton[] = "Open folder";
const char kBitmapFileLabel[] = "Bitmap file";
const char kOpenFileButton[] = "Open file";
const char kBitmapInfoGroup[] = "Bitmap info";
const char kIconSizeLabel[] = "Icon size";
const char kIconGapLabel[] = "Icon gap";
const char kIconsPerRowLabel[] = "Icons / per row";
const char kCreateBitmapButton[] = "Create bitmap";
const char kAboutButton[] = "About";
const char kHelpButton[] = "Help";
const char kReportCheck[] = "add info";
const char kAnyDepthCheck[] = "Any colour depth";
const char kScaleDownCheck[] = "Scale down larger images";
const char kSheetFormatLabel[] = "Sheet format";
const char kBackgroundButton[] = "Background";
const char kBackgroundTip[] = "Background colour of a 24-bit BMP sheet";
const char kSvgColourLabel[] = "SVG colour";
const char kSvgColourTip[] = "The colour of currentColor in SVG files";

std::string FoldersSkipped(int count) {
    // Lined up with the run's own summary lines.
    return "folders skipped      " + std::to_string(count) + " (could not be searched)";
}

// ---- The choosers ----------------------------------------------------------
const char kFolderChooserTitle[] = "Select a directory";
const char kBitmapChooserTitle[] = "Save As";
// wx reads this as label and pattern pairs, so chooserFilter has to be a complete pair without a
// closing bar; the bar that starts the second pair is added here.
std::string BitmapFileTypes() {
    return std::string(tilora::SheetFormat().Row().file->chooserFilter) + "|all file (*.*)|*.*";
}

// ---- The About box ---------------------------------------------------------
const char kAboutTitle[] = "About";
// The version is literal text here, while CommandLineVersion takes TILORA_VERSION, so a new
// version touches both.
const char kAboutText[] =
    "Tilora\n"
    "\n"
    "Version 1.0\n"
    "\n"
    "Tampere, Finland\n"
    "December 2026\n"
    "\n"
    "All rights reserved.\n"
    "\n"
    "Free to use under the conditions of its licence;\n"
    "see the Quorvel software web site for them.\n";
const char kMakerName[] = "Quorvel software";
// A reserved example domain: the link can never lead to somebody else's site.
const char kMakerWebAddress[] = "https://www.quorvel.example/tilora/";

// ---- The sheet preview -----------------------------------------------------
const char kPreviewTitle[] = "Sheet preview";
// The mark goes after the name: "a.bmp" with old set gives "Sheet preview - a.bmp (old)".
std::string PreviewTitle(const std::string& fileName, bool old) {
    return std::string(kPreviewTitle) + " - " + fileName + (old ? " (old)" : "");
}
std::string PreviewZoom(int zoom) { return "Zoom " + std::to_string(zoom) + "x"; }
// ground indexes kPreviewGrounds without a check, so it must be 0, 1 or 2.
std::string PreviewZoomOver(int zoom, int ground) {
    return PreviewZoom(zoom) + "  background: " + kPreviewGrounds[ground];
}
// The order is a contract with the callers' ground numbers: moving a name changes what the status
// line says about the same ground.
const char* const kPreviewGrounds[3] = {"checkerboard", "dark", "light"};
std::string PreviewCell(int index, int column, int row) {
    return "cell " + std::to_string(index) + " (column " + std::to_string(column) + ", row " + std::to_string(row) +
           ")";
}
const char kPreviewEmptyCell[] = "empty";
// The PNG mark is left out for BMP images: index 0, 16 by 16 at 4 bits gives "image 0: 16x16, 4
// bits".
std::string PreviewImage(int index, int width, int64_t height, int bits, bool png) {
    return "image " + std::to_string(index) + ": " + std::to_string(width) + "x" + std::to_string(height) + ", " +
           std::to_string(bits) + " bits" + (png ? ", PNG" : "");
}

// ---- The command line ------------------------------------------------------
const char kUsage[] = "usage: tilora [FOLDER]\n";
// kUsage becomes a std::string first because two character arrays cannot be added; the adjacent
// literals below are already one literal by then.
std::string CommandLineHelp() {
    return std::string(kUsage) +
           "\n"
           "Opens the Tilora dialog, which makes an icon sheet or toolbar strip of a folder\n"
           "of Windows icons (.ico): a 16-colour BMP (the default), a 24-bit BMP on a\n"
           "colour, a 32-bit BMP with alpha or a PNG with alpha. FOLDER, when given, is the\n"
           "icon folder to start with; a file stands for its folder.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "The settings file is chosen as tilora(1) tells; TILORA_SETTINGS=FILE names it.\n"
           "tilora-cli does the same run from the command line; see tilora-cli(1).\n";
}
// The pieces are joined at compile time, so TILORA_VERSION must be a macro that expands to a
// string literal.
std::string CommandLineVersion() { return "tilora " TILORA_VERSION "\n"; }
std::string NoSuchFolder(const std::string& given) { return "tilora: " + given + ": no such file or folder\n"; }

// ---- Diagnostics on stderr ------------------------------------------------
std::string GivenSettingsUnavailable(const std::string& file, const std::string& cause) {
    // With an empty cause the line ends after "(TILORA_SETTINGS)", leaving no dangling colon.
    return "tilora: cannot open or create the settings file " + file + " (TILORA_SETTINGS)" +
           (cause.empty() ? "" : ": " + cause) + "\n";
}

}  // namespace AppText
