#include "MessageBox.h"

CMessageBox::CMessageBox(wxWindow* owner, const wxString& text)
    : wxGenericMessageDialog(owner, text, kCaption, wxOK | wxCENTRE) {}
