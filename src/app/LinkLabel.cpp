#include "LinkLabel.h"

#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/utils.h>

CLinkLabel::CLinkLabel()
    : m_colour(0, 0, 255), m_normalColour(0, 0, 255), m_hoverColour(255, 0, 0), m_launcher(&OpenWithDesktop) {}

CLinkLabel::~CLinkLabel() {
    // A window that dies holding the mouse would leave wx's capture stack dangling.
    if (HasCapture()) {
        ReleaseMouse();
    }
}

bool CLinkLabel::CreateFromStatic(wxStaticText* placeholder, const wxString& text, const wxString& target) {
    m_linkText = text;
    m_linkTarget = target;
    const wxRect place = placeholder->GetRect();
    Create(placeholder->GetParent(), kId, place.GetPosition(), place.GetSize(), wxBORDER_NONE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_HAND));
    Bind(wxEVT_PAINT, &CLinkLabel::OnPaint, this);
    Bind(wxEVT_MOTION, &CLinkLabel::OnMotion, this);
    Bind(wxEVT_LEFT_DOWN, &CLinkLabel::OnLeftDown, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CLinkLabel::OnCaptureLost, this);
    placeholder->Hide();
    return true;
}

void CLinkLabel::Render(wxDC& dc) const {
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont().Underlined());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(m_colour);
    dc.DrawLabel(m_linkText, wxRect(GetClientSize()), wxALIGN_CENTRE);
}

bool CLinkLabel::OpenWithDesktop(const wxString& address) {
    // Without a browser wx logs an error, which the GUI log would turn into a
    // box at the next idle time; a failed click is to show nothing.
    wxLogNull quiet;
    return wxLaunchDefaultBrowser(address);
}

void CLinkLabel::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

void CLinkLabel::ShowColour(const wxColour& colour) {
    m_colour = colour;
    Refresh();
    Update();
}

void CLinkLabel::OnMotion(wxMouseEvent& event) {
    if (!IsHot()) {
        // The pointer has just come onto the link; the capture keeps the
        // moves coming once it leaves, so the link can turn blue again.
        ShowColour(m_hoverColour);
        if (!HasCapture()) {
            CaptureMouse();
        }
    } else if (!wxRect(GetClientSize()).Contains(event.GetPosition())) {
        ShowColour(m_normalColour);
        if (HasCapture()) {
            ReleaseMouse();
        }
    }
    event.Skip();
}

void CLinkLabel::OnLeftDown(wxMouseEvent& event) {
    m_launcher(m_linkTarget.empty() ? m_linkText : m_linkTarget);
    event.Skip();
}

void CLinkLabel::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // Another window took the mouse: the pointer can no longer be followed.
    ShowColour(m_normalColour);
}
