#include "ColourButton.h"

#include <algorithm>

#include <wx/colordlg.h>
#include <wx/image.h>

namespace {
// A swatch a little wider than high, as tall as a line of the caption.
constexpr int kSwatchWidth = 24;
}  // namespace

CColourButton::CColourButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                             const wxSize& size)
    : wxButton(parent, id, label, pos, size) {
    Bind(wxEVT_BUTTON, &CColourButton::OnClick, this);
    SetColour(m_colour);
}

void CColourButton::SetColour(const wxColour& colour) {
    m_colour = colour;
    const int height = std::max(8, GetCharHeight() - 2);
    // A dark frame, then a light one inside it: the swatch stands out on a
    // light button and on a dark one, whatever its colour.
    wxImage swatch(kSwatchWidth, height);
    swatch.SetRGB(wxRect(0, 0, kSwatchWidth, height), 64, 64, 64);
    swatch.SetRGB(wxRect(1, 1, kSwatchWidth - 2, height - 2), 224, 224, 224);
    swatch.SetRGB(wxRect(2, 2, kSwatchWidth - 4, height - 4), colour.Red(), colour.Green(), colour.Blue());
    m_swatch = wxBitmap(swatch);
    SetBitmap(m_swatch, wxLEFT);
}

void CColourButton::OnClick(wxCommandEvent&) {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(m_colour);
    wxColourDialog chooser(this, &data);
    if (chooser.ShowModal() == wxID_OK) {
        SetColour(chooser.GetColourData().GetColour());
    }
}
