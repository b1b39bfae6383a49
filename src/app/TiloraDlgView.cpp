// The main dialog as the conversion run's view: its lists, summary box,
// edits, folder label and check boxes.
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "ColourButton.h"
#include "FramedLabel.h"
#include "MessageBox.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "ValueCheckBox.h"
#include "ControlIds.h"
#include "common/ParseInt.h"
#include "settings/SettingsTable.h"
#include "sheet/source/FileSource.h"

using namespace tilora;

wxListBox* CTiloraDlg::ListOf(RunList list) const {
    return list == RunList::Added ? m_addedList : m_failedList;
}

// Gives the window id under which FindWindow finds a field's control. Sources are spread over
// several check boxes and have no single id, so GetText and SetField deal with that field before
// they would look one up.
int CTiloraDlg::ControlOf(RunField field) {
    switch (field) {
    case RunField::IconSize: return ControlId::IconSize;
    case RunField::IconGap: return ControlId::IconGap;
    case RunField::IconsPerRow: return ControlId::IconsPerRow;
    case RunField::BitmapFile: return ControlId::BitmapFile;
    case RunField::Folder: return ControlId::Folder;
    case RunField::SubFolders: return ControlId::SubFolders;
    case RunField::ReportAdded: return ControlId::ReportAdded;
    case RunField::ReportFailed: return ControlId::ReportFailed;
    case RunField::AnyDepth: return ControlId::AnyDepth;
    case RunField::ScaleDown: return ControlId::ScaleDown;
    case RunField::SheetFormat: return ControlId::FormatChoice;
    case RunField::Background: return ControlId::BackgroundPicker;
    case RunField::Sources: return wxID_ANY;  // the sources' check boxes, read together
    case RunField::SvgColour: return ControlId::SvgColourPicker;
    }
    return wxID_ANY;
}

// Stops at the first ticked source whose table row takes a colour. A null slot in m_sourceFiles is
// a source without a check box and doesn't count here.
bool CTiloraDlg::SourcesTakeColour() const {
    for (size_t i = 0; i < FileSource::Count(); ++i) {
        if (m_sourceFiles[i] != nullptr && m_sourceFiles[i]->GetCheck() != 0 && FileSource::At(i).Row().takesColour) {
            return true;
        }
    }
    return false;
}

void CTiloraDlg::ResetList(RunList list) {
    ListOf(list)->Clear();
}

void CTiloraDlg::AddLine(RunList list, const std::string& line) {
    ListOf(list)->Append(ToWx(line));
}

void CTiloraDlg::SetSummary(const std::string& text) {
    // ChangeValue, unlike SetValue, sends no text event, so handlers don't take the program's own
    // writing for the user's.
    m_summary->ChangeValue(ToWx(text));
}

std::string CTiloraDlg::GetSummary() {
    return FromWx(m_summary->GetValue());
}

std::string CTiloraDlg::GetText(RunField field) {
    if (field == RunField::Folder) {
        return FromWx(m_folder->GetLabel());
    }
    if (field == RunField::SheetFormat) {
        // With nothing selected this is -1, which falls back to entry 0 below.
        const int at = m_sheetFormat->GetSelection();
        // The choice lists the table's formats in its order.
        return SheetFormat::At(at > 0 ? static_cast<size_t>(at) : 0).Name();
    }
    if (field == RunField::Background || field == RunField::SvgColour) {
        const wxColour c = (field == RunField::Background ? m_background : m_svgColour)->GetColour();
        // Packs the colour with red in the highest of three bytes: red 255, green 128, blue 0
        // gives 0xFF8000. SetField unpacks the same order.
        return ColourText(static_cast<uint32_t>(c.Red()) << 16 | static_cast<uint32_t>(c.Green()) << 8 | c.Blue());
    }
    if (field == RunField::Sources) {
        // Icon files always; the boxes add the others.
        SourceSet sources;
        for (size_t i = 0; i < FileSource::Count(); ++i) {
            if (m_sourceFiles[i] != nullptr) {
                sources.Set(FileSource::At(i), m_sourceFiles[i]->GetCheck() != 0);
            }
        }
        return sources.Text();
    }
    // The cast also covers a null window and a control of another kind, such as a check box; both
    // end in the empty string.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(ControlOf(field)))) {
        return FromWx(edit->GetValue());
    }
    return std::string();
}

// Gives the number the box carries, which need not be 0 or 1; a field without such a box gives 0.
int CTiloraDlg::GetCheck(RunField field) {
    if (auto* box = dynamic_cast<CValueCheckBox*>(FindWindow(ControlOf(field)))) {
        return box->GetCheck();
    }
    return 0;
}

// Collects the run's inputs by walking the settings table and passing each control's content as
// text through SetSettingFromText. Switches must go through GetCheck, because GetText finds no
// text edit for them and would return nothing. Rows without a control leave the values as
// RunValues sets them up.
RunValues CTiloraDlg::ControlValues() {
    RunValues values;
    for (const SettingRow& row : SettingTable()) {
        if (row.control) {
            SetSettingFromText(row, row.isSwitch ? std::to_string(GetCheck(*row.control)) : GetText(*row.control),
                               values);
        }
    }
    return values;
}

void CTiloraDlg::SetField(RunField field, const std::string& text) {
    if (field == RunField::Folder) {
        m_folder->SetLabel(ToWx(text));
        return;
    }
    if (field == RunField::SheetFormat) {
        SheetFormat format;
        ParseSheetFormat(text, format);
        // The choice lists the table's formats in its order.
        m_sheetFormat->SetSelection(static_cast<int>(format.Index()));
        // Selecting an entry from code sends no choice event, so the background button is brought
        // into line here.
        m_background->Enable(format.Row().UsesBackground());
        return;
    }
    if (field == RunField::Background || field == RunField::SvgColour) {
        uint32_t c = field == RunField::Background ? kDefaultBackground : kDefaultSvgColour;
        // The casts below keep the low byte after each shift, so 0xFF8000 becomes red 255, green
        // 128, blue 0.
        ParseColour(text, c);
        (field == RunField::Background ? m_background : m_svgColour)
            ->SetColour(wxColour(static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                 static_cast<unsigned char>(c)));
        return;
    }
    if (field == RunField::Sources) {
        // Icon files always; the boxes show the others.
        SourceSet sources;
        SourceSet::Parse(text, sources);
        for (size_t i = 0; i < FileSource::Count(); ++i) {
            if (m_sourceFiles[i] != nullptr) {
                m_sourceFiles[i]->SetCheck(sources.Has(FileSource::At(i)) ? 1 : 0);
            }
        }
        // Has to follow the loop, since SourcesTakeColour reads the boxes that were just set.
        m_svgColour->Enable(SourcesTakeColour());
        return;
    }
    wxWindow* control = FindWindow(ControlOf(field));
    if (auto* box = dynamic_cast<CValueCheckBox*>(control)) {
        // The number is handed over unreduced, so a 2 is shown as ticked and GetCheck still gives
        // 2.
        box->SetCheck(ParseInt(text.c_str()));
    } else if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
        edit->ChangeValue(ToWx(text));
    }
}

void CTiloraDlg::Tell(const std::string& message) {
    CMessageBox box(this, ToWx(message));
    // Returns only once the user has closed the box, which can therefore live on the stack.
    box.ShowModal();
}
