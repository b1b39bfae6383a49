#pragma once

#include <cstdint>
#include <string>

// Every text the dialog program shows of its own; AppTexts.cpp holds them
// all, in this order. What a run says (its messages, the list headers, the
// summary, the message box's caption) is in run/RunTexts.h, shared with
// tilora-cli.
namespace AppText {

// ---- The main dialog -------------------------------------------------------
extern const char kDialogTitle[];
// Captions of its controls, as TiloraDlgLayout.cpp places them.
extern const char kIconDirectoryLabel[];
extern const char kSubFoldersCheck[];
extern const char kOpenFolderButton[];
extern const char kBitmapFileLabel[];
extern const char kOpenFileButton[];
extern const char kBitmapInfoGroup[];
extern const char kIconSizeLabel[];
extern const char kIconGapLabel[];
extern const char kIconsPerRowLabel[];
extern const char kCreateBitmapButton[];
extern const char kAboutButton[];
extern const char kHelpButton[];
// The check box over each list: report its lines.
extern const char kReportCheck[];
// The image modes' check boxes below the lists.
extern const char kAnyDepthCheck[];
extern const char kScaleDownCheck[];
extern const char kSheetFormatLabel[];
// The colour button of a 24-bit sheet's background, and its tip.
extern const char kBackgroundButton[];
extern const char kBackgroundTip[];
extern const char kSvgColourLabel[];
extern const char kSvgColourTip[];
// The line the summary box gains when the run could not search some
// sub-folders: "folders skipped      2 (could not be searched)".
std::string FoldersSkipped(int count);

// ---- The choosers ----------------------------------------------------------
extern const char kFolderChooserTitle[];
extern const char kBitmapChooserTitle[];
// The bitmap chooser's file types, in wx's "label|pattern|..." form: the
// default format's file, then any file.
std::string BitmapFileTypes();

// ---- The About box ---------------------------------------------------------
extern const char kAboutTitle[];
// The box's eleven lines, each ended by a line feed.
extern const char kAboutText[];
// Who makes Tilora: the link's text and where it leads.
extern const char kMakerName[];
extern const char kMakerWebAddress[];

// ---- The sheet preview -----------------------------------------------------
// Its title before any sheet, with a sheet ("Sheet preview - <file name>"),
// and marked when the last run wrote nothing.
extern const char kPreviewTitle[];
std::string PreviewTitle(const std::string& fileName, bool old);
// The status line: the zoom (and, for a sheet with transparency, what shows
// through it: "Zoom 2x  background: checkerboard"), and the cell under the
// pointer with the file pasted there, or "empty". Cells, columns, rows and
// images are counted from 0, as the JSON report and the index header count
// them: "cell 5 (column 1, row 2)".
std::string PreviewZoom(int zoom);
std::string PreviewZoomOver(int zoom, int ground);
// The names of the grounds, in the order of CPreviewCanvas::Ground.
extern const char* const kPreviewGrounds[3];
std::string PreviewCell(int index, int column, int row);
extern const char kPreviewEmptyCell[];
// The image of the file that was pasted, by its index in the file's
// directory (the JSON report's "chosen"): "image 2: 32x32, 8 bits", with
// ", PNG" for a PNG image.
std::string PreviewImage(int index, int width, int64_t height, int bits, bool png);

// ---- The command line ------------------------------------------------------
extern const char kUsage[];
// --help: the usage line, then what the program is and where to read more.
std::string CommandLineHelp();
// --version: "tilora 1.0".
std::string CommandLineVersion();
std::string NoSuchFolder(const std::string& given);

// ---- Diagnostics on stderr ------------------------------------------------
// The settings file named by TILORA_SETTINGS could be neither opened nor made;
// cause, when not empty, says why the file that is there cannot be used.
std::string GivenSettingsUnavailable(const std::string& file, const std::string& cause);

}  // namespace AppText
