#include "FolderPicker.h"

#include <wx/filefn.h>

#include "AppPlatform.h"
#include "AppTexts.h"
#include "TextConv.h"

CFolderDialog::CFolderDialog(wxWindow* owner, const wxString& title, const wxString& startFolder)
    : wxDirDialog(owner, title, wxEmptyString, wxDD_DEFAULT_STYLE) {
    SetPath(startFolder);
}

void CFolderDialog::SetPath(const wxString& path) {
    wxDirDialog::SetPath(path);
    m_path = path;
}

CFolderPicker::CFolderPicker(wxWindow* owner, const wxString& startFolder)
    : m_owner(owner), m_start(startFolder) {}

bool CFolderPicker::Run() {
    const wxString start = !m_start.empty() && wxDirExists(m_start) ? m_start : wxGetCwd();
    // The owner becomes the chooser's transient parent, over which GTK centres it.
    CFolderDialog dialog(m_owner, AppText::kFolderChooserTitle, start);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    // A place without a path of its own (a search, a network view) gives no
    // folder: that counts as nothing chosen.
    const wxString chosen = TrimSeparators(dialog.GetPath());
    if (chosen.empty()) {
        return false;
    }
    m_folder = chosen;
    return true;
}

wxString CFolderPicker::TrimSeparators(const wxString& folder) {
    return ToWx(app_platform::TrimSeparators(FromWx(folder)));
}
