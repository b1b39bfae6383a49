#pragma once

#include <functional>

#include <wx/dnd.h>

// Takes what is dropped on the dialog from the file manager as the icon
// folder: a folder stands for itself, a file for the folder it lies in, as
// the folder chooser would give them. Of several names the first counts.
class CFolderDropTarget : public wxFileDropTarget {
public:
    // Receives the folder, without trailing separators.
    using Taker = std::function<void(const wxString&)>;

    explicit CFolderDropTarget(Taker take);

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& names) override;

    // The folder a path stands for, made absolute; empty when the path
    // names nothing on disk.
    static wxString FolderOf(const wxString& path);

private:
    Taker m_take;
};
