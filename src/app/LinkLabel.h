#pragma once

#include <functional>

#include <wx/colour.h>
#include <wx/window.h>

class wxDC;
class wxStaticText;

// A web link drawn by hand: its text underlined and centred, blue while the
// pointer is away, red while it is over the link, with the hand cursor. A
// click opens the target (or the text itself when there is no target) with
// the desktop's default handler; a failure shows nothing.
class CLinkLabel : public wxWindow {
public:
    // Opens an address; true when it was handed on.
    using Launcher = std::function<bool(const wxString&)>;

    static constexpr int kId = 100;

    CLinkLabel();
    ~CLinkLabel() override;

    // Creates the link over the static's place and hides the static.
    bool CreateFromStatic(wxStaticText* placeholder, const wxString& text, const wxString& target);

    // Tests replace the desktop handler.
    void SetLauncher(Launcher launcher) { m_launcher = std::move(launcher); }

    const wxString& GetLinkText() const { return m_linkText; }
    const wxString& GetLinkTarget() const { return m_linkTarget; }
    const wxColour& GetTextColour() const { return m_colour; }
    bool IsHot() const { return m_colour == m_hoverColour; }

    // A link for the mouse only: Tab passes it by.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // Draws the link into any device context, at the window's size.
    void Render(wxDC& dc) const;

    // The default launcher: the desktop's browser, any error kept quiet.
    static bool OpenWithDesktop(const wxString& address);

private:
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void ShowColour(const wxColour& colour);

    wxString m_linkText;
    wxString m_linkTarget;
    wxColour m_colour;
    wxColour m_normalColour;
    wxColour m_hoverColour;
    Launcher m_launcher;
};
