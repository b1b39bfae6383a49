#pragma once

#include <string>

namespace tilora {

// What a run reads from its view: the three layout values, the two paths, the
// three switches and the two image modes.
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
};

// The view's two report lists.
enum class RunList { Added, Failed };

// The two passes over the catalogue, for progress.
enum class RunStage { Survey, Sheet };

// The field's name as call logs and diagnostics show it.
const char* FieldName(RunField field);
const char* ListName(RunList list);

// What the conversion run needs of the window it reports to. The dialog
// implements it with its controls, tilora-cli with its options and the
// terminal, tests with a recording fake.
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
    // The text of a field: the layout values, the bitmap path, the folder.
    virtual std::string GetText(RunField field) = 0;
    // The state of a switch: 0 clear, other values ticked.
    virtual int GetCheck(RunField field) = 0;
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
};

}  // namespace tilora
