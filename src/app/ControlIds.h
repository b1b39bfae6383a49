#pragma once

#include <cstddef>

// Ids of the main dialog's and the About box's controls, as the dialog's
// resource numbers them. The run knows none of them: the dialog maps the
// run's fields and lists onto these controls (CTiloraDlg::ControlOf).
namespace ControlId {
constexpr int CreateBitmap = 1001;   // button "Create bitmap"
constexpr int FailedList = 1002;     // list of files not added
constexpr int OpenFolder = 1003;     // button "Open folder"
constexpr int Summary = 1004;        // summary box
constexpr int Folder = 1005;         // label with the icon folder
constexpr int IconSize = 1006;       // edit "Icon size"
constexpr int IconsPerRow = 1007;    // edit "Icons / per row"
constexpr int IconGap = 1008;        // edit "Icon gap"
constexpr int OpenFile = 1009;       // button "Open file"
constexpr int BitmapFile = 1010;     // edit "Bitmap file"
constexpr int FailedHeader = 1011;   // header of the failed list
constexpr int AddedList = 1012;      // list of files added
constexpr int AddedHeader = 1013;    // header of the added list
constexpr int ReportAdded = 1014;    // check box "add info" over the added list
constexpr int ReportFailed = 1015;   // check box "add info" over the failed list
constexpr int SubFolders = 1016;     // check box "Incl. sub-folder"
constexpr int About = 1017;          // button "About"
constexpr int Help = 1018;           // button "Help"
constexpr int AnyDepth = 1019;       // check box "Any colour depth"
constexpr int ScaleDown = 1020;      // check box "Scale down larger images"
constexpr int FormatChoice = 1021;   // choice "Sheet format"
constexpr int BackgroundPicker = 1022;    // colour button "Background", the bmp24 background
constexpr int AboutLink = 1023;      // About box: where the link goes
constexpr int AboutText = 1024;      // About box: the About text
constexpr int SvgColourPicker = 1027;  // colour picker, SVG files' currentColor
// Check boxes, one per source beyond icon files (the table of sources after
// its default row), captioned with the row's label: the run takes those
// files too. Their ids follow the table's order from SourceFiles on, in a
// range of their own so that a new source takes no other control's id.
constexpr int SourceFiles = 1100;
constexpr int SourceBox(size_t source) { return SourceFiles - 1 + static_cast<int>(source); }
}  // namespace ControlId
