#pragma once

#include <wx/window.h>

class wxDC;

// A label with a double frame and its text centred vertically, for the
// icon folder: the folder is shown, never typed. GTK labels draw no border at
// all, so the frame is drawn here.
class CFramedLabel : public wxWindow {
public:
    CFramedLabel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override;

    // Shown, never typed into or clicked through the keyboard: Tab passes it by.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // Draws the label into any device context, at the window's size.
    void Render(wxDC& dc) const;

    // Pixels of frame on each side: two rings and the ground between them.
    static constexpr int kFrame = 3;

private:
    void OnPaint(wxPaintEvent& event);

    wxString m_text;
};
