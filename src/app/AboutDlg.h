#pragma once

#include <wx/dialog.h>

#include "LinkLabel.h"

class wxStaticText;

// The About box: the product, its version, the maker's place, a date and the
// terms, and below them the maker's name as a link. It has no buttons; Enter,
// Escape and the close box end it.
class CAboutDlg : public wxDialog {
public:
    explicit CAboutDlg(wxWindow* owner);

    wxStaticText* TextStatic() const { return m_textStatic; }
    wxStaticText* LinkStatic() const { return m_linkStatic; }
    CLinkLabel& Link() { return m_link; }

private:
    void OnCharHook(wxKeyEvent& event);

    wxStaticText* m_textStatic = nullptr;
    wxStaticText* m_linkStatic = nullptr;
    CLinkLabel m_link;
};
