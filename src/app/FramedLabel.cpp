#include "FramedLabel.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

CFramedLabel::CFramedLabel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE) {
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

namespace {
// One ring of the frame: light on the top and left, dark on the bottom and right.
void DrawEdge(wxDC& dc, const wxRect& r, const wxColour& light, const wxColour& dark) {
    dc.SetPen(wxPen(light));
    dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
    dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
    dc.SetPen(wxPen(dark));
    dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
    dc.DrawLine(r.GetRight(), r.GetBottom(), r.GetLeft() - 1, r.GetBottom());
}
}  // namespace

void CFramedLabel::Render(wxDC& dc) const {
    const wxRect all(GetClientSize());
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
    dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : face));
    dc.Clear();
    // Two raised rings, as a dialog's frame: the outer one darker at its shadow side.
    DrawEdge(dc, all, wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT),
             wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW));
    DrawEdge(dc, wxRect(all).Deflate(1), wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT),
             wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW));

    const wxRect inside = wxRect(all).Deflate(kFrame + 1);
    wxDCClipper clip(dc, inside);
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.DrawLabel(m_text, inside, wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL);
}

void CFramedLabel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}
