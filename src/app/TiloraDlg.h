#pragma once

#include <string>

#include <wx/dialog.h>

#include "HelpBook.h"
#include "catalogue/IconFileList.h"
#include "common/Platform.h"
#include "run/RunView.h"
#include "settings/SettingsPlace.h"

class CFramedLabel;
class CValueCheckBox;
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

    // What the conversion run reads and fills (CRunView).
    void ResetList(tilora::RunList list) override;
    void AddLine(tilora::RunList list, const std::string& line) override;
    void SetSummary(const std::string& text) override;
    std::string GetSummary() override;
    std::string GetText(tilora::RunField field) override;
    int GetCheck(tilora::RunField field) override;
    void Tell(const std::string& message) override;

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
    void OnCharHook(wxKeyEvent& event);
    void OnSummaryKey(wxKeyEvent& event);

    wxListBox* ListOf(tilora::RunList list) const;
    // The control that shows a run field.
    static int ControlOf(tilora::RunField field);

    CValueCheckBox* m_subFolders = nullptr;
    CValueCheckBox* m_reportAdded = nullptr;
    CValueCheckBox* m_reportFailed = nullptr;
    CValueCheckBox* m_anyDepth = nullptr;
    CValueCheckBox* m_scaleDown = nullptr;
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
    tilora::SettingsPlace m_settingsPlace;  // where the runs keep their values, chosen at start
    CHelpBook m_help;
};
