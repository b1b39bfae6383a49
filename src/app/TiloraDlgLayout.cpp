// The main dialog's controls, placed in dialog units as its resource lists
// them; the order of the table is the tab order.
#include <algorithm>
#include <iterator>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "AppTexts.h"
#include "ColourButton.h"
#include "FramedLabel.h"
#include "sheet/SheetFormat.h"
#include "sheet/source/FileSource.h"
#include "TiloraDlg.h"
#include "ValueCheckBox.h"
#include "ControlIds.h"

using namespace tilora;

namespace {

// SourceBoxes: a check box per source beyond icon files, the first at the
// row's place, each next one in the column to its right.
enum class Kind { List, Button, Summary, Label, FolderLabel, GroupBox, Edit, CheckBox, Choice, Colour, SourceBoxes };

struct ControlTemplate {
    int id;
    Kind kind;
    const char* text;
    int x, y, cx, cy;
};

using namespace ControlId;
using namespace AppText;

constexpr ControlTemplate kControls[] = {
    {FailedList, Kind::List, "", 7, 217, 444, 55},
    {CreateBitmap, Kind::Button, kCreateBitmapButton, 324, 60, 55, 15},
    {OpenFolder, Kind::Button, kOpenFolderButton, 396, 7, 55, 15},
    {Summary, Kind::Summary, "", 7, 92, 444, 38},
    {FailedHeader, Kind::Label, "", 10, 207, 304, 8},
    {Folder, Kind::FolderLabel, "", 53, 8, 269, 13},
    {wxID_ANY, Kind::GroupBox, kBitmapInfoGroup, 7, 48, 302, 35},
    {wxID_ANY, Kind::Label, kIconSizeLabel, 27, 64, 29, 8},
    {IconSize, Kind::Edit, "", 60, 63, 40, 12},
    {wxID_ANY, Kind::Label, kIconsPerRowLabel, 199, 64, 49, 8},
    {IconsPerRow, Kind::Edit, "", 250, 63, 40, 12},
    {wxID_ANY, Kind::Label, kIconGapLabel, 115, 64, 29, 8},
    {IconGap, Kind::Edit, "", 148, 63, 40, 12},
    {wxID_ANY, Kind::Label, kIconDirectoryLabel, 7, 9, 43, 8},
    {wxID_ANY, Kind::Label, kBitmapFileLabel, 7, 29, 36, 8},
    {BitmapFile, Kind::Edit, "", 53, 27, 334, 12},
    {OpenFile, Kind::Button, kOpenFileButton, 396, 26, 55, 15},
    {AddedList, Kind::List, "", 7, 146, 444, 55},
    {AddedHeader, Kind::Label, "", 10, 135, 319, 8},
    {ReportAdded, Kind::CheckBox, kReportCheck, 396, 134, 55, 9},
    {ReportFailed, Kind::CheckBox, kReportCheck, 396, 206, 55, 9},
    {SubFolders, Kind::CheckBox, kSubFoldersCheck, 327, 9, 60, 11},
    {About, Kind::Button, kAboutButton, 396, 50, 55, 15},
    {Help, Kind::Button, kHelpButton, 396, 68, 55, 15},
    // The image modes, in a row of their own below the lists: the dialog
    // grew by it, so nothing above moved.
    {AnyDepth, Kind::CheckBox, kAnyDepthCheck, 7, 280, 70, 10},
    {ScaleDown, Kind::CheckBox, kScaleDownCheck, 87, 280, 95, 10},
    // The sheet's format to their right, in the same row, and the colour
    // that only a 24-bit sheet's background takes. The choice grows to its
    // longest entry where the toolkit draws it wider (CreateControls).
    {wxID_ANY, Kind::Label, kSheetFormatLabel, 196, 281, 44, 8},
    {FormatChoice, Kind::Choice, "", 242, 278, 112, 14},
    {BackgroundPicker, Kind::Colour, kBackgroundButton, 360, 278, 91, 14},
    // The sources beyond icon files, in a row of their own below the modes:
    // the dialog grew by it, so nothing above moved. The SVG colour is a
    // button with its swatch, as the background's is.
    {SourceFiles, Kind::SourceBoxes, "", 7, 294, 70, 10},
    {SvgColourPicker, Kind::Colour, kSvgColourLabel, 196, 292, 91, 14},
};

// The room kept between a grown control and the one it pushes along.
constexpr int kRowGap = 6;

// The sources' check boxes stand in the columns of the modes' boxes above
// them, each as wide as its column; boxes past those keep the last width.
constexpr int kSourceBoxWidths[] = {70, 95};
constexpr int kColumnGap = 10;

// The sources' check boxes, in the table's order, captioned with their rows'
// labels; boxes has a place for each source, none for icon files.
void MakeSourceBoxes(wxWindow* parent, const ControlTemplate& t, std::vector<CValueCheckBox*>& boxes) {
    boxes.assign(tilora::FileSource::Count(), nullptr);
    int x = t.x;
    size_t column = 0;
    for (size_t i = 0; i < tilora::FileSource::Count(); ++i) {
        const tilora::FileSource source = tilora::FileSource::At(i);
        if (source.IsDefault()) {
            continue;
        }
        const int cx = kSourceBoxWidths[std::min(column++, std::size(kSourceBoxWidths) - 1)];
        const wxPoint at = parent->ConvertDialogToPixels(wxPoint(x, t.y));
        const wxSize size = parent->ConvertDialogToPixels(wxSize(cx, t.cy));
        boxes[i] = new CValueCheckBox(parent, SourceBox(i), source.Row().label, at, size);
        x += cx + kColumnGap;
    }
}

wxWindow* MakeControl(wxWindow* parent, const ControlTemplate& t) {
    const wxPoint at = parent->ConvertDialogToPixels(wxPoint(t.x, t.y));
    const wxSize size = parent->ConvertDialogToPixels(wxSize(t.cx, t.cy));
    switch (t.kind) {
    case Kind::List:
        return new wxListBox(parent, t.id, at, size, 0, nullptr, wxLB_SINGLE | wxLB_NEEDED_SB);
    case Kind::Button:
        return new wxButton(parent, t.id, t.text, at, size);
    case Kind::Summary:
        // Editable, as any text box: the next run replaces what was typed.
        // No horizontal scroll bar: the run's lines are less than half the
        // box's width, and a Windows rich edit shows the bar always (wx makes
        // it so), over the last of the four lines. A longer line wraps.
        return new wxTextCtrl(parent, t.id, t.text, at, size, wxTE_MULTILINE | wxTE_RICH2);
    case Kind::Label:
        return new wxStaticText(parent, t.id, t.text, at, size, wxST_NO_AUTORESIZE);
    case Kind::FolderLabel:
        return new CFramedLabel(parent, t.id, at, size);
    case Kind::GroupBox:
        return new wxStaticBox(parent, t.id, t.text, at, size);
    case Kind::Edit:
        return new wxTextCtrl(parent, t.id, t.text, at, size);
    case Kind::CheckBox:
        return new CValueCheckBox(parent, t.id, t.text, at, size);
    case Kind::Choice: {
        wxArrayString entries;
        // The table's formats, in its order: the selection is the format's place.
        for (size_t i = 0; i < tilora::SheetFormat::Count(); ++i) {
            entries.Add(tilora::SheetFormat::At(i).Row().label);
        }
        auto* choice = new wxChoice(parent, t.id, at, size, entries);
        choice->SetSelection(0);
        return choice;
    }
    case Kind::Colour: {
        auto* button = new CColourButton(parent, t.id, t.text, at, size);
        button->SetToolTip(t.id == SvgColourPicker ? kSvgColourTip : kBackgroundTip);
        return button;
    }
    case Kind::SourceBoxes:
        break;  // MakeSourceBoxes
    }
    return nullptr;
}

// GTK draws captions larger than the dialog font they were placed for, and
// wraps or clips a label that is too narrow. Labels and check boxes grow to
// their natural size around the same centre line, so no caption is cut.
void FitCaption(wxWindow* control) {
    const wxRect place = control->GetRect();
    const wxSize best = control->GetBestSize();
    const int width = std::max(place.width, best.x);
    const int height = std::max(place.height, best.y);
    control->SetSize(place.x, place.y - (height - place.height) / 2, width, height);
}

// A choice or button narrower than its longest text grows to the right.
void FitWidth(wxWindow* control) {
    const wxRect place = control->GetRect();
    control->SetSize(place.x, place.y, std::max(place.width, control->GetBestSize().x), place.height);
}

// The control right of a grown one moves along, to keep the row's gap.
void MakeRoomRightOf(wxWindow* grown, wxWindow* next) {
    const int from = grown->GetRect().GetRight() + 1 + grown->GetParent()->ConvertDialogToPixels(wxSize(kRowGap, 0)).x;
    if (next->GetPosition().x < from) {
        next->Move(from, next->GetPosition().y);
    }
}

}  // namespace

void CTiloraDlg::CreateControls() {
    for (const ControlTemplate& t : kControls) {
        if (t.kind == Kind::SourceBoxes) {
            MakeSourceBoxes(this, t, m_sourceFiles);
            for (CValueCheckBox* box : m_sourceFiles) {
                if (box != nullptr) {
                    FitCaption(box);
                }
            }
            continue;
        }
        wxWindow* control = MakeControl(this, t);
        if (t.kind == Kind::Label || t.kind == Kind::CheckBox) {
            FitCaption(control);
        } else if (t.kind == Kind::Choice || t.kind == Kind::Colour) {
            FitWidth(control);
        }
    }
    MakeRoomRightOf(FindWindow(FormatChoice), FindWindow(BackgroundPicker));
    const auto find = [this](int id) { return FindWindow(id); };
    m_subFolders = static_cast<CValueCheckBox*>(find(SubFolders));
    m_reportAdded = static_cast<CValueCheckBox*>(find(ReportAdded));
    m_reportFailed = static_cast<CValueCheckBox*>(find(ReportFailed));
    m_anyDepth = static_cast<CValueCheckBox*>(find(AnyDepth));
    m_scaleDown = static_cast<CValueCheckBox*>(find(ScaleDown));
    m_sheetFormat = static_cast<wxChoice*>(find(FormatChoice));
    m_background = static_cast<CColourButton*>(find(BackgroundPicker));
    m_background->Enable(false);
    m_svgColour = static_cast<CColourButton*>(find(SvgColourPicker));
    m_svgColour->SetColour(*wxBLACK);
    m_svgColour->Enable(false);
    m_addedHeader = static_cast<wxStaticText*>(find(AddedHeader));
    m_addedList = static_cast<wxListBox*>(find(AddedList));
    m_failedHeader = static_cast<wxStaticText*>(find(FailedHeader));
    m_failedList = static_cast<wxListBox*>(find(FailedList));
    m_bitmapFile = static_cast<wxTextCtrl*>(find(BitmapFile));
    m_iconsPerRow = static_cast<wxTextCtrl*>(find(IconsPerRow));
    m_iconGap = static_cast<wxTextCtrl*>(find(IconGap));
    m_iconSize = static_cast<wxTextCtrl*>(find(IconSize));
    m_folder = static_cast<CFramedLabel*>(find(Folder));
    m_summary = static_cast<wxTextCtrl*>(find(Summary));

    // A fixed-pitch font lines the 35-character name column of the list
    // lines up under the headers.
    const wxFont fixed(wxFontInfo(GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
    for (wxWindow* w : std::initializer_list<wxWindow*> {m_failedList, m_failedHeader, m_addedList, m_addedHeader,
                                                          m_summary}) {
        w->SetFont(fixed);
    }
}
