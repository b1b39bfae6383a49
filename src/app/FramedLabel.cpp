/*
 * Draws the label by hand: a change of text requests a repaint, and OnPaint passes a buffered
 * context to Render, which works from the current client size and the parent's background colour.
 */
#include "FramedLabel.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

CFramedLabel::CFramedLabel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE) {
    // wxAutoBufferedPaintDC in OnPaint requires this background style, which leaves all of the
    // erasing to Render.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CFramedLabel::OnPaint, this);
}

void CFramedLabel::SetLabel(const wxString& label) {
    if (label != m_text) {
        m_text = label;
        Refresh();
    }
}

wxString CFramedLabel::GetLabel() const {
    return m_text;
}

void CFramedLabel::Render(wxDC& dc) const {
    const wxRect all(GetClientSize());
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    // Two rings with a pixel of ground between them: a double border that
    // reads on light and dark themes alike.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(all);
    dc.DrawRectangle(wxRect(all).Deflate(2));

    // The text keeps two more pixels clear at the sides than above and below: a 100 by 20 window
    // leaves 90 by 14 at (5, 3). Longer text is clipped there, so it cannot run over the rings.
    const wxRect inside = wxRect(all).Deflate(kFrame + 2, kFrame);
    wxDCClipper clip(dc, inside);
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.DrawLabel(m_text, inside, wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL);
}

void CFramedLabel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}
