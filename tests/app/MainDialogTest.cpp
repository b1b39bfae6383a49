// The main dialog on its own: layout, loading the settings at start, keys.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "ColourButton.h"
#include "GuiTestSupport.h"
#include "TextConv.h"
#include "TiloraDlg.h"
#include "ValueCheckBox.h"
#include "ControlIds.h"
#include "sheet/source/FileSource.h"

using namespace ControlId;

namespace {

// The boxes of the sources the tests click, by their names.
const int PngFiles = SourceBox(FileSource::Named("png")->Index());
const int SvgFiles = SourceBox(FileSource::Named("svg")->Index());

const char kFreshSettings[] = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n<LIST>\r\n";

std::string SettingsWith(const std::string& keyLines) {
    return "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n" + keyLines + "<LIST>\r\n";
}

// Ends a modal loop that a test failed to end, so a fault cannot hang the run.
class Failsafe {
public:
    explicit Failsafe(wxDialog* dialog) {
        m_timer.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
            if (dialog->IsModal()) {
                dialog->EndModal(-7);
            }
        });
        m_timer.StartOnce(5000);
    }

private:
    wxTimer m_timer;
};

}  // namespace

TEST_F(MainDialogTest, FirstStartCreatesTheSettingsFileAndShowsTheDefaults) {
    OpenDialog();
    EXPECT_EQ(Text(IconSize), "32");
    EXPECT_EQ(Text(IconGap), "8");
    EXPECT_EQ(Text(IconsPerRow), "16");
    EXPECT_EQ(Text(BitmapFile), "");
    EXPECT_EQ(Text(Folder), "");
    EXPECT_FALSE(Control<CValueCheckBox>(dlg, ReportAdded)->GetValue());
    EXPECT_TRUE(Control<CValueCheckBox>(dlg, ReportFailed)->GetValue());
    EXPECT_TRUE(Control<CValueCheckBox>(dlg, SubFolders)->GetValue());
    EXPECT_EQ(ReadText(SettingsPath()), kFreshSettings);
}

TEST_F(MainDialogTest, StoredSettingsAreShownAndAnUnusualCheckValueIsKept) {
    base.Write("Setting/tilora.txt",
               SettingsWith("[KEY_ICONSIZE]48\r\n[KEY_ICONGAP]\r\n[KEY_ICONPERROW]5\r\n[KEY_CHECKSUC]2\r\n"
                            "[KEY_CHECKERR]0\r\n[KEY_CHECKSUBFOLD]-1\r\n[KEY_BITMAPFILE]/tmp/out sheet.bmp\r\n"
                            "[KEY_LASTDIRECTORY]/no/such/folder\r\n"));
    OpenDialog();
    EXPECT_EQ(Text(IconSize), "48");
    EXPECT_EQ(Text(IconGap), "0");  // a key with no value reads as 0, not as its default
    EXPECT_EQ(Text(IconsPerRow), "5");
    EXPECT_EQ(Text(BitmapFile), "/tmp/out sheet.bmp");
    EXPECT_EQ(Text(Folder), "/no/such/folder");

    // Any non-zero value shows ticked and reads back as stored until the user clicks.
    auto* added = Control<CValueCheckBox>(dlg, ReportAdded);
    EXPECT_TRUE(added->GetValue());
    EXPECT_EQ(dlg->GetCheck(RunField::ReportAdded), 2);
    EXPECT_FALSE(Control<CValueCheckBox>(dlg, ReportFailed)->GetValue());
    EXPECT_EQ(dlg->GetCheck(RunField::ReportFailed), 0);
    EXPECT_EQ(dlg->GetCheck(RunField::SubFolders), -1);

    added->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, ReportAdded);
    click.SetInt(0);
    added->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dlg->GetCheck(RunField::ReportAdded), 0);
    added->SetValue(true);
    click.SetInt(1);
    added->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dlg->GetCheck(RunField::ReportAdded), 1);
}

TEST_F(MainDialogTest, SettingsThatCannotBeMadeLeaveTheControlsEmpty) {
    base.Write("Setting", std::string("a file where the folder should be"));
    OpenDialog();
    for (int id : {IconSize, IconGap, IconsPerRow, BitmapFile, Folder}) {
        EXPECT_EQ(Text(id), "") << "control " << id;
    }
    for (int id : {ReportAdded, ReportFailed, SubFolders}) {
        EXPECT_FALSE(Control<CValueCheckBox>(dlg, id)->GetValue()) << "box " << id;
    }
    EXPECT_EQ(Control<wxStaticText>(dlg, FailedHeader)->GetLabel(),
              "Failed     icon" + std::string(20, ' ') + "(width,bits count)");
}

TEST_F(MainDialogTest, AFileNamedInTheEnvironmentIsTheOnlyPlace) {
    const std::string given = base / "mine.txt";
    base.Write("mine.txt", SettingsWith("[KEY_ICONSIZE]48\r\n"));
    base.MakeDir("icons");
    dlg = new CTiloraDlg(SettingsEnvironment {base.Path(), {}, {}, given});
    dlg->Show();
    Pump(20);
    EXPECT_EQ(Text(IconSize), "48");
    SetText(BitmapFile, "out.bmp");
    SetText(Folder, ToWx(base / "icons"));
    wxTEST_DIALOG(Press(dlg, CreateBitmap), ExpectMessage("No icon file", dlg));
    EXPECT_EQ(ReadText(given), SettingsWith("[KEY_ICONSIZE]48\r\n[KEY_ICONGAP]8\r\n[KEY_ICONPERROW]16\r\n"
                                            "[KEY_CHECKSUC]0\r\n[KEY_CHECKERR]1\r\n[KEY_CHECKSUBFOLD]1\r\n"
                                            "[KEY_BITMAPFILE]out.bmp\r\n[KEY_LASTDIRECTORY]" +
                                            base / "icons" + "\r\n"));
    EXPECT_FALSE(FileExists(base / "Setting"));
    dlg->Destroy();

    // One that cannot be made: no settings, a line on stderr, nothing else tried.
    const std::string missing = base / "no/such/mine.txt";
    testing::internal::CaptureStderr();
    dlg = new CTiloraDlg(SettingsEnvironment {base.Path(), {}, {}, missing});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tilora: cannot open or create the settings file " + missing + " (TILORA_SETTINGS)\n");
    EXPECT_EQ(Text(IconSize), "");
    EXPECT_FALSE(FileExists(base / "Setting"));
    EXPECT_FALSE(FileExists(base / "no"));
}

TEST_F(MainDialogTest, LayoutFollowsTheResource) {
    OpenDialog();
    EXPECT_EQ(dlg->GetTitle(), "Tilora");
    EXPECT_EQ(dlg->GetPosition(), wxPoint(0, 0));
    // The image modes' row below the lists made it 14 units higher, the sources' row 16 more.
    EXPECT_EQ(dlg->GetClientSize(), dlg->ConvertDialogToPixels(wxSize(458, 309)));
    EXPECT_FALSE(dlg->HasFlag(wxMINIMIZE_BOX) || dlg->HasFlag(wxMAXIMIZE_BOX) || dlg->HasFlag(wxRESIZE_BORDER));
    for (int side : {32, 16}) {
        const wxIcon icon = dlg->GetIcons().GetIcon(wxSize(side, side), wxIconBundle::FALLBACK_NONE);
        EXPECT_TRUE(icon.IsOk() && icon.GetWidth() == side) << "icon " << side;
    }
    EXPECT_EQ(Control<wxListBox>(dlg, FailedList)->GetRect(),
              wxRect(dlg->ConvertDialogToPixels(wxPoint(7, 217)), dlg->ConvertDialogToPixels(wxSize(444, 55))));
    EXPECT_EQ(Control<wxTextCtrl>(dlg, BitmapFile)->GetRect(),
              wxRect(dlg->ConvertDialogToPixels(wxPoint(53, 27)), dlg->ConvertDialogToPixels(wxSize(334, 12))));

    // Tab order is creation order.
    std::vector<int> order;
    for (wxWindow* child : dlg->GetChildren()) {
        if (child->GetId() >= CreateBitmap && child->GetId() <= Help) {
            order.push_back(child->GetId());
        }
    }
    EXPECT_EQ(order, (std::vector<int> {FailedList, CreateBitmap, OpenFolder, Summary, FailedHeader, Folder, IconSize,
                                        IconsPerRow, IconGap, BitmapFile, OpenFile, AddedList, AddedHeader,
                                        ReportAdded, ReportFailed, SubFolders, About, Help}));

    for (int id : {FailedList, FailedHeader, AddedList, AddedHeader, Summary}) {
        EXPECT_TRUE(dlg->FindWindow(id)->GetFont().IsFixedWidth()) << "control " << id;
    }
    EXPECT_FALSE(dlg->FindWindow(IconSize)->GetFont().IsFixedWidth());
    EXPECT_FALSE(dlg->FindWindow(FailedList)->HasFlag(wxLB_SORT));
    auto* summary = Control<wxTextCtrl>(dlg, Summary);
    EXPECT_TRUE(summary->IsMultiLine());
    EXPECT_TRUE(summary->IsEditable());
    EXPECT_EQ(Control<wxStaticText>(dlg, AddedHeader)->GetLabel(),
              "Successive icon" + std::string(20, ' ') + "(width,bits count)");
    // Every caption as users know it, in tab order.
    std::vector<wxString> captions;
    for (wxWindow* child : dlg->GetChildren()) {
        const bool captioned = dynamic_cast<wxButton*>(child) || dynamic_cast<wxStaticText*>(child) ||
                               dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxStaticBox*>(child);
        if (captioned && child->GetId() != FailedHeader && child->GetId() != AddedHeader) {
            captions.push_back(child->GetLabel());
        }
    }
    EXPECT_EQ(captions, (std::vector<wxString> {"Create bitmap", "Open folder", "Bitmap info", "Icon size",
                                                "Icons / per row", "Icon gap", "Icon directory", "Bitmap file",
                                                "Open file", "add info", "add info", "Incl. sub-folder", "About",
                                                "Help", "Any colour depth", "Scale down larger images",
                                                "Sheet format", "Background", "PNG files", "SVG files",
                                                "SVG colour"}));
    // GTK draws captions bigger than their slots: none may be cut, nor an
    // entry of the format choice.
    for (wxWindow* child : dlg->GetChildren()) {
        if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) ||
            dynamic_cast<wxChoice*>(child) || child->GetId() == BackgroundPicker) {
            EXPECT_GE(child->GetSize().x, child->GetBestSize().x) << child->GetLabel();
        }
    }
}

TEST_F(MainDialogTest, TheSummaryBoxShowsAllFourLinesOfARun) {
    OpenDialog();
    auto* summary = Control<wxTextCtrl>(dlg, Summary);
    dlg->SetSummary("bitmap x:            icon count =16  , width =640  (pixels)\n"
                    "bitmap y:            icon count =8   , height=320  (pixels)\n"
                    "icon files           found=999, checked=999, added=128, failed=871\n"
                    "Time                 1234 (ms)");
    summary->ShowPosition(0);
    Pump(100);
    // The last line's foot lies within what the box shows (no scroll bar
    // covers it), and no line wraps onto a fifth.
    const wxPoint last = summary->PositionToCoords(summary->XYToPosition(0, 3));
    EXPECT_GE(last.y, 0);
    EXPECT_LE(last.y + summary->GetCharHeight(), summary->GetClientSize().y);
    EXPECT_EQ(summary->GetNumberOfLines(), 4);
}

TEST_F(MainDialogTest, EnterDoesNothingAndEscapeEndsTheDialog) {
    OpenDialog();
    dlg->Hide();
    auto* summary = Control<wxTextCtrl>(dlg, Summary);
    bool openAfterEnter = false;
    wxString summaryAfterEnter;
    Failsafe failsafe(dlg);
    dlg->CallAfter([&] {
        wxUIActionSimulator keys;
        Control<wxTextCtrl>(dlg, IconSize)->SetFocus();
        Pump(100);
        keys.Char(WXK_RETURN);
        Pump(100);
        summary->ChangeValue("typed");
        summary->SetFocus();
        summary->SetInsertionPointEnd();
        Pump(100);
        keys.Char(WXK_RETURN);
        Pump(100);
        openAfterEnter = dlg->IsModal();
        summaryAfterEnter = summary->GetValue();
        keys.Char(WXK_ESCAPE);
    });
    EXPECT_EQ(dlg->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(summaryAfterEnter, "typed");
}

TEST_F(MainDialogTest, TheCloseBoxEndsTheDialogAndSavesNothing) {
    OpenDialog();
    dlg->Hide();
    SetText(IconSize, "64");
    const std::string before = ReadText(SettingsPath());
    Failsafe failsafe(dlg);
    dlg->CallAfter([&] { dlg->Close(); });
    EXPECT_EQ(dlg->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(ReadText(SettingsPath()), before);
}

TEST(MessageBoxCaption, IsReallyOnTheWindow) {
    // wxGTK's stock box leaves the title empty for exactly this caption.
    CMessageBox box(nullptr, "Icon gap must be times of 4");
    std::string title;
    Failsafe failsafe(&box);
    box.CallAfter([&] {
        Pump(50);
        title = ToolkitTitle(&box);
        box.EndModal(wxID_OK);
    });
    EXPECT_EQ(box.ShowModal(), wxID_OK);
    EXPECT_EQ(title, "Message");
}

TEST(TextConv, NamesThatAreNoUtf8PassThroughTheControlsUnchanged) {
    for (const std::string& name : {std::string("/icons/caf\xc3\xa9"), std::string("/icons/caf\xe9"),
                                    std::string("/\xff\xfe/x.bmp"), std::string()}) {
        EXPECT_EQ(FromWx(ToWx(name)), name);
    }
    EXPECT_EQ(ToWx("caf\xc3\xa9"), wxString::FromUTF8("caf\xc3\xa9"));
}

TEST_F(MainDialogTest, ImageModeBoxesSitBelowTheListsAndFollowTheSettings) {
    base.Write("Setting/tilora.txt", SettingsWith("[KEY_ANYDEPTH]1\r\n"));
    OpenDialog();
    auto* anyDepth = Control<CValueCheckBox>(dlg, AnyDepth);
    auto* scaleDown = Control<CValueCheckBox>(dlg, ScaleDown);
    EXPECT_EQ(anyDepth->GetLabel(), "Any colour depth");
    EXPECT_EQ(scaleDown->GetLabel(), "Scale down larger images");
    EXPECT_TRUE(anyDepth->GetValue());
    EXPECT_FALSE(scaleDown->GetValue()) << "an absent key reads as off";
    EXPECT_EQ(dlg->GetCheck(RunField::AnyDepth), 1);
    EXPECT_EQ(dlg->GetCheck(RunField::ScaleDown), 0);
    // Below everything of the old layout, side by side, within the dialog.
    const wxRect failed = Control<wxListBox>(dlg, FailedList)->GetRect();
    const wxRect a = anyDepth->GetRect();
    const wxRect b = scaleDown->GetRect();
    EXPECT_GE(a.y, failed.GetBottom());
    EXPECT_FALSE(a.Intersects(b));
    EXPECT_LE(b.GetRight(), dlg->GetClientSize().x);
    EXPECT_LE(a.GetBottom(), dlg->GetClientSize().y);
    // Tab order: after every control of the old layout (Help is its last).
    const wxWindowList& children = dlg->GetChildren();
    const auto at = [&](wxWindow* w) { return children.IndexOf(w); };
    EXPECT_GT(at(anyDepth), at(dlg->FindWindow(Help)));
    EXPECT_EQ(at(scaleDown), at(anyDepth) + 1);
}

TEST_F(MainDialogTest, SheetFormatSitsRightOfTheModeBoxesAndFollowsTheSettings) {
    base.Write("Setting/tilora.txt", SettingsWith("[KEY_SHEETFORMAT]bmp24\r\n[KEY_BACKGROUND]102030\r\n"));
    OpenDialog();
    auto* format = Control<wxChoice>(dlg, FormatChoice);
    auto* background = Control<CColourButton>(dlg, BackgroundPicker);
    EXPECT_EQ(format->GetSelection(), 1);
    EXPECT_TRUE(background->IsEnabled());
    EXPECT_EQ(background->GetColour(), wxColour(0x10, 0x20, 0x30));
    EXPECT_EQ(dlg->GetText(RunField::SheetFormat), "bmp24");
    EXPECT_EQ(dlg->GetText(RunField::Background), "102030");
    // In the modes' row, to their right, within the dialog; nothing overlaps.
    const wxRect modes = Control<CValueCheckBox>(dlg, ScaleDown)->GetRect();
    const wxRect choice = format->GetRect();
    const wxRect picker = background->GetRect();
    EXPECT_GT(choice.x, modes.GetRight());
    EXPECT_GT(picker.x, choice.GetRight());
    EXPECT_TRUE(choice.Intersects(wxRect(0, modes.y, dlg->GetClientSize().x, modes.height)));
    EXPECT_LE(picker.GetRight(), dlg->GetClientSize().x);
    EXPECT_LE(choice.GetBottom(), dlg->GetClientSize().y);
    // Where the layout table puts them (a grown choice pushes the button right).
    EXPECT_EQ(choice.GetPosition(), dlg->ConvertDialogToPixels(wxPoint(242, 278)));
    EXPECT_EQ(picker.y, choice.y);
    EXPECT_GE(picker.x, dlg->ConvertDialogToPixels(wxPoint(360, 0)).x);
    // The longest entry fits: the choice is as wide as it wants to be with
    // that entry shown.
    for (unsigned i = 0; i < format->GetCount(); ++i) {
        format->SetSelection(static_cast<int>(i));
        EXPECT_GE(choice.width, format->GetBestSize().x) << format->GetString(i);
    }
    format->SetSelection(1);

    // The button says what it is and shows the colour in a framed swatch.
    EXPECT_EQ(background->GetLabel(), "Background");
    const wxImage swatch = background->Swatch().ConvertToImage();
    const wxPoint middle(swatch.GetWidth() / 2, swatch.GetHeight() / 2);
    EXPECT_EQ(wxColour(swatch.GetRed(middle.x, middle.y), swatch.GetGreen(middle.x, middle.y),
                       swatch.GetBlue(middle.x, middle.y)),
              wxColour(0x10, 0x20, 0x30));
    EXPECT_EQ(wxColour(swatch.GetRed(0, 0), swatch.GetGreen(0, 0), swatch.GetBlue(0, 0)), wxColour(64, 64, 64));
    EXPECT_TRUE(background->GetBitmap().IsOk());

    // A click opens the desktop's colour chooser on the colour; cancelled,
    // it leaves the colour as it was.
    class CancelChooser : public wxExpectModalBase<wxColourDialog, CancelChooser> {
    protected:
        int OnInvoked(wxColourDialog* chooser) const override {
            EXPECT_EQ(chooser->GetColourData().GetColour(), wxColour(0x10, 0x20, 0x30));
            return wxID_CANCEL;
        }
    };
    wxTEST_DIALOG(Press(dlg, BackgroundPicker), CancelChooser());
    EXPECT_EQ(dlg->GetText(RunField::Background), "102030");

    // The colour is the 24-bit sheet's only: button, caption and swatch grey out.
    const struct {
        int entry;
        const char* name;
        bool colour;
    } entries[] = {{0, "bmp4", false}, {2, "bmp32", false}, {3, "png", false}, {1, "bmp24", true}};
    for (const auto& e : entries) {
        format->SetSelection(e.entry);
        wxCommandEvent chosen(wxEVT_CHOICE, FormatChoice);
        chosen.SetEventObject(format);
        format->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(dlg->GetText(RunField::SheetFormat), e.name);
        EXPECT_EQ(background->IsEnabled(), e.colour) << e.name;
    }
}

// The kept sources and SVG colour show in their boxes and button at start.
TEST_F(MainDialogTest, SourceBoxesFollowTheSettings) {
    base.Write("Setting/tilora.txt", SettingsWith("[KEY_SOURCES]ico,svg\r\n[KEY_SVGCOLOUR]336699\r\n"));
    OpenDialog();
    EXPECT_EQ(Control<CValueCheckBox>(dlg, PngFiles)->GetCheck(), 0);
    EXPECT_EQ(Control<CValueCheckBox>(dlg, SvgFiles)->GetCheck(), 1);
    auto* colour = Control<CColourButton>(dlg, SvgColourPicker);
    EXPECT_TRUE(colour->IsEnabled());
    EXPECT_EQ(colour->GetColour(), wxColour(0x33, 0x66, 0x99));
    EXPECT_EQ(dlg->GetText(RunField::Sources), "ico,svg");
    EXPECT_EQ(dlg->GetText(RunField::SvgColour), "336699");
}

// Every source beyond icon files has its box, captioned with its row's
// label, left to right in the table's order; checked alone, it adds just
// that source to icon files.
TEST_F(MainDialogTest, EachSourceHasItsBoxInTableOrder) {
    OpenDialog();
    int left = 0;
    for (size_t i = 1; i < FileSource::Count(); ++i) {
        const FileSource source = FileSource::At(i);
        SCOPED_TRACE(source.Name());
        auto* box = Control<CValueCheckBox>(dlg, SourceBox(i));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(FromWx(box->GetLabel()), source.Row().label);
        EXPECT_GE(box->GetRect().x, left);
        left = box->GetRect().GetRight();
        box->SetCheck(1);
        EXPECT_EQ(dlg->GetText(RunField::Sources), std::string("ico,") + source.Name());
        box->SetCheck(0);
    }
}

// The sources' row: below the modes, within the dialog; the boxes give the
// run its sources, and the SVG colour is enabled with SVG files alone.
TEST_F(MainDialogTest, SourceBoxesSitBelowTheModesAndGiveTheRunItsSources) {
    OpenDialog();
    auto* png = Control<CValueCheckBox>(dlg, PngFiles);
    auto* svg = Control<CValueCheckBox>(dlg, SvgFiles);
    auto* colour = Control<CColourButton>(dlg, SvgColourPicker);
    const wxRect modes = Control<CValueCheckBox>(dlg, AnyDepth)->GetRect();
    EXPECT_GE(png->GetRect().y, modes.GetBottom());
    EXPECT_FALSE(png->GetRect().Intersects(svg->GetRect()));
    EXPECT_FALSE(svg->GetRect().Intersects(colour->GetRect()));
    EXPECT_LE(colour->GetRect().GetBottom(), dlg->GetClientSize().y);
    EXPECT_EQ(dlg->GetText(RunField::Sources), "ico");
    EXPECT_FALSE(colour->IsEnabled());
    EXPECT_EQ(dlg->GetText(RunField::SvgColour), "000000");
    png->SetCheck(1);
    EXPECT_EQ(dlg->GetText(RunField::Sources), "ico,png");
    svg->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, SvgFiles);
    click.SetInt(1);
    click.SetEventObject(svg);
    svg->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dlg->GetText(RunField::Sources), "ico,png,svg");
    EXPECT_TRUE(colour->IsEnabled());
    colour->SetColour(wxColour(0x33, 0x66, 0x99));
    EXPECT_EQ(dlg->GetText(RunField::SvgColour), "336699");
}
