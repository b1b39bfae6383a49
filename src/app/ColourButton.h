#pragma once

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/colour.h>

// A push button that shows a colour: a swatch of it, framed so that white
// and the button's own grey still read, beside its caption. A click opens
// the desktop's colour chooser on it. Disabled, the toolkit greys caption
// and swatch alike.
class CColourButton : public wxButton {
public:
    CColourButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size);

    void SetColour(const wxColour& colour);
    const wxColour& GetColour() const { return m_colour; }
    // The swatch as the button shows it, for tests.
    const wxBitmap& Swatch() const { return m_swatch; }

private:
    void OnClick(wxCommandEvent& event);

    wxColour m_colour = *wxWHITE;
    wxBitmap m_swatch;
};
