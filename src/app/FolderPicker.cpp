#include "FolderPicker.h"

#include <dlfcn.h>

#include <wx/filefn.h>

namespace {
// wxGTK cannot move its native folder dialog (it has no wx client window to
// place), and GTK leaves the placement to the window manager, which may not
// centre it. GTK is asked directly; it is already loaded by wx, so it is
// looked up rather than linked, and skipped if it is not there.
void CentreOverOwner(wxDirDialog& dialog) {
#ifdef __WXGTK__
    using SetPosition = void (*)(void* window, int position);
    constexpr int kCentreOnParent = 4;  // GTK_WIN_POS_CENTER_ON_PARENT
    static const auto setPosition = reinterpret_cast<SetPosition>(dlsym(RTLD_DEFAULT, "gtk_window_set_position"));
    if (setPosition && dialog.GetHandle()) {
        setPosition(dialog.GetHandle(), kCentreOnParent);
    }
#else
    CentreOverOwner(dialog);
#endif
}
}  // namespace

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
    CFolderDialog dialog(m_owner, kTitle, start);
    CentreOverOwner(dialog);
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
    wxString trimmed = folder;
    while (trimmed.length() > 1 && trimmed.EndsWith("/")) {
        trimmed.RemoveLast();
    }
    return trimmed;
}
