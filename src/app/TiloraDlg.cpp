#include "TiloraDlg.h"

#include <cstdio>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "AboutDlg.h"
#include "AppIcon.h"
#include "AppPlatform.h"
#include "AppTexts.h"
#include "ColourButton.h"
#include "FolderDrop.h"
#include "FolderPicker.h"
#include "FramedLabel.h"
#include "TextConv.h"
#include "TopWindow.h"
#include "ValueCheckBox.h"
#include "common/TextFile.h"
#include "ControlIds.h"
#include "run/ConversionRun.h"
#include "run/RunTexts.h"
#include "settings/SettingsChoice.h"
#include "settings/SettingsTexts.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRunStore.h"
#include "settings/SettingsTable.h"

using namespace tilora;

CTiloraDlg::CTiloraDlg(std::string baseFolder) : CTiloraDlg(SettingsEnvironment {baseFolder, {}, {}, {}}) {}

CTiloraDlg::CTiloraDlg(const SettingsEnvironment& environment)
    : m_baseFolder(environment.programFolder), m_help(this), m_progress(&tilora::TickCount) {
    // Two steps: the window and its font must exist before dialog units mean
    // anything. It is the program's main window, not a dialog of another one.
    app_platform::CreateMainWindow(*this, AppText::kDialogTitle, wxPoint(0, 0), wxDefaultSize,
                                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxDIALOG_NO_PARENT);
    SetClientSize(ConvertDialogToPixels(wxSize(458, 309)));
    Move(0, 0);
    SetIcons(AppIconBundle());

    CreateControls();
    LoadSettings(environment);
    m_failedHeader->SetLabel(RunText::ListHeader(RunList::Failed));
    m_addedHeader->SetLabel(RunText::ListHeader(RunList::Added));
    BindEvents();
    // Folders dropped from the file manager become the icon folder.
    SetDropTarget(new CFolderDropTarget([this](const wxString& folder) { m_folder->SetLabel(folder); }));
    PlaceGauge();
    m_failedList->SetFocus();
}

bool CTiloraDlg::SetIconFolder(const wxString& path) {
    const wxString folder = CFolderDropTarget::FolderOf(path);
    if (folder.empty()) {
        return false;
    }
    m_folder->SetLabel(folder);
    return true;
}

CTiloraDlg::~CTiloraDlg() = default;

void CTiloraDlg::LoadSettings(const SettingsEnvironment& environment) {
    // Nothing is loaded when no settings file can be opened or made: the
    // edits stay empty and the boxes clear. Only a file the user named in
    // TILORA_SETTINGS is worth a word, for whoever started us from a terminal.
    CSettingsFile settings;
    const SettingsChoice choice = OpenSettingsAtStart(environment, settings);
    m_settingsPlace = choice.StorePlace();
    if (!choice.place) {
        if (environment.givenFile) {
            std::fputs(AppText::GivenSettingsUnavailable(choice.failed.front().file,
                                                         SettingsText::Cause(choice.faults.front()))
                           .c_str(),
                       stderr);
        }
        return;
    }
    const CSettingTexts stored = settings.Read();
    for (const SettingRow& row : SettingTable()) {
        if (row.control) {
            SetField(*row.control, stored[row.setting]);
        }
    }
}

void CTiloraDlg::BindEvents() {
    Bind(wxEVT_BUTTON, &CTiloraDlg::OnCreateBitmap, this, ControlId::CreateBitmap);
    Bind(wxEVT_BUTTON, &CTiloraDlg::OnOpenFolder, this, ControlId::OpenFolder);
    Bind(wxEVT_BUTTON, &CTiloraDlg::OnOpenFile, this, ControlId::OpenFile);
    Bind(wxEVT_BUTTON, &CTiloraDlg::OnAbout, this, ControlId::About);
    Bind(wxEVT_BUTTON, &CTiloraDlg::OnShowHelp, this, ControlId::Help);
    Bind(wxEVT_CHOICE, &CTiloraDlg::OnSheetFormat, this, ControlId::FormatChoice);
    // The SVG colour is enabled with the boxes of the sources that take it.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        m_svgColour->Enable(SourcesTakeColour());
        event.Skip();
    }, ControlId::SourceFiles, ControlId::SourceBox(m_sourceFiles.size() - 1));
    Bind(wxEVT_CHAR_HOOK, &CTiloraDlg::OnCharHook, this);
}

void CTiloraDlg::OnOpenFolder(wxCommandEvent&) {
    const wxString shown = m_folder->GetLabel();
    if (!shown.empty() && wxDirExists(shown)) {
        wxSetWorkingDirectory(shown);
    }
    CFolderPicker picker(this, shown);
    if (picker.Run()) {
        m_folder->SetLabel(picker.Folder());
    }
}

void CTiloraDlg::OnOpenFile(wxCommandEvent&) {
    // The chooser opens in the folder of the present path, when there is one.
    const std::string path = FromWx(m_bitmapFile->GetValue());
    const std::string folder = app_platform::FolderOfFile(path);
    if (!folder.empty() && wxDirExists(ToWx(folder))) {
        wxSetWorkingDirectory(ToWx(folder));
    }
    wxFileDialog chooser(this, AppText::kBitmapChooserTitle, wxGetCwd(), wxEmptyString, ToWx(AppText::BitmapFileTypes()),
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() == wxID_OK) {
        m_bitmapFile->ChangeValue(chooser.GetPath());
    }
}

void CTiloraDlg::OnAbout(wxCommandEvent&) {
    CAboutDlg about(this);
    about.ShowModal();
}

void CTiloraDlg::OnShowHelp(wxCommandEvent&) {
    // The book is shown only when it can be opened for reading; otherwise
    // nothing happens, and nothing is said.
    const std::string path = m_baseFolder + "/" + CHelpBook::kFileName;
    CTextFile probe;
    if (!probe.Open(path.c_str(), Disposition::OpenExisting, false)) {
        return;
    }
    probe.Close();
    m_help.ShowDefaultTopic(ToWx(path));
}

void CTiloraDlg::OnCharHook(wxKeyEvent& event) {
    // Keys pressed in the help viewer travel up to the dialog that owns it;
    // they belong to that window, not to this one.
    auto* from = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (event.HasAnyModifiers() || (from != nullptr && wxGetTopLevelParent(from) != this)) {
        event.Skip();
        return;
    }
    const int key = event.GetKeyCode();
    if (key == WXK_F1) {
        // F1 opens the help book, as the Help button does.
        wxCommandEvent help(wxEVT_BUTTON, ControlId::Help);
        OnShowHelp(help);
    } else if (key == WXK_ESCAPE) {
        // wx closes a dialog on Escape only through a Cancel button, and
        // this one has none; Escape ends the program, as the close box does.
        Close();
    } else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !FocusIsPushButton()) {
        // The dialog has no default button: Enter presses a focused push
        // button and does nothing anywhere else (GTK would toggle a check
        // box or break a line in the summary box).
    } else {
        event.Skip();
    }
}

bool CTiloraDlg::FocusIsPushButton() const {
    return dynamic_cast<wxButton*>(wxWindow::FindFocus()) != nullptr;
}

void CTiloraDlg::OnSheetFormat(wxCommandEvent&) {
    const int at = m_sheetFormat->GetSelection();
    m_background->Enable(SheetFormat::At(at > 0 ? static_cast<size_t>(at) : 0).Row().UsesBackground());
}
