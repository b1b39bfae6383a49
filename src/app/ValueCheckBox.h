#pragma once

#include <wx/checkbox.h>

// A two-state check box that carries a stored check value. The settings file
// may hold any number as a check state; the box shows every non-zero value
// ticked and gives the stored value back unchanged until the user clicks the
// box, so a run stores again what it loaded. After a click it is 0 or 1.
class CValueCheckBox : public wxCheckBox {
public:
    CValueCheckBox(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size);

    void SetCheck(int value);
    int GetCheck() const;

private:
    void OnClicked(wxCommandEvent& event);

    int m_value = 0;
};
