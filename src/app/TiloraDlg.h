#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "HelpBook.h"
#include "RunProgress.h"
#include "SheetPreview.h"
#include "catalogue/IconFileList.h"
#include "common/Platform.h"
#include "run/RunView.h"
#include "settings/SettingsPlace.h"

class CColourButton;
class CFramedLabel;
class CValueCheckBox;
class wxChoice;
class wxGauge;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

// The main dialog: every input and output of the tool. It loads the stored
// settings when it starts, runs the conversion with itself as the run's view,
// and opens the folder and file choosers, the About box and the help book.
// The help book lies in the base folder, the program's own folder unless a
// test points it elsewhere; the settings file is chosen from the environment
// when the dialog starts (beside the program when it can be written there).
class CTiloraDlg : public wxDialog, public tilora::CRunView {
public:
    explicit CTiloraDlg(const tilora::SettingsEnvironment& environment);
    // Settings beside baseFolder only, as a test wants them.
    explicit CTiloraDlg(std::string baseFolder = tilora::ExecutableFolder());
    ~CTiloraDlg() override;

    // What the conversion run fills (CRunView).
    void ResetList(tilora::RunList list) override;
    void AddLine(tilora::RunList list, const std::string& line) override;
    void SetSummary(const std::string& text) override;
    std::string GetSummary() override;
    // The text of a field's control (a format's name, a colour's RRGGBB, the
    // sources' names), and the state of a check box: 0 clear, other values ticked.
    std::string GetText(tilora::RunField field);
    int GetCheck(tilora::RunField field);
    // What GetText or GetCheck would give back: a check as a number's text.
    void SetField(tilora::RunField field, const std::string& text);
    // The run's values, each from its row's control (SettingTable).
    tilora::RunValues ControlValues();
    void Tell(const std::string& message) override;
    void Progress(tilora::RunStage stage, int done, int total) override;
    void IconPlaced(const std::string& path, int cell) override;
    void FileDone(const tilora::FileOutcome& outcome) override;
    void FolderSkipped(const tilora::SkippedFolder& folder) override;

    // Shows a folder as the icon folder, as the folder chooser would: a
    // file stands for its folder, relative paths are made absolute. False,
    // and nothing changes, when the path names nothing on disk.
    bool SetIconFolder(const wxString& path);

    // The sheet preview of the last written sheet, while it is open.
    CSheetPreview* Preview() const { return m_preview.get(); }
    // The size and zoom the next preview opens with.
    PreviewMemory& PreviewRemembered() { return m_previewMemory; }
    // The gauge over the summary box that shows a long run's progress.
    wxGauge* ProgressGauge() const { return m_gauge; }

    // Test seams: the clock the progress is timed by, and a call each time
    // the gauge has moved and the dialog has repainted.
    void SetProgressClock(CRunProgress::Clock clock) { m_progress = CRunProgress(std::move(clock)); }
    void OnProgressShown(std::function<void(int value)> shown) { m_progressShown = std::move(shown); }

    const std::string& BaseFolder() const { return m_baseFolder; }
    const tilora::CIconFileList& Catalogue() const { return m_catalogue; }

private:
    void CreateControls();
    void LoadSettings(const tilora::SettingsEnvironment& environment);
    void BindEvents();

    void OnCreateBitmap(wxCommandEvent& event);
    void OnOpenFolder(wxCommandEvent& event);
    void OnOpenFile(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnShowHelp(wxCommandEvent& event);
    // The background colour is a bmp24 sheet's only: enabled with it.
    void OnSheetFormat(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    bool FocusIsPushButton() const;
    void ShowPreview(const std::string& sheetPath, int cellSize);
    void PlaceGauge();
    void NoteSkippedFolders();

    wxListBox* ListOf(tilora::RunList list) const;
    // Whether a source whose box is checked takes the SVG colour.
    bool SourcesTakeColour() const;
    // The control that shows a run field.
    static int ControlOf(tilora::RunField field);

    CValueCheckBox* m_subFolders = nullptr;
    CValueCheckBox* m_reportAdded = nullptr;
    CValueCheckBox* m_reportFailed = nullptr;
    CValueCheckBox* m_anyDepth = nullptr;
    CValueCheckBox* m_scaleDown = nullptr;
    wxChoice* m_sheetFormat = nullptr;
    CColourButton* m_background = nullptr;
    std::vector<CValueCheckBox*> m_sourceFiles;  // by the source's index; none for icon files
    CColourButton* m_svgColour = nullptr;  // enabled while a source checked takes it
    wxStaticText* m_addedHeader = nullptr;
    wxListBox* m_addedList = nullptr;
    wxStaticText* m_failedHeader = nullptr;
    wxListBox* m_failedList = nullptr;
    wxTextCtrl* m_bitmapFile = nullptr;
    wxTextCtrl* m_iconsPerRow = nullptr;
    wxTextCtrl* m_iconGap = nullptr;
    wxTextCtrl* m_iconSize = nullptr;
    CFramedLabel* m_folder = nullptr;
    wxTextCtrl* m_summary = nullptr;
    tilora::CIconFileList m_catalogue;
    std::string m_baseFolder;
    std::optional<tilora::SettingsPlace> m_settingsPlace;  // where the runs keep their values, chosen at start
    CHelpBook m_help;
    wxGauge* m_gauge = nullptr;
    CRunProgress m_progress;
    std::function<void(int)> m_progressShown;
    bool m_running = false;
    std::vector<PreviewCell> m_cells;      // of the run in progress, by cell
    int m_skippedFolders = 0;              // of the run in progress
    wxWeakRef<CSheetPreview> m_preview;
    PreviewMemory m_previewMemory;  // for as long as the program runs
};
