#pragma once

#include <cstdint>
#include <string>

#include "catalogue/IconFileInfo.h"
#include "catalogue/IconFileList.h"
#include "run/RunValues.h"
#include "sheet/IconReason.h"

namespace tilora {

// The dialog's controls that show a run's values, as the table of settings
// names them (the dialog maps each onto its own control).
enum class RunField {
    IconSize,
    IconGap,
    IconsPerRow,
    BitmapFile,
    Folder,
    SubFolders,
    ReportAdded,
    ReportFailed,
    AnyDepth,
    ScaleDown,
    SheetFormat,  // a text: SheetFormatName's; any other is bmp4
    Background,   // a text: RRGGBB; any other is white
    Sources,      // a text: the sources' names, "ico,svg"; any other is icon files alone
    SvgColour,    // a text: RRGGBB, an SVG document's currentColor; any other is black
};

// The view's report lists.
enum class RunList { Added, Failed };

// The passes over the catalogue, for progress.
enum class RunStage { Survey, Sheet };

// What became of one file in one pass, for views that report more than the
// lists show.
struct FileOutcome {
    RunStage stage;
    const CIconFileInfo& record;  // its path, name and the images the survey found
    IconReason reason;            // Usable: usable (survey) or pasted (sheet)
    int chosenImage;              // the entry the sheet takes, -1 when none
    int cell;                     // the cell it was pasted into (sheet order), -1 when none
    bool listed;                  // its line was just appended: the last line of its list
};

// How the sheet came out, once a run has surveyed its files.
struct SheetResult {
    int found = 0;
    int usable = 0;
    int added = 0;
    // The sheet as laid out; all 0 when none was.
    int columns = 0;
    int rows = 0;
    int width = 0;
    int height = 0;
    bool written = false;
    std::string file;    // the sheet's path: the bitmap file, or its name for this size
    int iconSize = 0;
    int cells = 0;       // cells laid out: the icons added, or with several sizes the files of any size
    std::string error;   // the summary's error text without "Error: " and line end; empty when none
    int writeError = 0;  // the system's error number when the file could not be written
    std::string writeCause;  // a library's own words on why, when it was not the system
    uint32_t elapsedMs = 0;
};

// The list's name as call logs and diagnostics show it.
const char* ListName(RunList list);

// What the conversion run needs of the window it reports to. The dialog
// implements it with its controls, tilora-cli with the terminal, tests with
// a recording fake.
class CRunView {
public:
    virtual ~CRunView() = default;

    // Empties a report list.
    virtual void ResetList(RunList list) = 0;
    // Appends a line at the end of a report list.
    virtual void AddLine(RunList list, const std::string& line) = 0;
    // Replaces and reads back the text of the summary box.
    virtual void SetSummary(const std::string& text) = 0;
    virtual std::string GetSummary() = 0;
    // A message box owned by the dialog, captioned "Message", with an OK button.
    virtual void Tell(const std::string& message) = 0;

    // How far a pass has come: done files of total, after each file. Views
    // that show progress throttle it themselves; the default shows nothing.
    virtual void Progress(RunStage stage, int done, int total) {
        (void)stage;
        (void)done;
        (void)total;
    }
    // The file at path was pasted into cell (0-based, in sheet order: left to
    // right, then top to bottom).
    virtual void IconPlaced(const std::string& path, int cell) {
        (void)path;
        (void)cell;
    }

    // Fuller reports. The run calls these in this order: RunStarted once its
    // input was accepted and the folder scanned; FolderSkipped for each
    // sub-folder the scan could not search; FileDone for every file in each
    // pass, right after the file's list line when it has one; SheetDone once
    // the sheet is written or the run ended without one. A refused run calls
    // none; a run that finds no icon file only RunStarted and FolderSkipped.
    virtual void RunStarted(const RunValues& values) { (void)values; }
    virtual void FolderSkipped(const SkippedFolder& folder) { (void)folder; }
    virtual void FileDone(const FileOutcome& outcome) { (void)outcome; }
    virtual void SheetDone(const SheetResult& result) { (void)result; }
    // A run of several sizes reports each size in turn: after both passes,
    // SizeStarted, then that size's lines, FileDone calls, summary and
    // SheetDone, as a run of that size alone would.
    virtual void SizeStarted(int iconSize) { (void)iconSize; }
};

}  // namespace tilora
