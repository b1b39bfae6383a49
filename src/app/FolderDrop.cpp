#include "FolderDrop.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include "FolderPicker.h"

CFolderDropTarget::CFolderDropTarget(Taker take) : m_take(std::move(take)) {}

bool CFolderDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) {
    if (names.empty()) {
        return false;
    }
    const wxString folder = FolderOf(names[0]);
    if (folder.empty()) {
        return false;
    }
    m_take(folder);
    return true;
}

wxString CFolderDropTarget::FolderOf(const wxString& path) {
    if (path.empty()) {
        return wxString();
    }
    wxFileName name(path);
    name.MakeAbsolute();
    if (wxDirExists(name.GetFullPath())) {
        return CFolderPicker::TrimSeparators(name.GetFullPath());
    }
    if (wxFileExists(name.GetFullPath())) {
        const wxString folder = name.GetPath();
        return folder.empty() ? wxString("/") : folder;  // a file right in the root
    }
    return wxString();
}
