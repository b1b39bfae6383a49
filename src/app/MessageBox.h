#pragma once

#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

// The program's message box: captioned "Message", an OK button, no icon,
// owned by the window given. wxGTK's own message box leaves its title empty
// for exactly the caption "Message" (it takes it for the default), so the box
// is the generic one, which shows its caption like any dialog.
class CMessageBox : public wxGenericMessageDialog {
public:
    CMessageBox(wxWindow* owner, const wxString& text);
};
