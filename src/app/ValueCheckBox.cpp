/*
 * Keeps a number beside the tick: SetCheck sets both, a click replaces the number with 0 or 1, and
 * GetCheck compares the two.
 */
#include "ValueCheckBox.h"

CValueCheckBox::CValueCheckBox(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                               const wxSize& size)
    : wxCheckBox(parent, id, label, pos, size) {
    Bind(wxEVT_CHECKBOX, &CValueCheckBox::OnClicked, this);
}

void CValueCheckBox::SetCheck(int value) {
    m_value = value;
    SetValue(value != 0);
}

int CValueCheckBox::GetCheck() const {
    // The stored value only stands while the box still shows it.
    if ((m_value != 0) == GetValue()) {
        return m_value;
    }
    // After SetCheck(5), a SetValue(false) from code leads here and gives 0.
    return GetValue() ? 1 : 0;
}

void CValueCheckBox::OnClicked(wxCommandEvent& event) {
    m_value = event.IsChecked() ? 1 : 0;
    event.Skip();
}
