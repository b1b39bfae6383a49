#pragma once

#include <wx/dirdlg.h>

// The "Open folder" chooser: the desktop's folder dialog, titled "Select a
// directory", starting in a given folder when it exists and in the current
// folder otherwise, centred over its owner. "OK" gives the chosen folder
// without trailing separators (a root stays whole: "/", "C:\\").
class CFolderPicker {
public:
    CFolderPicker(wxWindow* owner, const wxString& startFolder);

    // Runs the chooser; true when a folder was chosen, which Folder() then holds.
    bool Run();
    const wxString& Folder() const { return m_folder; }

    // Drops the trailing separators of a folder path; a root stays whole.
    static wxString TrimSeparators(const wxString& folder);

private:
    wxWindow* m_owner;
    wxString m_start;
    wxString m_folder;
};

// wxGTK's folder dialog moves its chooser on SetPath but reports only the
// folder accepted in it; this one also reports the folder it was set to,
// which is what its owner asked for until the user picks another.
class CFolderDialog : public wxDirDialog {
public:
    CFolderDialog(wxWindow* owner, const wxString& title, const wxString& startFolder);
    void SetPath(const wxString& path) override;
};
