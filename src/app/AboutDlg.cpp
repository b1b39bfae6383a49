#include "AboutDlg.h"

#include <wx/stattext.h>

#include "AppTexts.h"
#include "ControlIds.h"

CAboutDlg::CAboutDlg(wxWindow* owner) {
    // Two steps: the window and its font must exist before dialog units mean anything.
    Create(owner, wxID_ANY, AppText::kAboutTitle, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    SetClientSize(ConvertDialogToPixels(wxSize(185, 117)));
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int cx, int cy) { return ConvertDialogToPixels(wxSize(cx, cy)); };

    m_linkStatic = new wxStaticText(this, ControlId::AboutLink, AppText::kMakerName, at(56, 96), size(74, 9),
                                    wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_textStatic = new wxStaticText(this, ControlId::AboutText, wxEmptyString, at(7, 6), size(171, 87),
                                    wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);

    m_link.CreateFromStatic(m_linkStatic, AppText::kMakerName, AppText::kMakerWebAddress);
    m_textStatic->SetLabel(AppText::kAboutText);

    Bind(wxEVT_CHAR_HOOK, &CAboutDlg::OnCharHook, this);
    // While the link holds the mouse (the pointer is over it), wxGTK sends
    // no char hook: the key arrives as a plain key event instead.
    Bind(wxEVT_KEY_DOWN, &CAboutDlg::OnCharHook, this);
    m_link.Bind(wxEVT_KEY_DOWN, &CAboutDlg::OnCharHook, this);
    CentreOnParent();
}

void CAboutDlg::OnCharHook(wxKeyEvent& event) {
    // wx closes a dialog on Escape only through a Cancel or OK button, and
    // the box has none: Enter and Escape both close it here.
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) && !event.HasAnyModifiers()) {
        Close();
        return;
    }
    event.Skip();
}
