/*
 * Fixes caption, button and centring; callers supply owner and text.
 */
#include "MessageBox.h"

#include "run/RunTexts.h"

CMessageBox::CMessageBox(wxWindow* owner, const wxString& text)
    : wxGenericMessageDialog(owner, text, tilora::RunText::kMessageCaption, wxOK | wxCENTRE) {}
