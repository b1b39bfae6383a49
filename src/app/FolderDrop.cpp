/*
 * Turns the first dropped name into an absolute folder path and hands it to the callback given at
 * construction. A name that yields no folder refuses the drop, and the callback is not called.
 */
#include "FolderDrop.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include "AppPlatform.h"
#include "FolderPicker.h"
#include "TextConv.h"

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
    // The path is made absolute before this, so a relative "x.ico" still has a folder part to
    // return.
    if (wxDirExists(name.GetFullPath())) {
        return CFolderPicker::TrimSeparators(name.GetFullPath());
    }
    if (wxFileExists(name.GetFullPath())) {
        return ToWx(app_platform::FolderOfFile(FromWx(name.GetFullPath())));
    }
    return wxString();
}
