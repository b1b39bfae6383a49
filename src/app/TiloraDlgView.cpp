// The main dialog as the conversion run's view: its lists, summary box,
// edits, folder label and check boxes.
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "FramedLabel.h"
#include "MessageBox.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "ValueCheckBox.h"
#include "run/ControlIds.h"

wxListBox* CTiloraDlg::ListById(int listId) const {
    return listId == ControlId::AddedList ? m_addedList : m_failedList;
}

void CTiloraDlg::ResetList(int listId) {
    ListById(listId)->Clear();
}

void CTiloraDlg::AddLine(int listId, const std::string& line) {
    ListById(listId)->Append(ToWx(line));
}

void CTiloraDlg::SetSummary(const std::string& text) {
    m_summary->ChangeValue(ToWx(text));
}

std::string CTiloraDlg::GetSummary() {
    return FromWx(m_summary->GetValue());
}

std::string CTiloraDlg::GetControlText(int controlId) {
    if (controlId == ControlId::Folder) {
        return FromWx(m_folder->GetLabel());
    }
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(controlId))) {
        return FromWx(edit->GetValue());
    }
    return std::string();
}

int CTiloraDlg::GetCheck(int controlId) {
    if (auto* box = dynamic_cast<CValueCheckBox*>(FindWindow(controlId))) {
        return box->GetCheck();
    }
    return 0;
}

void CTiloraDlg::Tell(const std::string& message) {
    CMessageBox box(this, ToWx(message));
    box.ShowModal();
}
